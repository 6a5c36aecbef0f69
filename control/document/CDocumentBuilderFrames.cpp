// The builder's frame operations over the frame stack, which holds the open FRAMESETs and the
// FRAME whose tag is being parsed.
#include "control/document/CDocumentBuilder.h"

#include "control/document/CDocumentStore.h"
#include "control/document/CFrameElement.h"
#include "control/document/CFrameSetElement.h"

namespace marvik {

namespace {

using Guard = CDocumentStore::Guard;

// Only this builder pushes on the frame stack, FRAMESETs and FRAMEs of their own classes.
CFrameSetElement* asFrameSet(CHtmlElement* element)
{
    return element && element->kind == KindFrameSet ? static_cast<CFrameSetElement*>(element)
                                                    : nullptr;
}

// A new FRAMESET or FRAME belongs to the FRAMESET on the stack's top and takes its borders.
void adopt(CFrameBaseElement& child, const CFrameSetElement* parent)
{
    if (!parent)
        return;
    child.parentIndex = parent->ownIndex;
    child.border = parent->border;
    child.frameBorder = parent->frameBorder;
}

} // namespace

CFrameSetElement* CDocumentBuilder::GetFrameSet()
{
    CHtmlElement* top = store.FrameSetTop();
    CFrameSetElement* parent = asFrameSet(top);
    if (parent && !parent->HasStyle(StyleClosed))
        return parent; // its start tag is still being parsed
    CHtmlElement* element = create(templateFont(), KindFrameSet, BreakNone);
    auto* frameSet = static_cast<CFrameSetElement*>(element);
    adopt(*frameSet, parent);
    // The own index is known only once appended: content directly in a table row opens a cell
    // and its break first. Readers see neither it nor its frames until it ends.
    Guard guard(store);
    store.PushFrameSet(frameSet);
    frameSet->ownIndex = store.addPooled(element);
    store.Freeze(frameSet->ownIndex);
    return frameSet;
}

CFrameSetElement* CDocumentBuilder::StartFrameSet()
{
    CFrameSetElement* frameSet = GetFrameSet();
    // The parent is the FRAMESET below it on the stack; its own index may be 0 like "no parent".
    const int depth = store.FrameSetDepth();
    CFrameSetElement* parent = depth > 1 ? asFrameSet(store.FrameSetAt(depth - 2)) : nullptr;
    Guard guard(store);
    if (parent)
        ++parent->childCount;
    frameSet->style |= StyleClosed;
    return frameSet;
}

int CDocumentBuilder::EndFrameSet()
{
    CFrameSetElement* frameSet = asFrameSet(store.FrameSetTop());
    if (!frameSet)
        return 0;
    Guard guard(store);
    frameSet->lastIndex = store.GetCount() - 1;
    store.PopFrameSet();
    store.Unfreeze();
    if (store.FrameSetDepth() > 0)
        return 0;
    store.SetFramesetDocument(true);
    return 1;
}

CFrameElement* CDocumentBuilder::GetFrame()
{
    CHtmlElement* top = store.FrameSetTop();
    if (top && top->kind == KindFrame)
        return static_cast<CFrameElement*>(top);
    CHtmlElement* element = create(templateFont(), KindFrame, BreakNone);
    auto* frame = static_cast<CFrameElement*>(element);
    adopt(*frame, asFrameSet(top));
    store.PushFrameSet(frame);
    store.addPooled(element);
    return frame;
}

void CDocumentBuilder::EndFrame()
{
    GetFrame();
    store.PopFrameSet();
    if (CFrameSetElement* frameSet = asFrameSet(store.FrameSetTop())) {
        Guard guard(store);
        ++frameSet->childCount;
    }
}

void CDocumentBuilder::CloseFrameSets()
{
    while (store.FrameSetDepth() > 0) {
        if (asFrameSet(store.FrameSetTop()))
            EndFrameSet();
        else
            EndFrame();
    }
}

} // namespace marvik

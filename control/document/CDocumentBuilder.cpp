// The builder's paragraph-level, inline and object operations. Forms, frames and tables have
// files of their own.
#include "control/document/CDocumentBuilder.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CDocumentStore.h"
#include "control/document/CElementFactory.h"
#include "control/document/CFontElement.h"
#include "control/document/CImageElement.h"
#include "control/document/CListElement.h"
#include "control/document/CMapElement.h"
#include "control/document/CMetaElement.h"
#include "control/document/COrderedListElement.h"
#include "control/document/CRuleElement.h"
#include "control/document/CSoundElement.h"
#include "control/document/CTableGrid.h"
#include "control/document/CTextElement.h"

#include <utility>

namespace marvik {

namespace {

using Guard = CDocumentStore::Guard;

} // namespace

// The store keeps a plain pointer to the builder until the destructor clears it, and the builder
// keeps a reference to the store, so the store must outlive the builder.
CDocumentBuilder::CDocumentBuilder(CDocumentStore& store)
    : store(store)
{
    store.SetBuilder(this);
}

CDocumentBuilder::~CDocumentBuilder()
{
    store.SetBuilder(nullptr);
}

// Records where both texts end now and the current indent. An element must therefore be created
// before its own text is appended: with 120 bytes of main text so far, it starts at offset 120.
ElementArgs CDocumentBuilder::elementArgs(int fontClass, int kind, int breakCode) const
{
    return ElementArgs { fontClass, kind, 0, textOffset(), sideTextOffset(),
        static_cast<int>(store.IndentTop()), breakCode };
}

// Makes the element in the store's pool but does not append it; the caller does that with
// addPooled. The style is copied from the top of the open elements, and the result is null if the
// factory makes nothing.
CHtmlElement* CDocumentBuilder::create(int fontClass, int kind, int breakCode) const
{
    CHtmlElement* element
        = CElementFactory::Create(elementArgs(fontClass, kind, breakCode), 0, store.pool);
    if (element)
        element->CopyStyle(store.OpenTop()->style);
    return element;
}

int CDocumentBuilder::textOffset() const
{
    return static_cast<int>(store.mainText.size());
}

int CDocumentBuilder::sideTextOffset() const
{
    return static_cast<int>(store.sideText.size());
}

int CDocumentBuilder::templateFont() const
{
    const CHtmlElement* entry = store.GetTemplate();
    return entry ? entry->fontClass : FontNormal;
}

// Paragraph level -------------------------------------------------------------------------------

// The entries by kind are filled by this builder alone, each with the class its kind is served
// by, so the typed operations below may cast what they find there.
CHtmlElement* CDocumentBuilder::openEntry(int kind, int breakCode)
{
    // A reference, so that the assignment below fills the store's own entry. When one is already
    // pending it is returned unchanged and breakCode has no effect.
    CHtmlElement*& entry = store.Pending().byKind[kind];
    if (entry)
        return entry;
    CHtmlElement* made = create(templateFont(), kind, breakCode);
    store.addPooled(made);
    entry = made;
    return made;
}

// Ends the pending state only: the element was appended when it was opened and stays in the store.
// The next open of this kind then makes a new one. Returns null if none was pending.
CHtmlElement* CDocumentBuilder::takeEntry(int kind)
{
    CHtmlElement*& entry = store.Pending().byKind[kind];
    CHtmlElement* taken = entry;
    entry = nullptr;
    return taken;
}

CHtmlElement* CDocumentBuilder::OpenElementOfKind(
    int fontClass, int kind, bool paragraph, int alignment)
{
    auto& entries = store.Pending().byKind;
    if (kind < 0 || kind >= static_cast<int>(entries.size()))
        return nullptr;
    // The alignment bits of an appended element are set in the append's hold.
    Guard guard(store);
    if (!entries[kind]) {
        store.SetAlignment(AlignUnchanged); // a new paragraph starts with its block's alignment
        CHtmlElement* element = create(fontClass, kind, paragraph ? BreakParagraph : BreakLine);
        if (!element)
            return nullptr;
        entries[kind] = element;
        store.addPooled(element);
    }
    CHtmlElement* entry = entries[kind];
    // This applies to a reused entry as well as a new one, so the last explicit alignment wins;
    // AlignUnchanged leaves the entry as it is.
    if (alignment != AlignUnchanged) {
        store.SetCellAlignment(alignment);
        setCurrentAlignment(entry->style, alignment);
    }
    return entry;
}

// Opens and takes in one go, so nothing stays pending for the kind. An entry that was already
// pending is the one returned, not a second element.
CHtmlElement* CDocumentBuilder::NewElementOfKind(int fontClass, int kind, bool paragraph)
{
    CHtmlElement* element = OpenElementOfKind(fontClass, kind, paragraph, AlignUnchanged);
    if (!element)
        return nullptr;
    takeEntry(kind);
    store.SetCellAlignment(currentAlignment(element->style));
    return element;
}

CRuleElement* CDocumentBuilder::OpenRule()
{
    Guard guard(store);
    if (CHtmlElement* pending = store.Pending().byKind[KindRule])
        return static_cast<CRuleElement*>(pending);
    CHtmlElement* rule = openEntry(KindRule, BreakLine);
    // Centred on creation only. A pending rule returns above, so an alignment set on it since then
    // is kept.
    setCurrentAlignment(rule->style, AlignCentre);
    return static_cast<CRuleElement*>(rule);
}

CRuleElement* CDocumentBuilder::TakeRule()
{
    return static_cast<CRuleElement*>(takeEntry(KindRule));
}

// A pending list returns at once, so opening it again neither indents twice nor pushes it twice.
CHtmlElement* CDocumentBuilder::openList(int kind)
{
    if (CHtmlElement* pending = store.Pending().byKind[kind])
        return pending;
    // A top-level list stands apart as a paragraph; a nested one only starts a line.
    const int breakCode = store.IndentTop() == 0 ? BreakParagraph : BreakLine;
    // The order matters: the break code is chosen from the level outside the list, while the
    // element made next records the indent inside it. Raising the indent earlier would change the
    // test for a top-level list.
    store.IncreaseIndent();
    CHtmlElement* list = openEntry(kind, breakCode);
    store.PushList(list);
    return list;
}

COrderedListElement* CDocumentBuilder::OpenOrderedList()
{
    return static_cast<COrderedListElement*>(openList(KindOrderedList));
}

COrderedListElement* CDocumentBuilder::TakeOrderedList()
{
    return static_cast<COrderedListElement*>(takeEntry(KindOrderedList));
}

CListElement* CDocumentBuilder::OpenList()
{
    return static_cast<CListElement*>(openList(KindUnorderedList));
}

CListElement* CDocumentBuilder::TakeList()
{
    return static_cast<CListElement*>(takeEntry(KindUnorderedList));
}

CTextElement* CDocumentBuilder::OpenClearBreak()
{
    return static_cast<CTextElement*>(openEntry(KindClearBreak, BreakLine));
}

CTextElement* CDocumentBuilder::TakeClearBreak()
{
    return static_cast<CTextElement*>(takeEntry(KindClearBreak));
}

CHtmlElement* CDocumentBuilder::OpenAlignedBlock(int alignment)
{
    CHtmlElement* result = store.BlockTop();
    // Consecutive DIVs share one block until something else is opened inside it.
    const bool reusable = result->kind == KindAlignedBlock && result->HasStyle(StyleClosed);
    if (!reusable) {
        result = create(templateFont(), KindAlignedBlock, BreakNone);
        store.addPooled(result);
        CHtmlElement* entry = store.PushBlockCopy(*result);
        // The mark goes on the stack's entry, which is what the reuse test above looks at.
        entry->style |= StyleClosed;
        store.SetTemplate(entry);
    }
    // Comes after the push, because popBlockAt restores the earlier alignment from the entry. It
    // also runs for a reused block, so the latest DIV sets the alignment.
    SetBlockAlignment(alignment);
    return result;
}

void CDocumentBuilder::PopBlock()
{
    popBlockAt(store.FindBlockKind(KindAlignedBlock));
}

// Closes the block at this index with all those opened inside it; index 0 means there is nothing
// to close. With a depth of 5 and at = 2, the loop drops entries 4 and 3, and the last pop drops
// 2.
void CDocumentBuilder::popBlockAt(int at)
{
    if (at == 0)
        return;
    while (store.BlockDepth() - 1 > at)
        store.PopBlockTop();
    // The block's entry was copied when it opened: it holds the alignment in force before it.
    store.SetAlignment(blockAlignment(store.BlockTop()->style));
    store.PopBlockTop();
    // The template, colour and link state follow the block that is now on top, so new elements no
    // longer take them from the closed one.
    CHtmlElement* top = store.BlockTop();
    store.SetTemplate(top);
    store.SetCurrentColour(top->colour, top->HasStyle(StyleInLink));
}

void CDocumentBuilder::PopAutoBlock()
{
    popAutoBlockAt(store.FindBlockKind(KindAlignedBlock));
}

// Closes the block only while it still carries StyleClosed. Returns the index of the aligned block
// found after that, or the index passed in if nothing was closed.
int CDocumentBuilder::popAutoBlockAt(int at)
{
    if (at == 0 || !store.BlockAt(at)->HasStyle(StyleClosed))
        return at;
    popBlockAt(at);
    return store.FindBlockKind(KindAlignedBlock);
}

void CDocumentBuilder::SetBlockAlignment(int alignment)
{
    store.SetAlignment(alignment);
}

// Inline elements and objects -------------------------------------------------------------------

// As with the entries by kind, only this builder fills the pending slots, each with the class of
// its kind.
CHtmlElement* CDocumentBuilder::openSlot(CHtmlElement*& slot, int kind)
{
    // While the slot is filled, repeated opens return the same element, so attributes gathered
    // over several calls land on one object.
    if (slot)
        return slot;
    slot = create(templateFont(), kind, BreakNone);
    store.addPooled(slot);
    return slot;
}

// An element whose attributes are still to come: appended and frozen in one hold of the lock, so
// no reader sees it until its take.
CHtmlElement* CDocumentBuilder::openFrozen(CHtmlElement*& slot, int kind)
{
    if (slot)
        return slot;
    Guard guard(store);
    CHtmlElement* made = create(templateFont(), kind, BreakNone);
    store.Freeze(store.addPooled(made));
    slot = made;
    return made;
}

CHtmlElement* CDocumentBuilder::takeFrozen(CHtmlElement*& slot)
{
    CHtmlElement* taken = slot;
    if (!taken)
        return nullptr;
    // Clearing the slot pairs each Freeze with one Unfreeze: a second take finds null and returns
    // before it reaches the store.
    slot = nullptr;
    store.Unfreeze();
    return taken;
}

CAnchorElement* CDocumentBuilder::OpenAnchor()
{
    return static_cast<CAnchorElement*>(openSlot(store.Pending().anchor, KindAnchor));
}

CAnchorElement* CDocumentBuilder::TakeAnchor()
{
    return static_cast<CAnchorElement*>(std::exchange(store.Pending().anchor, nullptr));
}

CFontElement* CDocumentBuilder::OpenFont()
{
    return static_cast<CFontElement*>(openSlot(store.Pending().font, KindFont));
}

CFontElement* CDocumentBuilder::TakeFont()
{
    return static_cast<CFontElement*>(std::exchange(store.Pending().font, nullptr));
}

CImageElement* CDocumentBuilder::OpenImage()
{
    CHtmlElement*& slot = store.Pending().image;
    if (slot)
        return static_cast<CImageElement*>(slot);
    // openFrozen takes the guard again inside this one, so the lock has to allow nesting. The
    // outer hold covers the append and the objects flag together.
    Guard guard(store);
    openFrozen(slot, KindImage);
    store.SetHasObjects(true);
    return static_cast<CImageElement*>(slot);
}

CImageElement* CDocumentBuilder::TakeImage()
{
    return static_cast<CImageElement*>(takeFrozen(store.Pending().image));
}

CSoundElement* CDocumentBuilder::OpenSound()
{
    CHtmlElement*& slot = store.Pending().sound;
    if (slot)
        return static_cast<CSoundElement*>(slot);
    Guard guard(store);
    openSlot(slot, KindSound);
    // The sound was just appended, so it is the last element: with a count of 41 its index is 40.
    // The guard keeps another append from coming between the two steps.
    store.SetSoundIndex(store.GetCount() - 1);
    store.SetHasObjects(true);
    return static_cast<CSoundElement*>(slot);
}

CSoundElement* CDocumentBuilder::TakeSound()
{
    return static_cast<CSoundElement*>(std::exchange(store.Pending().sound, nullptr));
}

CMetaElement* CDocumentBuilder::OpenMeta()
{
    return static_cast<CMetaElement*>(openSlot(store.Pending().meta, KindMeta));
}

CMetaElement* CDocumentBuilder::TakeMeta()
{
    return static_cast<CMetaElement*>(std::exchange(store.Pending().meta, nullptr));
}

CMapElement* CDocumentBuilder::OpenMap()
{
    return static_cast<CMapElement*>(openSlot(store.Pending().map, KindMap));
}

// The map is registered under its name here and not in OpenMap, since its attributes are filled in
// between the two calls. With no map pending, nothing is registered and the result is null.
CMapElement* CDocumentBuilder::TakeMap()
{
    auto* map = static_cast<CMapElement*>(std::exchange(store.Pending().map, nullptr));
    if (map)
        store.SetMapName(map->name, map);
    return map;
}

} // namespace marvik

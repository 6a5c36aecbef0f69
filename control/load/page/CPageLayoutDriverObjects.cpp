// The embedded objects of a laid-out page as they arrive, the settling of the page, its media
// players and its animated pictures.
#include "control/load/page/CPageLayoutDriver.h"

#include "control/document/CImageElement.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/AnimationControls.h"
#include "control/render/CDisplayList.h"
#include "control/render/CHtmlImage.h"
#include "control/render/CPageView.h"
#include "control/render/PageUse.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <vector>

namespace marvik {

using platform::base::Rect;

namespace {

// A picture decoded beyond this percentage may serve as the page's background.
constexpr int BackgroundPercent = 99;

bool IsDone(const CEmbeddedObject& object)
{
    return object.IsLoadOver() && object.GetState() == StateDone;
}

bool IsAnimatedObject(const CEmbeddedObject& object)
{
    return IsDone(object) && object.GetImage() && object.GetImage()->GetFrameCount() > 1;
}

// What a walk over the display list needs of an item's element, read under the store's lock.
struct ObjectView {
    bool object = false;
    bool picture = false;
    std::string url;
    // Both WIDTH and HEIGHT given: the picture's arrival changes no layout.
    bool sized = false;
    bool needsPlayer = false;
};

ObjectView ReadObject(const CDocumentStore& document, int index)
{
    ObjectView view;
    std::lock_guard guard(document.GetLock());
    const auto* element = dynamic_cast<const CObjectElement*>(document.GetAt(index));
    if (!element)
        return view;
    view.object = true;
    view.url = element->GetText();
    view.needsPlayer = element->NeedsPlayer();
    if (const auto* image = dynamic_cast<const CImageElement*>(element)) {
        view.picture = !image->IsVideo();
        view.sized = (image->widthPixels > 0 || image->widthPercent > 0)
            && (image->heightPixels > 0 || image->heightPercent > 0);
    }
    return view;
}

} // namespace

bool CPageLayoutDriver::UpdateObjects()
{
    if (Settings().LayoutControl == 0)
        return false;
    const PageUse use(m_page);
    UpdateBackground();
    bool relayout = false;
    const bool visibleChanged = UpdateItemObjects(relayout);
    // Counted on the objects themselves: what the manager keeps under each key.
    m_page.RecountPendingObjects();
    const bool allThere = m_page.GetPendingObjects() == 0;
    if (m_page.IsLaidOutCompletely() && allThere && !m_page.AreObjectsSettled())
        Settle();
    m_page.SetObjectsNeedUpdate(!(m_page.IsDocumentComplete() && allThere));
    // A page whose objects are all there but that no pass has finished yet (a picture sized by
    // its attributes was only repainted) gets the pass that finishes it.
    if (relayout || (allThere && m_page.HasLoadEnded() && !m_page.IsLaidOutCompletely() && View()))
        m_page.SetLayoutDirty(true);
    return visibleChanged;
}

bool CPageLayoutDriver::UpdateBackground()
{
    CDocumentStore& document = m_page.GetDocument();
    const int index = document.GetBackgroundElementIndex();
    if (index == 0 || m_page.GetBackgroundObject())
        return false;
    std::string url;
    {
        std::lock_guard guard(document.GetLock());
        if (const auto* image = dynamic_cast<const CImageElement*>(document.GetAt(index)))
            url = image->src;
    }
    const CObjectEntry* entry = url.empty() ? nullptr : m_page.FindOrAddObject(url);
    if (!entry)
        return false;
    CEmbeddedObject* object = entry->GetObject();
    if (!object || !IsDone(*object) || !object->GetImage()
        || object->GetImage()->GetPercentDecoded() <= BackgroundPercent)
        return false;
    m_page.SetBackgroundObject(EmbeddedObjectPtr(object));
    m_page.SetRepaintAll(true);
    return true;
}

bool CPageLayoutDriver::UpdateItemObjects(bool& relayout)
{
    CDisplayList* list = m_page.GetDisplayList();
    if (!list)
        return false;
    CDocumentStore& document = m_page.GetDocument();
    CPageView* view = View();
    // Each object is fetched once a pass.
    std::set<std::string> fetched;
    bool visibleChanged = false;
    for (int i = 0; i < list->GetCount(); ++i) {
        const int index = list->GetAt(i)->element;
        const ObjectView element = ReadObject(document, index);
        if (!element.object || element.url.empty() || !fetched.insert(element.url).second)
            continue;
        CObjectEntry* entry = m_page.FindOrAddObject(element.url);
        // The container heard of a new object and may have done anything meanwhile, even laid
        // the page out: the next round sees the new list.
        if (m_page.GetDisplayList() != list || i >= list->GetCount())
            break;
        if (!entry)
            continue;
        CDisplayItem& item = *list->GetAt(i);
        CEmbeddedObject* object = entry->GetObject();
        // Pictures are read only once their worker is done with them.
        if (!object || !object->IsLoadOver())
            continue;
        if (IsAnimatedObject(*object))
            m_page.SetAnimated(true);
        // The page shows the object, or the "failed" picture, in place of the "loading" one from
        // the first look after its load ended.
        CImageWatch& watch = entry->GetWatch();
        const bool ended = watch.LoadEnded();
        int oldWidth = 0;
        int oldHeight = 0;
        if (watch.SizeChanged(oldWidth, oldHeight) || ended) {
            document.InvalidateTableLayout(item.element);
            const Rect shown = InView(item.rect);
            if (element.sized && !shown.isEmpty() && view) {
                view->invalidate(shown);
                visibleChanged = true;
            } else {
                if (const std::shared_ptr<CHtmlImage>& image = object->GetImage()) {
                    item.rect.right
                        = std::max(item.rect.right, item.rect.left + image->GetScreenWidth());
                    item.rect.bottom
                        = std::max(item.rect.bottom, item.rect.top + image->GetScreenHeight());
                }
                relayout = true;
            }
        }
        if (element.needsPlayer)
            CreatePlayer(item.element, *object, relayout);
    }
    return visibleChanged;
}

void CPageLayoutDriver::CreatePlayer(int index, CEmbeddedObject& object, bool& relayout)
{
    CPageView* view = View();
    CPageHost* owner = m_page.GetOwner();
    IMediaPlayerFactory* factory = owner ? owner->GetMediaPlayerFactory() : nullptr;
    if (!view || !factory || !IsDone(object) || object.GetTempFile().empty()
        || !m_triedPlayers.insert(index).second)
        return;
    CDocumentStore& document = m_page.GetDocument();
    auto* element = dynamic_cast<CObjectElement*>(document.GetAt(index));
    if (!element)
        return;
    // The store's counter, which the form fields' windows draw from too: no two share an id.
    const int id = document.TakeControlNumber();
    if (element->CreatePlayer(*factory, view, object.GetTempFile(), id) < 0)
        return;
    element->PlayLoops();
    relayout = true;
}

void CPageLayoutDriver::Settle()
{
    m_page.SetObjectsSettled(true);
    // A done page posts its status again: the 4 it reported while its objects loaded becomes 0.
    if (m_page.GetState() == StateDone)
        m_page.SetState(StateDone);
    if (const CDisplayList* list = m_page.GetDisplayList()) {
        // The elements first: the container may do anything while an object is fetched.
        std::vector<int> elements;
        for (int i = 0; i < list->GetCount(); ++i)
            elements.push_back(list->GetAt(i)->element);
        bool relayout = false;
        for (const int index : elements) {
            const ObjectView element = ReadObject(m_page.GetDocument(), index);
            if (!element.needsPlayer || element.url.empty())
                continue;
            const CObjectEntry* entry = m_page.FindOrAddObject(element.url);
            if (CEmbeddedObject* object = entry ? entry->GetObject() : nullptr)
                CreatePlayer(index, *object, relayout);
        }
        if (relayout)
            m_page.SetLayoutDirty(true);
    }
    StartAnimations();
    // A frame page starts its refresh once the frameset it is shown in has settled; that one
    // starts its frame pages' with its own.
    const CPageFrame* frame = m_page.GetFrame();
    const CHtmlPage* parent = frame ? frame->GetParentPage() : nullptr;
    if (!m_page.IsFramePage() || !parent || parent->AreObjectsSettled())
        m_page.StartRefreshTimer();
}

// Animation ---------------------------------------------------------------------------------------

CEmbeddedObject* CPageLayoutDriver::DoneObjectOf(int index) const
{
    const ObjectView element = ReadObject(m_page.GetDocument(), index);
    if (!element.picture || element.url.empty())
        return nullptr;
    const auto found = m_page.m_objects.find(m_page.ResolveUrl(element.url));
    if (found == m_page.m_objects.end())
        return nullptr;
    CEmbeddedObject* object = found->second.GetObject();
    return object && IsDone(*object) ? object : nullptr;
}

void CPageLayoutDriver::BuildAnimatedItems()
{
    CDisplayList* list = m_page.GetDisplayList();
    if (!list || !list->GetAnimatedItems().empty() || !m_page.IsLaidOutCompletely())
        return;
    for (int i = 0; i < list->GetCount(); ++i) {
        const CEmbeddedObject* object = DoneObjectOf(list->GetAt(i)->element);
        if (object && IsAnimatedObject(*object))
            list->GetAnimatedItems().push_back(i);
    }
}

template <class Pred> void CPageLayoutDriver::InvalidateAnimatedItems(Pred advanced)
{
    CPageView* view = View();
    const CDisplayList* list = m_page.GetDisplayList();
    if (!view || !list)
        return;
    bool any = false;
    for (const int index : list->GetAnimatedItems()) {
        const CDisplayItem* item = list->GetAt(index);
        CEmbeddedObject* object = item ? DoneObjectOf(item->element) : nullptr;
        if (!object || !advanced(*object))
            continue;
        const Rect shown = InView(item->rect);
        if (shown.isEmpty())
            continue;
        const CHtmlImage& image = *object->GetImage();
        view->invalidate(shown, image.IsDisposeToBackground() || image.IsDisposeToPrevious());
        any = true;
    }
    // Drawn at once, by a paint of just those items.
    if (any)
        view->updateNow();
}

bool CPageLayoutDriver::HasAnimations()
{
    return m_page.IsAnimated();
}

void CPageLayoutDriver::ApplyAnimationSetting()
{
    if (Settings().AnimationControl == PlaybackStart)
        StartAnimations();
    else
        StopAnimations();
    for (CPageFrame* frame : m_page.GetFramePages()) {
        if (CHtmlPage* page = frame->GetPage())
            page->GetLayout().ApplyAnimationSetting();
    }
}

void CPageLayoutDriver::StartAnimations()
{
    // Pictures play only while AnimationControl says so; otherwise they show a still frame.
    if (!m_page.IsAnimated() || Settings().AnimationControl != PlaybackStart)
        return;
    BuildAnimatedItems();
    for (auto& [key, entry] : m_page.m_objects) {
        CEmbeddedObject* object = entry.GetObject();
        if (!object || !IsAnimatedObject(*object))
            continue;
        int width = 0;
        int height = 0;
        entry.GetWatch().SizeChanged(width, height);
        object->GetImage()->StartAnimation();
    }
    InvalidateAnimatedItems([](const CEmbeddedObject&) { return true; });
    if (CPageView* view = View())
        view->StartAnimationTimer();
}

void CPageLayoutDriver::StopAnimations()
{
    if (CPageView* view = View())
        view->StopAnimationTimer();
}

void CPageLayoutDriver::StepAnimations()
{
    if (Settings().AnimationControl != PlaybackStart)
        return;
    std::set<const CEmbeddedObject*> advanced;
    for (auto& [key, entry] : m_page.m_objects) {
        CEmbeddedObject* object = entry.GetObject();
        if (object && IsAnimatedObject(*object) && object->GetImage()->NextFrame())
            advanced.insert(object);
    }
    if (advanced.empty())
        return;
    InvalidateAnimatedItems(
        [&advanced](const CEmbeddedObject& object) { return advanced.count(&object) > 0; });
}

void CPageLayoutDriver::EndDragSelection()
{
    if (CPageView* view = View())
        view->EndDragSelect();
}

} // namespace marvik

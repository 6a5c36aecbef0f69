// The frames of a frameset page: its frame map, the frame pages it requests after its layout
// passes, and the searches over them.
#include "control/load/page/CHtmlPage.h"

#include "control/document/CFrameElement.h"
#include "control/document/CObjectElement.h"
#include "control/document/CTableElement.h"
#include "control/load/host/NavFlags.h"
#include "control/load/net/LocalTargets.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CHtmlImage.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace marvik {
namespace {

// What a walk over the document needs of one FRAME, taken under the store's lock.
struct FrameView {
    int index = 0;
    std::string src;
    std::string loadedUrl;
    std::string name;
    int marginWidth = -1;
    int marginHeight = -1;
    int scrolling = CFrameElement::ScrollingAuto;
    int noResize = 0;

    // The URL the FRAME shows: the one loaded into it, at first its SRC.
    const std::string& Current() const { return loadedUrl.empty() ? src : loadedUrl; }
};

// Copies what the callers need and lets the lock go before they navigate, so they hold no pointer
// into the store. An index in a copy can go stale once a navigation changes the document, so look
// the element up again before writing to it.
std::vector<FrameView> ReadFrames(const CDocumentStore& document)
{
    std::vector<FrameView> frames;
    std::lock_guard guard(document.GetLock());
    const int last = document.GetLastIndex();
    for (int i = 0; i <= last; ++i) {
        const auto* frame = dynamic_cast<const CFrameElement*>(document.GetAt(i));
        if (!frame)
            continue;
        // The values fill FrameView by position, so their order has to follow the order of its
        // fields.
        frames.push_back({ i, frame->src, frame->loadedUrl, frame->name, frame->marginWidth,
            frame->marginHeight, frame->scrolling, frame->noResize });
    }
    return frames;
}

// A failed page counts as settled too, so a frame that cannot be fetched does not keep its
// frameset waiting.
bool IsSettled(int state)
{
    return state == StateDone || state == StateFailed;
}

// Clears the measured layout of every table, one outermost table at a time.
void InvalidateEveryTable(CDocumentStore& document)
{
    std::vector<int> outermost;
    {
        std::lock_guard guard(document.GetLock());
        const int last = document.GetLastIndex();
        // Holds the last element of the table taken most recently; -1 lets a table at index 0
        // through. With a table spanning 4 to 20, a nested one at 9 is skipped because 9 <= 20,
        // and one at 21 is taken.
        int end = -1;
        for (int i = 0; i <= last; ++i) {
            const auto* table = dynamic_cast<const CTableElement*>(document.GetAt(i));
            if (!table || i <= end)
                continue;
            outermost.push_back(i);
            end = table->lastIndex;
        }
    }
    for (const int index : outermost)
        document.InvalidateTableLayout(index);
}

} // namespace

// The form in which URLs are compared and used as map keys. Without the fragment, two links to
// different places in one document count as the same page.
std::string CHtmlPage::UrlText(const CUrl& url)
{
    CUrl whole = url;
    whole.fragment.clear();
    return whole.GetUrlString(false, true, true);
}

// The number is padded to two places: index 7 gives "Frame_ 7_" and index 12 gives "Frame_12_",
// each followed by the URL. From 100 on the names no longer sort by index as text, so
// GetFramePages sorts by the number itself.
std::string CHtmlPage::FrameMapName(int index, const std::string& urlText)
{
    char number[16];
    std::snprintf(number, sizeof number, "%2d", index);
    return "Frame_" + std::string(number) + "_" + urlText;
}

CFrameElement* CHtmlPage::FrameElementAt(int index) const
{
    return dynamic_cast<CFrameElement*>(m_document.GetAt(index));
}

// Counts the parents above this page: 0 for a page outside a frameset, 1 for its frames, 2 for
// theirs.
int CHtmlPage::GetFrameDepth() const
{
    int depth = 0;
    for (const CHtmlPage* page = this; page->m_frame && page->m_frame->GetParentPage();
         page = page->m_frame->GetParentPage())
        ++depth;
    return depth;
}

// Visits the direct frames only; a visitor that wants the deeper ones recurses itself, as
// ReloadChangedFrames does. The walk runs over a copied list, so a visit may change the map, but
// the list does not keep the frames alive.
void CHtmlPage::ForEachFramePage(const std::function<void(CHtmlPage&)>& visit)
{
    for (CPageFrame* frame : GetFramePages()) {
        if (CHtmlPage* page = frame->GetPage())
            visit(*page);
    }
}

std::vector<CPageFrame*> CHtmlPage::GetFramePages() const
{
    std::vector<CPageFrame*> frames;
    for (const auto& [name, frame] : m_frameMap)
        frames.push_back(frame);
    std::stable_sort(frames.begin(), frames.end(), [](const CPageFrame* a, const CPageFrame* b) {
        return a->GetFrameIndex() < b->GetFrameIndex();
    });
    return frames;
}

// The key uses the URL the page has now, and an entry already under that key is replaced. The
// page's URL may change afterwards, which is why removal goes by the frame pointer and not by the
// name.
void CHtmlPage::StoreFramePage(int index, CHtmlPage& page)
{
    if (CPageFrame* frame = page.GetFrame())
        m_frameMap[FrameMapName(index, UrlText(page.GetUrl()))] = frame;
}

CPageFrame* CHtmlPage::FindFramePage(int index, const std::string& urlText) const
{
    const auto found = m_frameMap.find(FrameMapName(index, urlText));
    return found == m_frameMap.end() ? nullptr : found->second;
}

// Drops the map entries and the element's link without touching the page's role or detaching the
// frame; ReleaseFrame does that part. The element is cleared only while it still hosts this frame,
// so a successor in the same place keeps its link.
void CHtmlPage::ForgetFrame(CPageFrame& frame)
{
    std::erase_if(m_frameMap, [&frame](const auto& entry) { return entry.second == &frame; });
    if (CFrameElement* element = FrameElementAt(frame.GetFrameIndex());
        element && element->host == &frame) {
        element->host = nullptr;
        element->rect = {};
    }
}

// Callers take the frame out of the map first; this undoes the rest. The link is checked before
// anything is cleared, because both the remembered URL and the reset below depend on it.
void CHtmlPage::ReleaseFrame(CPageFrame& frame, bool closing)
{
    CHtmlPage* page = frame.GetPage();
    CFrameElement* element = FrameElementAt(frame.GetFrameIndex());
    const bool linked = element && element->host == &frame;
    if (page && !closing) {
        page->SetDisplayRole(RoleCached);
        // FrameView::Current prefers this URL to the SRC, so when the frameset is shown again the
        // frame returns to the page the user had reached.
        if (linked)
            element->loadedUrl = UrlText(page->GetUrl());
    }
    if (linked) {
        element->host = nullptr;
        element->rect = {};
    }
    // While the control closes the page keeps its role, but its view still leaves this view, and
    // the reference its place here held goes: nothing else would let go of it.
    frame.DetachFromParent();
}

void CHtmlPage::RemoveFramePage(int index, CHtmlPage& page)
{
    CPageFrame* frame = page.GetFrame();
    if (!frame)
        return;
    std::erase_if(m_frameMap, [frame](const auto& entry) { return entry.second == frame; });
    (void)index;
    ReleaseFrame(*frame, false);
}

void CHtmlPage::ReleaseFramePages()
{
    if (m_frameMap.empty())
        return;
    const bool closing = IsClosing();
    const std::vector<CPageFrame*> frames = GetFramePages();
    // Emptied before the first release, with the loop running over the copy, so a call back into
    // this page meanwhile finds no frame that is half released.
    m_frameMap.clear();
    for (CPageFrame* frame : frames)
        ReleaseFrame(*frame, closing);
}

CUrl CHtmlPage::ResolveFrameUrl(const std::string& text) const
{
    // As ResolveUrl, keeping the fragment for the frame page to scroll to.
    const CUrl base = GetResolutionBase();
    CPageHost* owner = GetOwner();
    const bool ignoreBase = owner && owner->GetPageSettings().IgnoreBaseInFile;
    // The whole && expression is the condition. For a file page whose base is ignored, the text is
    // parsed on its own first and just its path is resolved against the base; otherwise the text
    // is resolved as it stands.
    const std::string reference
        = ignoreBase && (base.flags & CUrl::FlagFile) ? CUrl(text).path : text;
    return CUrl(reference, &base);
}

bool CHtmlPage::CanLoadFrame(const CUrl& url) const
{
    if (url.IsEmpty() || !MayLoadUnasked(GetUrl(), url))
        return false;
    // The frame page would sit one level below this page.
    if (GetFrameDepth() + 1 > MaxFrameDepth)
        return false;
    // Refuses a URL already shown by this page or a page above it, which would otherwise nest
    // frames in themselves down to the depth limit. Fragments are ignored, so a page cannot frame
    // itself as "#part" either. Two sibling frames may show the same URL.
    const std::string text = UrlText(url);
    for (const CHtmlPage* page = this; page;
         page = page->m_frame ? page->m_frame->GetParentPage() : nullptr) {
        if (UrlText(page->GetUrl()) == text)
            return false;
    }
    return true;
}

void CHtmlPage::AttachFramePage(int index, CHtmlPage& page)
{
    CPageFrame* frame = page.GetFrame();
    const CFrameElement* element = FrameElementAt(index);
    if (!frame || !element)
        return;
    page.SetRepaintAll(true);
    StoreFramePage(index, page);
    frame->AttachPage(*this, index, element->name, element->marginWidth, element->marginHeight,
        element->scrolling, element->noResize);
    // A provisional count. It makes the old value in CountLoadingFrames positive, so that the
    // recount which finds no frame loading sets the state again.
    if (!IsSettled(page.GetState()))
        ++m_framesLoading;
}

void CHtmlPage::LoadFramesAndObjects()
{
    // The texts are copied under the lock and looked up after it is released, like the frames
    // further down.
    std::vector<std::string> objects;
    {
        std::lock_guard guard(m_document.GetLock());
        const int last = m_document.GetLastIndex();
        for (int i = 0; i <= last; ++i) {
            const auto* object = dynamic_cast<const CObjectElement*>(m_document.GetAt(i));
            if (object && !object->GetText().empty())
                objects.push_back(object->GetText());
        }
    }
    for (const std::string& url : objects) {
        const CObjectEntry* entry = FindOrAddObject(url);
        const CEmbeddedObject* object = entry ? entry->GetObject() : nullptr;
        // The flag is only ever raised here: one finished image with two or more frames is enough,
        // and an object still loading is looked at again on the next call.
        if (object && object->IsLoadOver() && object->GetState() == StateDone && object->GetImage()
            && object->GetImage()->GetFrameCount() > 1)
            m_hasAnimations = true;
    }

    CPageHost* owner = GetOwner();
    const int role = GetDisplayRole();
    const bool shown = role == RoleShown || role == RolePending;
    for (const FrameView& frame : ReadFrames(m_document)) {
        if (!owner || frame.Current().empty())
            continue;
        const CUrl url = ResolveFrameUrl(frame.Current());
        // A frame already stored under this index and URL is skipped, so calling this after every
        // layout pass requests each page once while it stays in the map.
        if (!CanLoadFrame(url) || FindFramePage(frame.index, UrlText(url)))
            continue;
        const std::string text = url.GetUrlString(false, true, true);
        // A page not on display still has its frame pages requested, but the result is not
        // attached: no view is there to hold it, and the map stays as it was.
        if (!shown) {
            owner->ParseAndNavigate(
                text, NavDontMakeCurrent, GetHandle(), {}, {}, {}, NavOrigin::Content(this));
            continue;
        }
        CHtmlPage* page = owner->ParseAndNavigate(text, NavFrameSetLoad | NavDontMakeCurrent,
            GetHandle(), {}, {}, {}, NavOrigin::Content(this));
        // The navigation may have let go of this page's frames (the container is asked first).
        if (!page || !FrameElementAt(frame.index))
            continue;
        AttachFramePage(frame.index, *page);
        m_repaintAll = true;
    }
    RecountPendingObjects();
}

// Replaces whatever the FRAME at the index shows. The old page is released before the new one is
// requested, so when the load gives no page the frame stays empty and null is returned.
CHtmlPage* CHtmlPage::NavigateFrame(int index, const std::string& url)
{
    CPageHost* owner = GetOwner();
    CPageView* view = m_frame ? m_frame->GetView() : nullptr;
    if (!owner || !view || !FrameElementAt(index))
        return nullptr;
    for (CPageFrame* frame : GetFramePages()) {
        if (frame->GetFrameIndex() == index && frame->GetPage())
            RemoveFramePage(index, *frame->GetPage());
    }
    CHtmlPage* page = owner->LoadPageInto(*view, url, false);
    if (!page)
        return nullptr;
    AttachFramePage(index, *page);
    // The frameset lays its frames out again at its next paint.
    view->invalidate({ 0, 0, 1, 1 }, false);
    page->SetLayoutDirty(true);
    page->SetRepaintAll(true);
    return page;
}

// Puts each FRAME that has moved away from its SRC back to it, then does the same inside the frame
// pages, including those just loaded. Both URLs are resolved before they are compared, so a
// relative SRC equals its absolute form and a mere change of fragment reloads nothing.
void CHtmlPage::ReloadChangedFrames()
{
    for (const FrameView& frame : ReadFrames(m_document)) {
        if (frame.src.empty())
            continue;
        const CUrl src = ResolveFrameUrl(frame.src);
        if (UrlText(ResolveFrameUrl(frame.Current())) != UrlText(src) && CanLoadFrame(src))
            NavigateFrame(frame.index, src.GetUrlString(false, true, true));
    }
    ForEachFramePage([](CHtmlPage& page) { page.ReloadChangedFrames(); });
    RecountPendingObjects();
}

void CHtmlPage::CollectFrameUrls(std::vector<CHistoryList::FrameRecord>& frames) const
{
    const std::vector<CPageFrame*> stored = GetFramePages();
    for (const FrameView& frame : ReadFrames(m_document)) {
        if (frame.loadedUrl.empty())
            continue;
        // The remembered URL is only the fallback. A live page at the same index overrides it,
        // since it may have moved on, and its URL keeps the fragment.
        std::string url = frame.loadedUrl;
        for (CPageFrame* page : stored) {
            if (page->GetFrameIndex() == frame.index && page->GetPage())
                url = page->GetPage()->GetUrl().GetUrlString(false, true, true);
        }
        frames.push_back({ frame.index, ResolveFrameUrl(url).GetUrlString(false, true, true) });
    }
}

// Counts afresh instead of adjusting the old number. A settled frame page still counts while its
// own parts are pending, so a nested frameset holds back the outer one.
int CHtmlPage::CountLoadingFrames()
{
    const int old = m_framesLoading;
    int count = 0;
    if (m_frameset) {
        const std::vector<CPageFrame*> frames = GetFramePages();
        for (CPageFrame* frame : frames) {
            const CHtmlPage* page = frame->GetPage();
            if (page && (!IsSettled(page->GetState()) || page->PartsPending()))
                ++count;
        }
        // Waiting for the first frame page, unless no FRAME can get one.
        if (frames.empty()) {
            for (const FrameView& frame : ReadFrames(m_document)) {
                if (!frame.Current().empty() && CanLoadFrame(ResolveFrameUrl(frame.Current()))) {
                    count = 1;
                    break;
                }
            }
        }
    }
    m_framesLoading = count;
    // Runs SetState once more with the unchanged state when the last frame finishes. Going from 2
    // to 0 does this; a repeated call going from 0 to 0 does not, because the new count is stored
    // first and old is then 0.
    if (old > 0 && count == 0)
        SetState(GetState());
    return count;
}

// Looks at the direct frames before going deeper, so the nearest match wins when a name occurs
// twice. The match is exact, and an empty name finds nothing.
CPageFrame* CHtmlPage::FindFrameByName(const std::string& name, bool searchUpward) const
{
    if (name.empty())
        return nullptr;
    const std::vector<CPageFrame*> frames = GetFramePages();
    for (CPageFrame* frame : frames) {
        if (frame->GetName() == name)
            return frame;
    }
    for (CPageFrame* frame : frames) {
        const CHtmlPage* page = frame->GetPage();
        // Passing false keeps the nested search from climbing back to this page, which would
        // recurse without end.
        if (CPageFrame* found = page ? page->FindFrameByName(name, false) : nullptr)
            return found;
    }
    if (!searchUpward || !m_framePage || !m_frame)
        return nullptr;
    // The parent's own search goes on upward to its parent.
    const CHtmlPage* parent = m_frame->GetParentPage();
    return parent ? parent->FindFrameByName(name, true) : nullptr;
}

// Searches depth first below this page; the page itself is not tested, so a caller holding its own
// handle gets null.
CHtmlPage* CHtmlPage::FindFrameByHandle(ObjectHandle handle) const
{
    for (CPageFrame* frame : GetFramePages()) {
        CHtmlPage* page = frame->GetPage();
        if (!page)
            continue;
        if (page->GetHandle() == handle)
            return page;
        if (CHtmlPage* found = page->FindFrameByHandle(handle))
            return found;
    }
    return nullptr;
}

// Picks the first frame page in index order that can scroll. Failing that, it gives the first
// frame page once loading is over, and this page before that or when there are no frames.
CHtmlPage* CHtmlPage::FindActiveFrame()
{
    const std::vector<CPageFrame*> frames = GetFramePages();
    CHtmlPage* first = nullptr;
    for (CPageFrame* frame : frames) {
        CHtmlPage* page = frame->GetPage();
        if (!page)
            continue;
        if (!first)
            first = page;
        if (page->IsFrameset()) {
            // A nested frameset that returns itself had nothing to offer, so the search goes on
            // with the next frame. A loaded one without a scrolling frame still returns its first
            // page, which ends the search here.
            if (CHtmlPage* inner = page->FindActiveFrame(); inner != page)
                return inner;
            continue;
        }
        if (page->GetVScrollMax() > 0 || page->GetHScrollMax() > 0)
            return page;
    }
    if (!first)
        return this;
    return GetLoadStatus() == PageIsLoaded ? first : this;
}

std::vector<std::string> CHtmlPage::GetFrameUrls() const
{
    std::vector<std::string> urls;
    for (CPageFrame* frame : GetFramePages()) {
        if (!frame->GetPage())
            continue;
        std::string url = frame->GetPage()->GetUrl().GetUrlString(false, true, true);
        // Frames showing the same URL give one entry, so this list can be shorter than the one
        // from GetFrameHandles and the two cannot be matched by position.
        if (std::find(urls.begin(), urls.end(), url) == urls.end())
            urls.push_back(std::move(url));
    }
    return urls;
}

std::vector<ObjectHandle> CHtmlPage::GetFrameHandles() const
{
    std::vector<ObjectHandle> handles;
    for (CPageFrame* frame : GetFramePages()) {
        if (frame->GetPage())
            handles.push_back(frame->GetPage()->GetHandle());
    }
    return handles;
}

void CHtmlPage::SetRect(const platform::base::Rect& rect)
{
    if (rect == m_viewRect)
        return;
    CPageHost* owner = GetOwner();
    if (CPageView* view = owner ? owner->GetView() : nullptr) {
        view->moveWindow(rect);
        view->RecalcLayoutSize();
        view->UpdateScrollInfo();
    }
    // Only a change of size calls for a new layout. A 400 by 300 page moved from left 0 to left 50
    // just has its window moved. The old rectangle is needed for this test, so it is replaced
    // last.
    if (rect.width() != m_viewRect.width() || rect.height() != m_viewRect.height()) {
        InvalidateEveryTable(m_document);
        m_layoutDirty = true;
        m_repaintAll = true;
    }
    m_viewRect = rect;
}

} // namespace marvik

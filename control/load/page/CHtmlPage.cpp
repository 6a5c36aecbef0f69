/*
 * Derives one status for a page from its own load, its embedded objects and its frames, and
 * carries out showing, hiding, cancelling and teardown. A new state leads to a status post, or for
 * a media page to a frame-loaded event. Role changes and cancels are passed on to the frame pages.
 * Reset builds the layout and display list that other methods rely on; ReleaseOnWindowThread takes
 * the content apart before it gives up the last reference.
 */
#include "control/load/page/CHtmlPage.h"

#include "control/load/host/CPageLayout.h"
#include "control/load/host/PageMessages.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFontCache.h"
#include "platform/win/PrivateEvent.h"

namespace marvik {

CHtmlPage::CHtmlPage(CPageHost* owner)
    : CLoadable(owner)
    , m_closing(owner ? owner->GetClosingFlag() : nullptr)
{
    Reset();
}

CHtmlPage::~CHtmlPage() = default;

bool CHtmlPage::HasFailed() const
{
    const int status = GetLoadStatus();
    const int http = GetHttpStatus();
    return status == PageLoadFailed || (status == PageLoadCanceled && NeedsStatusPage())
        || http == 401 || http == 407;
}

// Not the opposite of HasFailed: a page still loading images is neither, and a loaded page
// answered with 401 is both.
bool CHtmlPage::IsShowable() const
{
    const int status = GetLoadStatus();
    return status == PageIsLoaded || (status == PageLoadCanceled && !NeedsStatusPage());
}

void CHtmlPage::SetState(int state)
{
    CLoadable::SetState(state);
    if (!m_mediaPage) {
        PostStatusChange();
        return;
    }
    // A media page is handed back once loaded, so that it requests its picture.
    if (state != StateDone || GetDisplayRole() == RoleShown || m_documentComplete || IsClosing())
        return;
    AddRef();
    auto event = std::make_unique<platform::win::PrivateEvent>(WM_FRAME_LOADED);
    event->setReference<CHtmlPage>(this);
    PostToControl(std::move(event));
}

bool CHtmlPage::PartsPending() const
{
    // A document with objects counts as pending until m_documentComplete is set, even while both
    // counters are zero.
    return (m_document.HasObjects() && !m_documentComplete) || m_pendingObjects > 0
        || m_framesLoading > 0;
}

bool CHtmlPage::IsStillLoading() const
{
    const int state = GetState();
    return (state >= StateConnecting && state <= StateLoading) || PartsPending();
}

void CHtmlPage::Cancel()
{
    if (IsCancelled())
        return;
    const int state = GetState();
    const bool loading = state >= StateConnecting && state <= StateLoading;
    if (!loading && !PartsPending())
        return;
    // A loaded page keeps its state; only what it still loads stops.
    if (loading)
        CLoadable::Cancel();
    else
        MarkCancelled();
    for (const auto& [key, entry] : m_objects) {
        if (CEmbeddedObject* object = entry.GetObject())
            object->Cancel();
    }
    // Clears each condition PartsPending tests, so a loaded page with three objects outstanding
    // has nothing pending afterwards.
    m_pendingObjects = 0;
    m_framesLoading = 0;
    m_documentComplete = true;
    ForEachFramePage([](CHtmlPage& frame) { frame.Cancel(); });
}

int CHtmlPage::GetLoadStatus() const
{
    // A reported status overrides everything derived, and objects and frames count only once the
    // page's own load is through. With two objects and one frame outstanding the answer is
    // LoadingFrames, as that test comes last.
    if (m_reportedStatus != NoReportedStatus)
        return m_reportedStatus;
    if (m_mediaPage)
        return MediaObjectStatus();
    int status = CLoadable::GetLoadStatus();
    if (status != PageIsLoaded)
        return status;
    if ((m_document.HasObjects() && !m_documentComplete) || m_pendingObjects > 0)
        status = LoadingImages;
    if (m_framesLoading > 0)
        status = LoadingFrames;
    return status;
}

void CHtmlPage::SetDisplayRole(int role)
{
    if (role == 5 || role == GetDisplayRole())
        return;
    CLoadable::SetDisplayRole(role);
    CPageHost* owner = GetOwner();
    if (role == RoleShown) {
        // The layout is brought up to date before the view appears and before the scroll to the
        // anchor, whose position depends on it.
        if (m_frameset)
            m_layout->Relayout();
        else
            m_layout->UpdateIfDirty();
        if (owner)
            owner->ShowView(true);
        // Media, animations and the refresh timer wait for m_objectsSettled; shown earlier, the
        // page appears without them.
        if (m_objectsSettled) {
            m_document.SetMediaRunning(true);
            m_layout->StartAnimations();
        }
        m_layout->ScrollToPendingAnchor();
        if (owner)
            owner->InvalidateView();
        if (m_objectsSettled)
            StartRefreshTimer();
        m_focusGiven = false;
        Touch();
    } else if (role != RolePending) {
        m_document.SetMediaRunning(false);
        m_layout->StopAnimations();
        m_layout->EndDragSelection();
        if (owner)
            owner->ShowView(false);
    }
    // Runs before the release below, so the frame pages can still stop their media and animations.
    ForEachFramePage([role](CHtmlPage& frame) { frame.SetDisplayRole(role); });
    // A cached frameset, or one loaded hidden, requests its frames again when shown.
    if (role == RoleCached || role == RoleHiddenLoad)
        ReleaseFramePages();
}

void CHtmlPage::Reset()
{
    ResetLoadable();
    // The base version is called directly because the override can reach m_layout, which is still
    // null during construction.
    CLoadable::SetDisplayRole(RoleNew);
    CPageHost* owner = GetOwner();
    m_layout = owner ? owner->CreatePageLayout(*this) : nullptr;
    // Other methods use m_layout without a null check, so a plain layout stands in when there is
    // no owner or it supplies none.
    if (!m_layout)
        m_layout = std::make_unique<CPageLayout>();
    m_displayList = std::make_unique<CDisplayList>();
    const CPageSettings settings = owner ? owner->GetPageSettings() : CPageSettings {};
    m_colours[ColourBackground] = settings.BackColor;
    m_colours[ColourText] = settings.ForeColor;
    m_colours[ColourLink] = settings.AnchorColor;
    m_colours[ColourVisitedLink] = settings.VisitedColor;
    m_colours[ColourActiveLink] = -1;
    m_mediaPage = false;
    m_frameset = false;
    m_hasIndex = false;
    m_documentComplete = false;
    m_laidOutCompletely = false;
    m_objectsSettled = false;
    m_framePage = false;
    m_layoutDirty = true;
    m_repaintAll = true;
    m_objectsNeedUpdate = true;
    m_focusGiven = false;
    m_pendingObjects = 0;
    m_framesLoading = 0;
    m_notedStatus = -2;
    m_parserResult = 0;
    m_refreshDue = -1;
    m_viewRect = {};
    m_hasAnimations = false;
    m_background = nullptr;
    {
        std::lock_guard guard(m_lock);
        m_fontCache.reset();
        m_contentLength = 0;
    }
    Touch();
}

void CHtmlPage::ReleaseContent()
{
    // The document goes with the page, wherever its last reference is released.
    if (CHtmlPage* origin = m_origin.exchange(nullptr))
        origin->ReleaseOnWindowThread();
    m_displayList.reset();
    ReleaseFramePages();
    // Still shown in a frameset: the place goes, with the reference it held (the caller holds one
    // more).
    if (m_frame) {
        if (CHtmlPage* parent = m_frame->GetParentPage()) {
            parent->ForgetFrame(*m_frame);
            m_frame->ClearParent();
        }
        if (m_framePage.exchange(false)) {
            m_frame->MoveViewToControlWindow();
            Release();
        }
    }
    m_background = nullptr;
    m_objects.clear();
    {
        std::lock_guard guard(m_lock);
        m_fontCache.reset();
    }
    // The member is cleared before the delete, so nothing that runs during deletion finds the
    // frame through this page.
    if (CPageFrame* frame = std::exchange(m_frame, nullptr)) {
        ForgetOwner();
        delete frame;
    }
}

void CHtmlPage::ReleaseOnWindowThread()
{
    // A count of 1 means the caller holds the last reference, so the content goes first. At 2 only
    // the count drops and the content stays for the other holder.
    if (GetRefCount() == 1)
        ReleaseContent();
    Release();
}

CFontCache* CHtmlPage::UseFontCache()
{
    const std::shared_ptr<IFontCache> fonts = GetFontCache();
    // A host whose fonts serve parsing only has none to lay out with.
    auto* cache = dynamic_cast<CFontCache*>(fonts.get());
    if (cache)
        cache->BeginUse();
    return cache;
}

// Covers the page's own load only: a done page with objects pending has ended here, yet
// IsStillLoading still returns true.
bool CHtmlPage::HasLoadEnded() const
{
    const int state = GetState();
    return state == StateDone || state == StateFailed;
}

std::unique_ptr<CDisplayList> CHtmlPage::ReplaceDisplayList(std::unique_ptr<CDisplayList> list)
{
    std::swap(list, m_displayList);
    return list;
}

bool CHtmlPage::UpdateLoadStatus()
{
    const int status = GetLoadStatus();
    // Storing and comparing in one exchange makes a change count once: a second call with the same
    // status returns false.
    return m_notedStatus.exchange(status) != status;
}

std::string CHtmlPage::GetTitle() const
{
    std::lock_guard guard(m_lock);
    return m_title;
}

CUrl CHtmlPage::GetResolutionBase() const
{
    std::lock_guard guard(m_lock);
    return m_resolutionBase;
}

std::string CHtmlPage::GetPendingFragment() const
{
    std::lock_guard guard(m_lock);
    return m_pendingFragment;
}

void CHtmlPage::SetPendingFragment(const std::string& fragment)
{
    std::lock_guard guard(m_lock);
    m_pendingFragment = fragment;
}

std::string CHtmlPage::GetContentType() const
{
    std::lock_guard guard(m_lock);
    return m_contentType;
}

std::int64_t CHtmlPage::GetContentLength() const
{
    std::lock_guard guard(m_lock);
    return m_contentLength;
}

void CHtmlPage::NoteObjectStatus()
{
    // Counted first, because the status to be posted depends on m_pendingObjects. Until the page
    // itself is done, GetLoadStatus answers with its own progress and the count does not show.
    RecountPendingObjects();
    if (GetState() == StateDone)
        PostStatusChange();
}

} // namespace marvik

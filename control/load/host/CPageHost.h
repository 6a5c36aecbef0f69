#pragma once

#include "control/load/host/CPageLayout.h"
#include "control/load/host/CPageSettings.h"
#include "control/load/host/CRequestSettings.h"
#include "control/load/host/NavOrigin.h"
#include "control/parser/HtmlTableSet.h"
#include "control/render/PaintProperties.h"
#include "platform/base/Rect.h"
#include "platform/com/ComTypes.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace platform::com {
class IFont;
}
namespace platform::win {
class Mailbox;
}

namespace marvik {

class CCookieJar;
class CHtmlPage;
class CObjectManager;
class CPageView;
class CVisitedUrls;
class IFontCache;
class IFormFieldWindowFactory;
class IMediaPlayerFactory;
struct NavigateRequest;

// The unique number of each loaded item (page, frame page, picture), as the interface hands it out.
using ObjectHandle = std::int32_t;

// The host of a page as its loaders see it: the control's settings, shared by the sources, load
// jobs and pages of one control, and the page's frame with its view. A source keeps its owner's
// pointer for the life of the request; the host outlives every source it owns.
//
// Threads: a load job asks its owner for the settings, the cookie jar, the mailbox, the font cache
// and the parser tables on the window thread when it starts, and its worker uses what it took
// (CJobHost) and never the owner itself: the sources it makes, and so the page that parses them,
// see the job's copy. The jar, the mailbox, the closing flag, the fonts and the tables are shared,
// so that a worker that outlives the control still has them. Navigation, the layout, the view and
// the embedded objects are asked on the window thread only.
class CPageHost {
public:
    CPageHost() = default;
    CPageHost(const CPageHost&) = delete;
    CPageHost& operator=(const CPageHost&) = delete;
    virtual ~CPageHost() = default;

    // The page and its view. The control answers with its current page, that page's view and the
    // view's client rectangle; a page's frame with its own page and view. Window thread.
    virtual CHtmlPage* GetPage() { return nullptr; }
    virtual CPageView* GetView() { return nullptr; }
    virtual platform::base::Rect GetViewRect() { return {}; }
    // The scroll-bar styles of the view: 0 never, 1 always, 2 when the page needs them. The
    // control answers with its ScrollbarStyleVertical and ScrollbarStyleHorizontal; a frame page's
    // frame with its FRAME's SCROLLING.
    static constexpr int ScrollbarAuto = 2;
    virtual int GetScrollModeVertical() { return ScrollbarAuto; }
    virtual int GetScrollModeHorizontal() { return ScrollbarAuto; }

    // The control's DownloadDir, where pages and objects are saved on request; empty: the control's
    // current directory. (AuthenticName and AuthenticPassword come with the request settings.)
    virtual std::string GetDownloadDir() const { return {}; }
    // The status page's login form writes AuthenticName and AuthenticPassword; requests made from
    // then on carry them. This base keeps no credentials.
    virtual void SetAuthenticName(const std::string& /*name*/) { }
    virtual void SetAuthenticPassword(const std::string& /*password*/) { }
    // The site (SiteOf) the credentials are for from now on: the one a navigation by the container
    // or the user named, or the one the login form named. Only requests to it carry them.
    virtual void SetAuthenticSite(const std::string& /*site*/) { }
    // A copy of the settings for a request made now; any thread may ask. A host whose settings
    // change on another thread hands out its copies under its own lock.
    virtual CRequestSettings GetRequestSettings() const { return {}; }
    // The control's cookie jar, or null: requests then carry no cookies and keep none. Its own lock
    // guards it on every thread.
    virtual std::shared_ptr<CCookieJar> GetCookieJar() const { return nullptr; }
    // The inbox of the control window, which load jobs and loadables post their private messages
    // to; null when there is no window to tell.
    virtual std::shared_ptr<platform::win::Mailbox> GetMailbox() const { return nullptr; }
    // The next value of the control's handle counter: 1 first, then one more each call; a value
    // that would turn negative starts again at 1. Any thread.
    virtual ObjectHandle NewObjectHandle();

    // A copy of the page settings as they are now.
    virtual CPageSettings GetPageSettings() const { return {}; }
    // The control's current font cache: the pointer holds a reference and a use of the cache until
    // its last copy goes. A page takes it when it has none and keeps it until a change of fonts
    // re-parses it; a control that replaces its cache hands it out under its own lock, since a
    // job asks while the window thread may replace it. Null: there are no fonts, and nothing is
    // parsed as HTML.
    virtual std::shared_ptr<IFontCache> GetFontCache() const { return nullptr; }
    // The parser tables the control windows share; empty while none are loaded, and nothing is
    // parsed as HTML.
    virtual HtmlTableSet GetHtmlTables() const { return {}; }
    // Set once the control begins to close; read by pages on any thread. Null: the host never
    // closes.
    virtual std::shared_ptr<const std::atomic<bool>> GetClosingFlag() const { return nullptr; }
    // The control's PaletteForceBackground, which pictures read each time they draw; null for
    // none. Handed to the pictures of objects loaded on workers, read on the window thread only.
    virtual const std::int32_t* GetForceBackground() const { return nullptr; }

    // The container's navigation events, fired to every sink in connection order, each only when
    // the container enabled it. This base has no container: it changes nothing and fires nothing.
    // BeforeNavigate: a sink may rewrite the texts and set cancel.
    virtual void FireBeforeNavigate(NavigateRequest& /*request*/) { }
    // DoGetImage before a picture loads: a sink may replace the URL or set cancel.
    virtual void FireDoGetImage(std::string& /*url*/, bool& /*cancel*/) { }
    // PageShowing: the shown URL (by reference) and whether the status page stands in for it.
    virtual void FirePageShowing(std::string& /*url*/, bool /*statusPage*/) { }
    // FocusPageChange: the URL (by reference) and object handle of the new focus page.
    virtual void FireFocusPageChange(std::string& /*url*/, ObjectHandle /*handle*/) { }
    // The selection of the page with that handle changed: the selection controller's state (0
    // none, 1 and 2 being made, 3 made), its start offset and its length. The control fires
    // TextSelectionChange; a page's frame passes it on to the control.
    virtual void OnSelectionChanged(
        ObjectHandle /*page*/, int /*state*/, int /*start*/, int /*length*/)
    {
    }

    // What navigation asks of the control's shell besides its events. ReloadIncludesObjects:
    // whether a reload fetches the pictures again too.
    virtual bool GetReloadIncludesObjects() const { return true; }
    // The control makes a new font cache from its font properties when it has none, or when its
    // cache holds more than 128 fonts; pages take it when next laid out.
    virtual void RenewFontCacheIfNeeded() { }
    // The control's status text.
    virtual void SetStatusText(const std::string& /*text*/) { }
    // The shown URL or the title changed: the URL and title bar takes the new texts (when the
    // control has one).
    virtual void UpdateBarTexts() { }
    // The bar's buttons follow the pages.
    virtual void UpdateButtons() { }
    // The control's AnimationControl: 2 waits for the first shown page, which turns it to 1.
    virtual int GetAnimationControl() const { return 1; }
    virtual void SetAnimationControl(int /*value*/) { }

    // Whether a loaded page waits to be shown in place of the current one.
    virtual bool HasPendingPage() const { return false; }
    // Navigates as the control does for links, forms and refreshes (flags of NavFlags.h, the
    // handle of the page the URL is relative to, who asked); the page that results, or null.
    virtual CHtmlPage* ParseAndNavigate(const std::string& /*urlText*/, unsigned /*flags*/,
        ObjectHandle /*handle*/, const std::string& /*targetName*/, const std::string& /*postText*/,
        const std::string& /*extraHeaders*/, const NavOrigin& /*origin*/)
    {
        return nullptr;
    }
    // Loads the URL into a frame of the frameset whose view is parentView, as the page manager
    // does: a cached page or a new one, attached to that view and shown; with hidden an empty,
    // cancelled page. The page that results, or null. The control answers with its page manager's
    // (CPageManager::LoadPageInto); this base loads nothing.
    virtual CHtmlPage* LoadPageInto(
        CPageView& /*parentView*/, const std::string& /*url*/, bool /*hidden*/)
    {
        return nullptr;
    }
    // The control's MaxPageLoads (page load jobs at once) and KeepForwardHistory (whether a new
    // navigation after going back keeps the forward entries), which its page manager reads.
    static constexpr int DefaultMaxPageLoads = 12;
    virtual int GetMaxPageLoads() const { return DefaultMaxPageLoads; }
    virtual bool GetKeepForwardHistory() const { return true; }
    // The control window, which every page view starts as a child of and goes back under when its
    // frame leaves a frameset; null when there is none.
    virtual QWidget* GetControlWindow() const { return nullptr; }
    // The layout of a page being reset: the real one (CPageLayoutDriver) unless a host says else;
    // null leaves the page with CPageLayout's base, which lays nothing out.
    virtual std::unique_ptr<CPageLayout> CreatePageLayout(CHtmlPage& page);
    // Shows or hides the page's view window.
    virtual void ShowView(bool /*show*/) { }
    // Invalidates the whole view and repaints it at once.
    virtual void InvalidateView() { }

    // Embedded objects. The control's object manager (the page manager's), which pages reach
    // through their host; null: pages have no embedded objects.
    virtual CObjectManager* GetObjectManager() { return nullptr; }
    // The control's properties for objects: the most object downloads at once (MaxSockets), whether
    // pictures are loaded at all (LoadImages) and the cache size in KB (ImageCacheKB).
    virtual int GetMaxSockets() const { return 12; }
    virtual int GetLoadImages() const { return 1; }
    virtual int GetImageCacheKB() const { return 64; }
    // Asks the container before an object is loaded (its DoGetImage event): false vetoes the load;
    // the container may replace the URL, which is then requested in its place.
    virtual bool NotifyDoGetImage(std::string& /*url*/) { return true; }
    // What makes the player windows of videos and background sounds: the control's factory over
    // the media backend; null: videos and sounds get no players.
    virtual IMediaPlayerFactory* GetMediaPlayerFactory() { return nullptr; }
    // The page the control shows or is about to show, whose waiting objects start first; null
    // when there is none.
    virtual CHtmlPage* GetCurrentPage() { return nullptr; }

    // What the control's placeholder pictures are drawn with: its BevelColorDark and
    // BevelColorLight for their sunken frame (0x00BBGGRR), and its Font for their ALT text (null:
    // the default font). Window thread.
    static constexpr std::uint32_t DefaultBevelColorDark = 0x00606060;
    static constexpr std::uint32_t DefaultBevelColorLight = 0x00E0E0E0;
    virtual std::uint32_t GetBevelColorDark() const { return DefaultBevelColorDark; }
    virtual std::uint32_t GetBevelColorLight() const { return DefaultBevelColorLight; }
    virtual platform::com::IFont* GetControlFont() const { return nullptr; }

    // What layout and painting read of the control besides its page settings: the factory of the
    // form fields' windows (null: fields get no windows), its ImageZoomFactor (percent) and its
    // painting properties. Window thread. The signatures are the layout host's (ILayoutHost), which
    // a page's frame forwards to these.
    virtual IFormFieldWindowFactory* GetFieldWindowFactory() { return nullptr; }
    virtual int GetImageZoomFactor() { return 100; }
    virtual PaintProperties GetPaintProperties() { return {}; }
    // What printing reads of the control: its PrintPageBreakForTables and PrintPageBreakForImages
    // (percent), and the header and footer of the page being printed as the control expanded them
    // (empty: none). Window thread; the layout host's signatures as well.
    virtual int GetPrintPageBreakForTables() { return 20; }
    virtual int GetPrintPageBreakForImages() { return 20; }
    virtual std::string GetPrintHeaderText() { return {}; }
    virtual std::string GetPrintFooterText() { return {}; }
    // For the views' cursor: the control's CursorHandle (0: none), and whether the control is busy.
    virtual platform::com::OLE_HANDLE GetCursorHandle() const { return 0; }
    virtual bool IsBusy() const { return false; }
    // The control's HyperlinkOnMouseDown: links are followed on the press. The layout host's
    // signature, which a page's frame forwards to this.
    virtual bool IsHyperlinkOnMouseDown() { return false; }

    // The control's list of the URLs it has shown, which links to them are coloured by; null: no
    // link counts as visited. Window thread.
    virtual CVisitedUrls* GetVisitedUrls() { return nullptr; }

private:
    std::atomic<ObjectHandle> m_lastHandle { 0 };
};

} // namespace marvik

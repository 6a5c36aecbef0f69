#pragma once

#include "control/load/CPageHost.h"
#include "control/shell/QuillonProperties.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/IConnectionPointContainer.h"
#include "platform/com/IOleControl.h"
#include "platform/com/IOleObject.h"
#include "platform/com/IPersistStreamInit.h"
#include "platform/com/IProvideClassInfo2.h"
#include "platform/com/IQtInPlaceObject.h"
#include "platform/com/ISupportErrorInfo.h"
#include "platform/com/server/ModuleLock.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::com {
class IOleClientSite;
}
namespace platform::win {
class PrivateEvent;
}

namespace marvik {

class CCookieJar;
class CFontProperty;
class CNavigation;
class CQuillonEvents;
class CPageManager;
class CQuillonProWindow;
class CQuillonStringCollection;
struct PropertyRow;

// The control object: what a container creates, sizes, persists and drives. It keeps the stored
// properties of the property table (QuillonPropertyTable.h), which drives its IDispatch, and owns
// the members the loaders share: the live request settings, the cookie jar, the proxy-exclusion
// collection, the page manager and the navigation part; to them it is the page host.
//
// Threads: the container's window thread makes every call. Load jobs ask for the request settings
// on the window thread and keep their copy; the page host's services that another thread may call
// (the request settings, object handles) run under the control's lock or the process-wide one.
// Every put stores its value under the control's lock, so such a copy never sees a text being
// written.
//
// Rules that need the control window or painting call the protected hooks below, which do nothing
// until the window and painting fill them.
//
// Its container sites it (IOleObject::SetClientSite), which brings the fifteen font objects: Font
// and the fourteen document fonts, each watched by a sink of the control (CFontProperty). It
// reports to the container through the events of CQuillonEvents and tells the container's
// property-notify connections of font changes. A sink may release the container's last reference
// while it is called: every firing, and every call through IDispatch, holds a reference on the
// control until it returns.
class CQuillonPro
    : public platform::com::DispatchObject<platform::com::IDispatch,
          platform::com::IPersistStreamInit, platform::com::IOleObject, platform::com::IOleControl,
          platform::com::IProvideClassInfo2, platform::com::ISupportErrorInfo,
          platform::com::IConnectionPointContainer, platform::com::IQtInPlaceObject>,
      public CPageHost {
public:
    using HRESULT = platform::com::HRESULT;
    using VARIANT = platform::com::VARIANT;

    // The extent of a new control in HIMETRIC, both ways.
    static constexpr std::int32_t DefaultExtent = 5080;

    CQuillonPro();
    ~CQuillonPro() override;

    // The property of the row through the row's get type (VT_I4, VT_UI4, VT_I2, VT_BSTR or
    // VT_DISPATCH) into an empty variant.
    HRESULT GetProperty(const PropertyRow& row, VARIANT& value);
    // Puts the value, already of the row's put type (any variant for a colour): clamps, stores,
    // applies the row's rule. DISP_E_TYPEMISMATCH for a colour that is no number, E_NOTIMPL for a
    // read-only row. A font row's put stores a clone of the font (PutFontProperty).
    HRESULT PutProperty(const PropertyRow& row, const VARIANT& value);
    // A font property's put (a clone of the font; null for no font or an object that is none) or
    // putref (the object itself), after every property-notify sink allowed the edit: S_FALSE and
    // no change when one refused.
    HRESULT PutFontProperty(const PropertyRow& row, const VARIANT& value, bool byReference);

    // Calls through IDispatch hold a reference on the control until they return, since a member
    // may fire an event whose sink releases the container's last one.
    HRESULT Invoke(platform::com::DISPID id, platform::com::REFIID riid, platform::com::LCID lcid,
        platform::com::WORD flags, platform::com::DISPPARAMS* params, VARIANT* result,
        platform::com::EXCEPINFO* exception, platform::com::UINT* argError) noexcept override;

    const QuillonProperties& properties() const { return m_props; }
    CQuillonStringCollection& proxyExclusions() { return *m_exclusions; }
    CPageManager& pageManager() { return *m_pageManager; }
    CNavigation& navigation() { return *m_navigation; }
    std::int32_t extentX() const { return m_extentX; }
    std::int32_t extentY() const { return m_extentY; }

    // The font object of a font property: -1 Font, 0 to 13 the document fonts (font classes 0 to
    // 13); null when the property holds none.
    platform::com::IFont* FontObject(int index) const;
    // A font object reported a change of the property with that dispid.
    void OnFontChanged(platform::com::DISPID property);
    // Takes the control's sinks off all fifteen font objects; the control window calls it when it
    // is destroyed.
    void DetachFontSinks();

    // The events. Every caller tests the event's bit of EventEnableMask first, before it builds
    // the arguments; no event is enabled once the control is being destroyed.
    bool eventEnabled(std::uint32_t bit) const;
    CQuillonEvents& events() { return *m_events; }
    platform::com::ConnectionPoint& propertyNotifyPoint() { return *m_notifyPoint; }

    // IOleObject: the client site brings the fonts; the extent is the one persisted.
    HRESULT SetClientSite(platform::com::IOleClientSite* site) noexcept override;
    HRESULT GetClientSite(platform::com::IOleClientSite** site) noexcept override;
    HRESULT Close(platform::com::DWORD saveOption) noexcept override;
    HRESULT SetExtent(platform::com::DWORD aspect, platform::com::SIZEL* size) noexcept override;
    HRESULT GetExtent(platform::com::DWORD aspect, platform::com::SIZEL* size) noexcept override;
    HRESULT GetMiscStatus(
        platform::com::DWORD aspect, platform::com::DWORD* status) noexcept override;
    // The status bits registered with the class.
    static constexpr platform::com::DWORD MiscStatus = platform::com::OLEMISC_SETCLIENTSITEFIRST
        | platform::com::OLEMISC_ACTIVATEWHENVISIBLE | platform::com::OLEMISC_INSIDEOUT
        | platform::com::OLEMISC_CANTLINKINSIDE | platform::com::OLEMISC_RECOMPOSEONRESIZE;

    // IOleControl: nothing to do for either.
    HRESULT OnAmbientPropertyChange(platform::com::DISPID id) noexcept override;
    HRESULT FreezeEvents(platform::com::BOOL freeze) noexcept override;

    // IProvideClassInfo2: the event interface's id; no type information object.
    HRESULT GetClassInfo(platform::com::ITypeInfo** info) noexcept override;
    HRESULT GetGUID(platform::com::DWORD kind, platform::com::GUID* guid) noexcept override;

    // ISupportErrorInfo: no interface sets error information.
    HRESULT InterfaceSupportsErrorInfo(platform::com::REFIID riid) noexcept override;

    // IConnectionPointContainer: the events and the property-notify connections.
    HRESULT EnumConnectionPoints(platform::com::IUnknown** enumerator) noexcept override;
    HRESULT FindConnectionPoint(
        platform::com::REFIID riid, platform::com::IConnectionPoint** point) noexcept override;

    // IPersist, IPersistStreamInit.
    HRESULT GetClassID(platform::com::CLSID* clsid) noexcept override;
    HRESULT IsDirty() noexcept override;
    HRESULT Load(platform::com::IStream* stream) noexcept override;
    HRESULT Save(platform::com::IStream* stream, platform::com::BOOL clearDirty) noexcept override;
    HRESULT GetSizeMax(platform::com::ULONGLONG* size) noexcept override;
    HRESULT InitNew() noexcept override;

    // IQtInPlaceObject: the control window (CQuillonProWindow.cpp).
    HRESULT CreateInPlaceWindow(
        QWidget* parent, const platform::base::Rect& rect) noexcept override;
    HRESULT MoveInPlaceWindow(const platform::base::Rect& rect) noexcept override;
    HRESULT DestroyInPlaceWindow() noexcept override;
    HRESULT GetInPlaceWidget(QWidget** widget) noexcept override;
    HRESULT GetWindowHandle(platform::com::OLE_HANDLE* handle) noexcept override;

    // The control window's timer: its id and period, and one tick (the window runs it; tests too).
    static constexpr unsigned ControlTimerId = 1;
    static constexpr int ControlTimerPeriod = 500;
    void OnTimer(unsigned id);
    // How often the control window's timer handler ran to its end; for tests.
    int GetTicksRun() const { return m_ticksRun; }
    // The longest wait of one round while a closing window waits for the workers.
    static constexpr std::chrono::milliseconds DefaultCloseWaitRound { 250 };
    void SetCloseWaitRound(std::chrono::milliseconds round) { m_closeWaitRound = round; }

    // The control window's input: its private messages, its own mouse and keys, a left click in a
    // window inside it (CQuillonProMessages.cpp, CQuillonProInput.cpp). Window thread.
    void OnPrivateMessage(platform::win::PrivateEvent& event);
    void OnMouse(unsigned message, unsigned flags, int x, int y);
    void OnKeyDown(int key, int shift);
    void OnKeyUp(int key, int shift);
    void OnParentNotify();
    // The status text the bar shows: a link's, a load's, a button's.
    void SetStatusText(const std::string& text) override;
    const std::string& GetStatusText() const { return m_statusText; }
    // What F3 searches for again, and whether case counts; the find dialog sets it, tests too.
    void SetLastFind(const std::string& text, bool matchCase);
    // Puts the text on the clipboard: 0 for an empty text, which copies nothing, else its length.
    static int CopyToClipboard(const std::string& text);

    // The page host's services.
    CHtmlPage* GetPage() override;
    CPageView* GetView() override;
    int GetScrollModeVertical() override { return m_props.ScrollbarStyleVertical; }
    int GetScrollModeHorizontal() override { return m_props.ScrollbarStyleHorizontal; }
    std::string GetDownloadDir() const override { return m_props.DownloadDir; }
    CRequestSettings GetRequestSettings() const override;
    std::shared_ptr<CCookieJar> GetCookieJar() const override { return m_cookieJar; }
    ObjectHandle NewObjectHandle() override;
    CPageSettings GetPageSettings() const override;
    const std::int32_t* GetForceBackground() const override
    {
        return &m_props.PaletteForceBackground;
    }
    bool GetReloadIncludesObjects() const override { return m_props.ReloadIncludesObjects != 0; }
    int GetAnimationControl() const override { return m_props.AnimationControl; }
    void SetAnimationControl(int value) override;
    bool HasPendingPage() const override;
    CHtmlPage* ParseAndNavigate(const std::string& urlText, unsigned flags, ObjectHandle handle,
        const std::string& targetName, const std::string& postText, const std::string& extraHeaders,
        const NavOrigin& origin) override;
    CHtmlPage* LoadPageInto(CPageView& parentView, const std::string& url, bool hidden) override;
    int GetMaxPageLoads() const override { return m_props.MaxPageLoads; }
    bool GetKeepForwardHistory() const override { return m_props.KeepForwardHistory != 0; }
    CObjectManager* GetObjectManager() override;
    int GetMaxSockets() const override { return m_props.MaxSockets; }
    int GetLoadImages() const override { return m_props.LoadImages; }
    int GetImageCacheKB() const override { return m_props.ImageCacheKB; }
    CHtmlPage* GetCurrentPage() override;
    std::uint32_t GetBevelColorDark() const override;
    std::uint32_t GetBevelColorLight() const override;
    int GetImageZoomFactor() override { return m_props.ImageZoomFactor; }
    PaintProperties GetPaintProperties() override;
    // The navigation part showed a page or made one pending: PageURL and PageTitle take its texts.
    void UpdateBarTexts() override;
    platform::com::OLE_HANDLE GetCursorHandle() const override;
    platform::com::IFont* GetControlFont() const override { return FontObject(-1); }
    bool NotifyDoGetImage(std::string& url) override;

    // The container's events for navigation, each fired when enabled.
    void FireBeforeNavigate(NavigateRequest& request) override;
    void FireDoGetImage(std::string& url, bool& cancel) override;
    void FirePageShowing(std::string& url, bool statusPage) override;
    void FireFocusPageChange(std::string& url, ObjectHandle handle) override;
    // The selection controller's state (0 none, 1 and 2 in progress, 3 present) fires
    // TextSelectionChange with the interface's SelectionStates.
    void OnSelectionChanged(ObjectHandle page, int state, int start, int length) override;
    std::shared_ptr<platform::win::Mailbox> GetMailbox() const override;
    HtmlTableSet GetHtmlTables() const override;
    std::shared_ptr<const std::atomic<bool>> GetClosingFlag() const override { return m_closing; }
    QWidget* GetControlWindow() const override;
    platform::base::Rect GetViewRect() override;

protected:
    const platform::com::DispatchTable& dispatchTable() const noexcept override;
    void* dispatchTarget() noexcept override { return this; }

    // What the window and painting do for the puts; nothing until they exist.
    virtual void RequestRepaint() { }
    // Lays the top page out again.
    virtual void RequestRelayout() { }
    // Arranges the URL and title bars and the page window again.
    virtual void ArrangeBars() { }
    virtual void ApplyScrollbarStyles() { }
    virtual void InvalidateTitleBar() { }
    // Makes the font cache again from the font properties.
    virtual void RebuildFonts() { }
    // The one place for a reaction to an option whose put has no rule of its own. Nothing.
    virtual void OptionChanged(platform::com::DISPID /*dispid*/) { }
    // What the window's timer does for the bars: the busy animation of the Stop/Go and animated
    // buttons. Nothing until the buttons exist.
    virtual void AnimateBusyButtons() { }

    // What later parts of the control fill in; each is plainly not available yet.
    // The pop-up menu over a page view at the pointer.
    virtual void OpenContextMenuNotAvailable(CHtmlPage& /*page*/) { }
    // The find dialog.
    virtual void OpenFindDialogNotAvailable() { }
    // A title-bar button's command (407 goes back from the status page to the page it reports on).
    virtual void RunButtonCommandNotAvailable(int /*commandId*/) { }
    // The tool tip of a title-bar button at its left edge, and hiding it.
    virtual void ShowButtonTipNotAvailable(int /*commandId*/, int /*left*/) { }
    virtual void HideToolTipNotAvailable() { }

    // Whether the control window exists; the window sets it (tests too).
    bool hasWindow() const { return m_hasWindow; }
    void setHasWindow(bool has) { m_hasWindow = has; }
    // The last object handle handed out; tests start the counter near its top.
    void setLastObjectHandle(ObjectHandle handle);

private:
    friend class CQuillonProWindow;

    // The control window's life (CQuillonProWindow.cpp).
    void OnCreate();
    void OnWindowDestroy();
    void OnDropFiles(const std::string& path);
    // The page window takes the new client area; the next tick lays the page out again.
    void OnWindowSize();
    // The switch to a page that waits to be shown, and the status page's renewal; also run first by
    // the page-status and object-status messages.
    void CheckPageSwitch();
    // The waiting page's request made again, as a GET for a HEAD, a POST's text cut to
    // MaxPostTextInKey.
    void ReopenRequest(CHtmlPage& page);
    // Waits for the workers of the control's loads in rounds, at most 4 x |SocketTimeout| + 1.
    void WaitForWorkers();
    bool HasRunningWorkers() const;

    // The private messages (CQuillonProMessages.cpp).
    void OnPageStatus(platform::win::PrivateEvent& event);
    void OnPageActivate(platform::win::PrivateEvent& event);
    void OnLinkHover(platform::win::PrivateEvent& event);
    void OnViewMouse(platform::win::PrivateEvent& event);
    void OnObjectStatus(platform::win::PrivateEvent& event);
    void OnStatusTextById(platform::win::PrivateEvent& event);
    void OnLayoutProgress(platform::win::PrivateEvent& event);
    void OnFocusChild(platform::win::PrivateEvent& event);
    void OnFrameLoaded(platform::win::PrivateEvent& event);
    // A frame page whose focus went with its frameset stops being the focus page.
    void KeepFocusPageValid();
    void FireMouse(unsigned message, int button, int shift, int x, int y);
    // The keyboard commands (CQuillonProInput.cpp).
    void RunKeyCommand(int key, int shift);
    void CopySelection();
    void EscapeKey();
    void ScrollFocusView(int key);
    void FindAgain(bool backwards);
    CPageView* FocusView() const;

    // Writes every default but the fonts', with the copies made from them: the page manager's cache
    // limit, the jar's mode, the proxy credentials (the sent-once flag cleared).
    void ApplyDefaults();
    // The value a number put stores: clamped to the row's range; false when the put stores nothing.
    bool NumberToStore(
        const PropertyRow& row, const VARIANT& value, std::int32_t& number, HRESULT& error) const;
    void StoreNumber(const PropertyRow& row, std::int32_t number);
    std::int32_t Number(const PropertyRow& row) const;
    void ApplyRule(const PropertyRow& row, std::int32_t oldNumber);
    void RebuildProxyCredentials();
    void ClearProxySent();
    void ApplyCookiesDir();
    void ApplyCursor();
    // The fonts a client site brings: Font from the ambient font or the default, then the
    // document fonts from the table.
    void MakeFonts(platform::com::IOleClientSite& site);
    CFontProperty& fontOf(const PropertyRow& row) const;
    // Whether every property-notify sink lets the property change.
    bool EditAllowed(platform::com::DISPID dispid);

    platform::com::ModuleLock m_moduleLock;
    QuillonProperties m_props;
    // Guards the properties against the threads that copy the request settings.
    mutable std::mutex m_lock;
    // The proxy credentials and the flag shared with every copy of the settings.
    std::string m_proxyCredentials;
    std::shared_ptr<std::atomic<bool>> m_proxySent;
    std::shared_ptr<CCookieJar> m_cookieJar;
    platform::com::ComPtr<CQuillonStringCollection> m_exclusions;
    std::int32_t m_extentX = DefaultExtent;
    std::int32_t m_extentY = DefaultExtent;
    bool m_dirty = false;
    bool m_hasWindow = false;
    ObjectHandle m_lastHandle = 0; // under ProcessControlLock
    bool m_destroying = false;
    platform::com::ComPtr<platform::com::IOleClientSite> m_site;
    // Font at 0, the document fonts after it.
    static constexpr std::size_t FontCount = 15;
    std::array<std::unique_ptr<CFontProperty>, FontCount> m_fonts;
    platform::com::ComPtr<platform::com::ConnectionPoint> m_notifyPoint;
    std::unique_ptr<CQuillonEvents> m_events;
    // Set once the window begins to close; shared with the pages and jobs of this window's life.
    // Declared before the page manager, which asks for it as it goes.
    std::shared_ptr<std::atomic<bool>> m_closing = std::make_shared<std::atomic<bool>>(false);
    // The navigation part holds pages of the manager: it goes first.
    std::unique_ptr<CPageManager> m_pageManager;
    std::unique_ptr<CNavigation> m_navigation;
    // The control window; null while there is none. It tells the control when it goes.
    CQuillonProWindow* m_window = nullptr;
    std::string m_statusText;
    std::string m_lastFind;
    bool m_lastFindMatchCase = false;
    bool m_inTick = false;
    int m_ticksRun = 0;
    std::chrono::milliseconds m_closeWaitRound = DefaultCloseWaitRound;
};

} // namespace marvik

#pragma once

#include "control/load/host/CPageHost.h"
#include "control/shell/IQuillonPro.h"
#include "control/shell/QuillonProperties.h"
#include "control/shell/chrome/CBusyAnimation.h"
#include "control/shell/chrome/ControlFrame.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/IConnectionPointContainer.h"
#include "platform/com/IOleControl.h"
#include "platform/com/IOleObject.h"
#include "platform/com/IPersistStorage.h"
#include "platform/com/IPersistStreamInit.h"
#include "platform/com/IProvideClassInfo2.h"
#include "platform/com/IQtInPlaceObject.h"
#include "platform/com/ISpecifyPropertyPages.h"
#include "platform/com/ISupportErrorInfo.h"
#include "platform/com/server/ModuleLock.h"

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace platform::com {
class IOleClientSite;
}
namespace platform::win {
class Dc;
class PrivateEvent;
} // namespace platform::win

namespace marvik {

class CCookieJar;
class CFontCache;
class CFontProperty;
class CLoadable;
class CMediaPlayerFactory;
class CNavigation;
class CQuillonEvents;
class CPageManager;
class CPrintJob;
class CQuillonProWindow;
class CQuillonStringCollection;
class CTitleButtons;
class CToolTipWnd;
class IMenuChooser;
struct ControlMenuItem;
struct PersistedProperties;
struct PropertyRow;

// The control object: what a container creates, sizes, persists and drives through IQuillonPro,
// whose member table (QuillonProTable.h) drives its IDispatch. It keeps the stored properties of
// the property table (QuillonPropertyTable.h), which give their members their rules, and owns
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
// while it is called: every firing, every call through IDispatch and every member that can fire an
// event, whichever way it is called (CallScope), holds a reference on the control until it returns.
class CQuillonPro
    : public platform::com::DispatchObject<IQuillonPro, platform::com::IPersistStreamInit,
          platform::com::IOleObject, platform::com::IOleControl, platform::com::IProvideClassInfo2,
          platform::com::ISupportErrorInfo, platform::com::IConnectionPointContainer,
          platform::com::IQtInPlaceObject, platform::com::IPersistStorage,
          platform::com::ISpecifyPropertyPages>,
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
    // Hears every put of a stored property, with the value as given, before it is applied; a
    // property page's order of puts can be followed here. An empty listener stops listening.
    using PutListener = std::function<void(const PropertyRow& row, const VARIANT& value)>;
    void SetPutListener(PutListener listener) { m_putListener = std::move(listener); }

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

    // IPersist, IPersistStreamInit: the persisted stream (PersistedStream.h,
    // CQuillonProPersist.cpp). Load reads the whole stream before it changes anything, and fails
    // whole; Save gathers every value before it writes, and stops at the first failure.
    HRESULT GetClassID(platform::com::CLSID* clsid) noexcept override;
    HRESULT IsDirty() noexcept override;
    HRESULT Load(platform::com::IStream* stream) noexcept override;
    HRESULT Save(platform::com::IStream* stream, platform::com::BOOL clearDirty) noexcept override;
    HRESULT GetSizeMax(platform::com::ULONGLONG* size) noexcept override;
    HRESULT InitNew() noexcept override;

    // IPersistStorage: the same stream, under the name "Contents".
    HRESULT InitNew(platform::com::IStorage* storage) noexcept override;
    HRESULT Load(platform::com::IStorage* storage) noexcept override;
    HRESULT Save(
        platform::com::IStorage* storage, platform::com::BOOL sameAsLoad) noexcept override;
    HRESULT SaveCompleted(platform::com::IStorage* storage) noexcept override;
    HRESULT HandsOffStorage() noexcept override;

    // ISpecifyPropertyPages: the pages of the property table, each once, in order of first
    // appearance: the eight own pages, then the stock colour and font pages.
    HRESULT GetPages(platform::com::CAUUID* pages) noexcept override;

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
    // What F3 searches for again, and whether case counts; the find dialog sets it, tests too.
    void SetLastFind(const std::string& text, bool matchCase);
    const std::string& LastFind() const { return m_lastFind; }
    bool LastFindMatchCase() const { return m_lastFindMatchCase; }

    // The control's dialogs (QuillonProDialogs.cpp). Each needs the control window; without it
    // each returns its result for that case and shows nothing.
    // Open URL, with the URL offered: 1 when a navigation was started, else 0.
    LONG DoShowURLDialog(const std::string& defaultUrl);
    // The open-file chooser, with the name offered: 1 when a navigation was started, else 0.
    LONG DoShowOpenFileDialog(const std::string& defaultFile);
    // The find dialog, starting with the text and choice; on close they become the last find
    // text and choice. The result of its last search (0 without one, or without the window).
    LONG RunFindDialog(const std::string& text, bool matchCase);
    void RunAboutBox();
    // 0 or SaveToFile's code when saved; 1 no such object, 2 not loaded completely, 3 cancelled.
    LONG DoSaveObjectToFile(const std::string& url, const std::string& fileName, bool dialog);
    // 0 shortcut written, 1 writing failed, -1 nothing written.
    LONG DoAddToFavorites(const std::string& url, bool dialog);
    // 1 when the chooser was confirmed, else 0.
    LONG DoShowFavoritesDialog();
    // What the find dialog does to the focus page's view: the search without dialog, whether it
    // has a selection to scroll to, the jumps to the top and bottom (clearing the selection),
    // scrolling to the selection, and the message for a miss.
    int FindInFocusView(const std::string& text, bool matchCase, bool reverse);
    bool FocusViewHasSelection() const;
    void JumpFocusView(bool bottom);
    void ScrollToFindSelection();
    void ReportFindMiss(const std::string& text);
    // Puts the text on the clipboard: 0 for an empty text, which copies nothing, else its length.
    static int CopyToClipboard(const std::string& text);

    // The pop-up menu over a page (CQuillonProMenu.cpp): what shows it and lets the user choose (a
    // Qt menu unless replaced; null puts the Qt menu back), and its items as they stand for the
    // focus view (else the top page's view), with the link and image URLs its commands would use.
    void SetMenuChooser(std::shared_ptr<IMenuChooser> chooser);
    std::vector<ControlMenuItem> BuildContextMenu();
    // The tool tip of the title bar's buttons while the control window exists; else null.
    CToolTipWnd* GetToolTip() const { return m_toolTip.get(); }

    // The page host's services.
    CHtmlPage* GetPage() override;
    CPageView* GetView() override;
    int GetScrollModeVertical() override { return m_props.ScrollbarStyleVertical; }
    int GetScrollModeHorizontal() override { return m_props.ScrollbarStyleHorizontal; }
    std::string GetDownloadDir() const override { return m_props.DownloadDir; }
    void SetAuthenticName(const std::string& name) override;
    void SetAuthenticPassword(const std::string& password) override;
    void SetAuthenticSite(const std::string& site) override;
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
    // Form fields get their windows from the Qt widget factory.
    IFormFieldWindowFactory* GetFieldWindowFactory() override;
    platform::com::IFont* GetControlFont() const override { return FontObject(-1); }
    bool NotifyDoGetImage(std::string& url) override;
    // Videos and background sounds play through the control's one player factory, over Qt
    // Multimedia.
    IMediaPlayerFactory* GetMediaPlayerFactory() override;
    bool IsHyperlinkOnMouseDown() override { return m_props.HyperlinkOnMouseDown != 0; }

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
    // The display rectangle, in the control window's client coordinates; empty without a window.
    platform::base::Rect GetViewRect() override;

    // The control's font cache (CQuillonProPaint.cpp): each copy holds a reference and a use.
    std::shared_ptr<IFontCache> GetFontCache() const override;
    // A new cache when there is none or the one there holds more than MaxCachedFonts fonts.
    void RenewFontCacheIfNeeded() override;
    static constexpr int MaxCachedFonts = 128;
    // A new cache from lfClipPrecision and the fourteen document fonts, measured on the control
    // window's context (the screen's while there is no window); the old one is let go, and pages
    // take the new one when next laid out.
    void CreateFontCache();

    // The status text (a null text is empty) and the title; each repaints its bar.
    void SetStatusText(const std::string& text) override;
    const std::string& GetStatusText() const { return m_statusText; }
    void SetPageTitle(const std::string& title);
    // The frame as it stands for the window's client area now; all empty without a window.
    ControlFrame GetFrame() const;
    // Repaints the control, its buttons and the top page's view, the view at once.
    void RefreshViews();
    // The title bar's Save As File, for the button and SaveToDisk alike: the control's own request
    // for "Quillon://Command/capture" (the top page with its objects and frames written into
    // DownloadDir), then the keyboard focus to the control window.
    void SaveAsFile();

    // The title bar's commands and the ISINDEX search (CQuillonProCommands.cpp): the control
    // window's WM_COMMAND. Each ends with the keyboard focus on the control window.
    void OnCommand(int command);
    // The buttons made or let go of by ButtonMask, placed and enabled; after each tick, navigation
    // and page change (CQuillonProButtons.cpp).
    void UpdateButtons() override;
    // The ButtonMask bits of the buttons whose commands can run now, buttons that do not exist
    // included.
    std::uint32_t ComputeButtonEnabledMask();
    // The busy animation's generator and last movie choice; tests seed it.
    CBusyAnimation& GetBusyAnimation() { return m_busy; }

    // Printing (CQuillonProPrint.cpp): what the print pages read, the Print command (the focus
    // page through the print job, after the print dialog; the number of pages printed) and the page
    // count of the last pagination.
    int GetPrintPageBreakForTables() override;
    int GetPrintPageBreakForImages() override;
    std::string GetPrintHeaderText() override;
    std::string GetPrintFooterText() override;
    int PrintCommand();
    int GetPrintPageCount() const { return m_printPageCount; }

    // IQuillonPro, in the interface's order. The stored properties and fonts go through the
    // property table's rows (QuillonProStored.cpp), the page, navigation and cache members are
    // QuillonProMembers.cpp's, the page and object queries QuillonProQueries.cpp's, the history
    // moves, reload and saving QuillonProHistory.cpp's, the handle members QuillonProHandles.cpp's,
    // the text, selection and find members QuillonProText.cpp's, the scroll positions, sizes and
    // hit tests QuillonProView.cpp's, printing CQuillonProPrint.cpp's, the dialogs
    // QuillonProDialogs.cpp's.
    HRESULT get_hWnd(LONG* pVal) noexcept override;
    HRESULT get_BackColor(OLE_COLOR* pVal) noexcept override;
    HRESULT put_BackColor(OLE_COLOR newVal) noexcept override;
    HRESULT get_Font(IDispatch** ppFont) noexcept override;
    HRESULT put_Font(IDispatch* pFont) noexcept override;
    HRESULT putref_Font(IDispatch* pFont) noexcept override;
    HRESULT get_ForeColor(OLE_COLOR* pVal) noexcept override;
    HRESULT put_ForeColor(OLE_COLOR newVal) noexcept override;
    HRESULT AboutBox() noexcept override;
    HRESULT get_BevelStyleInner(LONG* pVal) noexcept override;
    HRESULT put_BevelStyleInner(LONG newVal) noexcept override;
    HRESULT get_BevelStyleOuter(LONG* pVal) noexcept override;
    HRESULT put_BevelStyleOuter(LONG newVal) noexcept override;
    HRESULT get_BevelWidth(LONG* pVal) noexcept override;
    HRESULT put_BevelWidth(LONG newVal) noexcept override;
    HRESULT get_BevelColorTop(OLE_COLOR* pVal) noexcept override;
    HRESULT put_BevelColorTop(OLE_COLOR newVal) noexcept override;
    HRESULT get_BevelColorDark(OLE_COLOR* pVal) noexcept override;
    HRESULT put_BevelColorDark(OLE_COLOR newVal) noexcept override;
    HRESULT get_BevelColorLight(OLE_COLOR* pVal) noexcept override;
    HRESULT put_BevelColorLight(OLE_COLOR newVal) noexcept override;
    HRESULT get_UrlWindowStyle(LONG* pVal) noexcept override;
    HRESULT put_UrlWindowStyle(LONG newVal) noexcept override;
    HRESULT get_TitleWindowStyle(LONG* pVal) noexcept override;
    HRESULT put_TitleWindowStyle(LONG newVal) noexcept override;
    HRESULT get_PageURL(BSTR* pVal) noexcept override;
    HRESULT put_PageURL(BSTR newVal) noexcept override;
    HRESULT get_PageTitle(BSTR* pVal) noexcept override;
    HRESULT get_AnchorColor(OLE_COLOR* pVal) noexcept override;
    HRESULT put_AnchorColor(OLE_COLOR newVal) noexcept override;
    HRESULT get_HomePage(BSTR* pVal) noexcept override;
    HRESULT put_HomePage(BSTR newVal) noexcept override;
    HRESULT get_DownloadDir(BSTR* pVal) noexcept override;
    HRESULT put_DownloadDir(BSTR newVal) noexcept override;
    HRESULT get_PagesToCache(LONG* pVal) noexcept override;
    HRESULT put_PagesToCache(LONG newVal) noexcept override;
    HRESULT get_IgnoreBaseInFile(LONG* pVal) noexcept override;
    HRESULT put_IgnoreBaseInFile(LONG newVal) noexcept override;
    HRESULT get_MaxSockets(LONG* pVal) noexcept override;
    HRESULT put_MaxSockets(LONG newVal) noexcept override;
    HRESULT get_MaxPageLoads(LONG* pVal) noexcept override;
    HRESULT put_MaxPageLoads(LONG newVal) noexcept override;
    HRESULT get_MarginHorizontal(LONG* pVal) noexcept override;
    HRESULT put_MarginHorizontal(LONG newVal) noexcept override;
    HRESULT get_MarginVertical(LONG* pVal) noexcept override;
    HRESULT put_MarginVertical(LONG newVal) noexcept override;
    HRESULT get_LoadImages(LONG* pVal) noexcept override;
    HRESULT put_LoadImages(LONG newVal) noexcept override;
    HRESULT get_ShowReferer(LONG* pVal) noexcept override;
    HRESULT put_ShowReferer(LONG newVal) noexcept override;
    HRESULT get_AuthenticName(BSTR* pVal) noexcept override;
    HRESULT put_AuthenticName(BSTR newVal) noexcept override;
    HRESULT get_AuthenticPassword(BSTR* pVal) noexcept override;
    HRESULT put_AuthenticPassword(BSTR newVal) noexcept override;
    HRESULT get_FromName(BSTR* pVal) noexcept override;
    HRESULT put_FromName(BSTR newVal) noexcept override;
    HRESULT get_BrowserName(BSTR* pVal) noexcept override;
    HRESULT put_BrowserName(BSTR newVal) noexcept override;
    HRESULT get_ButtonMask(LONG* pVal) noexcept override;
    HRESULT put_ButtonMask(LONG newVal) noexcept override;
    HRESULT get_ProxyServerHTTP(BSTR* pVal) noexcept override;
    HRESULT put_ProxyServerHTTP(BSTR newVal) noexcept override;
    HRESULT get_ProxyPortHTTP(LONG* pVal) noexcept override;
    HRESULT put_ProxyPortHTTP(LONG newVal) noexcept override;
    HRESULT get_ImageCacheKB(LONG* pVal) noexcept override;
    HRESULT put_ImageCacheKB(LONG newVal) noexcept override;
    HRESULT get_FontHeading1(IDispatch** ppFont) noexcept override;
    HRESULT put_FontHeading1(IDispatch* pFont) noexcept override;
    HRESULT putref_FontHeading1(IDispatch* pFont) noexcept override;
    HRESULT get_FontHeading2(IDispatch** ppFont) noexcept override;
    HRESULT put_FontHeading2(IDispatch* pFont) noexcept override;
    HRESULT putref_FontHeading2(IDispatch* pFont) noexcept override;
    HRESULT get_FontHeading3(IDispatch** ppFont) noexcept override;
    HRESULT put_FontHeading3(IDispatch* pFont) noexcept override;
    HRESULT putref_FontHeading3(IDispatch* pFont) noexcept override;
    HRESULT get_FontHeading4(IDispatch** ppFont) noexcept override;
    HRESULT put_FontHeading4(IDispatch* pFont) noexcept override;
    HRESULT putref_FontHeading4(IDispatch* pFont) noexcept override;
    HRESULT get_FontHeading5(IDispatch** ppFont) noexcept override;
    HRESULT put_FontHeading5(IDispatch* pFont) noexcept override;
    HRESULT putref_FontHeading5(IDispatch* pFont) noexcept override;
    HRESULT get_FontHeading6(IDispatch** ppFont) noexcept override;
    HRESULT put_FontHeading6(IDispatch* pFont) noexcept override;
    HRESULT putref_FontHeading6(IDispatch* pFont) noexcept override;
    HRESULT get_FontMenu(IDispatch** ppFont) noexcept override;
    HRESULT put_FontMenu(IDispatch* pFont) noexcept override;
    HRESULT putref_FontMenu(IDispatch* pFont) noexcept override;
    HRESULT get_FontDir(IDispatch** ppFont) noexcept override;
    HRESULT put_FontDir(IDispatch* pFont) noexcept override;
    HRESULT putref_FontDir(IDispatch* pFont) noexcept override;
    HRESULT get_FontBlockQuote(IDispatch** ppFont) noexcept override;
    HRESULT put_FontBlockQuote(IDispatch* pFont) noexcept override;
    HRESULT putref_FontBlockQuote(IDispatch* pFont) noexcept override;
    HRESULT get_FontExample(IDispatch** ppFont) noexcept override;
    HRESULT put_FontExample(IDispatch* pFont) noexcept override;
    HRESULT putref_FontExample(IDispatch* pFont) noexcept override;
    HRESULT get_FontPreformatted(IDispatch** ppFont) noexcept override;
    HRESULT put_FontPreformatted(IDispatch* pFont) noexcept override;
    HRESULT putref_FontPreformatted(IDispatch* pFont) noexcept override;
    HRESULT get_FontListing(IDispatch** ppFont) noexcept override;
    HRESULT put_FontListing(IDispatch* pFont) noexcept override;
    HRESULT putref_FontListing(IDispatch* pFont) noexcept override;
    HRESULT get_FontNormal(IDispatch** ppFont) noexcept override;
    HRESULT put_FontNormal(IDispatch* pFont) noexcept override;
    HRESULT putref_FontNormal(IDispatch* pFont) noexcept override;
    HRESULT get_FontAddress(IDispatch** ppFont) noexcept override;
    HRESULT put_FontAddress(IDispatch* pFont) noexcept override;
    HRESULT putref_FontAddress(IDispatch* pFont) noexcept override;
    HRESULT get_LoadStatus(LONG* pVal) noexcept override;
    HRESULT SaveToDisk(BSTR FileName, LONG* pResult) noexcept override;
    HRESULT Cancel(LONG* pResult) noexcept override;
    HRESULT GetContentSize(BSTR URL, LONG* pSize) noexcept override;
    HRESULT GetContentSizeRead(BSTR URL, LONG* pSize) noexcept override;
    HRESULT GetContentType(BSTR URL, BSTR* pContentType) noexcept override;
    HRESULT GetRedirectedURL(BSTR URL, BSTR* pRedirectedURL) noexcept override;
    HRESULT GetHiddenFlag(BSTR URL, LONG* pHiddenFlag) noexcept override;
    HRESULT SetHiddenFlag(BSTR URL, LONG HiddenFlag) noexcept override;
    HRESULT DismissPage(BSTR URL, LONG* pResult) noexcept override;
    HRESULT GetLinkCount(BSTR URL, LONG* pCount) noexcept override;
    HRESULT GetLinkURL(BSTR URL, LONG Index, BSTR* pLinkURL) noexcept override;
    HRESULT GetContent(BSTR URL, LONG StartOffset, LONG Length, BSTR* pContent) noexcept override;
    HRESULT GetStatus(BSTR URL, LONG* pStatus) noexcept override;
    HRESULT GetTitle(BSTR URL, BSTR* pTitle) noexcept override;
    HRESULT GetText(BSTR URL, LONG StartOffset, LONG Length, BSTR* pText) noexcept override;
    HRESULT LoadPage(BSTR URL, LONG Hidden) noexcept override;
    HRESULT GetTextSize(BSTR URL, LONG* pSize) noexcept override;
    HRESULT GoHome(LONG* pResult) noexcept override;
    HRESULT ShowHistory(LONG* pResult) noexcept override;
    HRESULT ShowStatus(LONG* pResult) noexcept override;
    HRESULT PageBack(LONG* pResult) noexcept override;
    HRESULT PageForth(LONG* pResult) noexcept override;
    HRESULT Reload(LONG* pResult) noexcept override;
    HRESULT ShowDir(LONG* pResult) noexcept override;
    HRESULT ShowOpenFileDialog(BSTR DefaultFile, LONG* pResult) noexcept override;
    HRESULT ShowURLDialog(BSTR DefaultURL, LONG* pResult) noexcept override;
    HRESULT PrintToDC(LONG hDC, LONG lPageNumber, LONG bPreview, LONG* pResult) noexcept override;
    HRESULT Paginate(LONG hDC, LONG lPageLeft, LONG lPageTop, LONG lPageRight, LONG lPageBottom,
        LONG plTotalPages, LONG* pResult) noexcept override;
    HRESULT EndPrint(LONG* pResult) noexcept override;
    HRESULT DoPrint(
        LONG bShowPrinterDialog, LONG fromPage, LONG toPage, LONG* pResult) noexcept override;
    HRESULT get_ShortcutDir(BSTR* pVal) noexcept override;
    HRESULT put_ShortcutDir(BSTR newVal) noexcept override;
    HRESULT GetHTTPHeader(BSTR URL, BSTR* pHeader) noexcept override;
    HRESULT AddToFavorites(BSTR URL, LONG bShowSaveDialog, LONG* pResult) noexcept override;
    HRESULT ShowFavoritesDialog(LONG* pResult) noexcept override;
    HRESULT LoadHeader(BSTR URL, LONG Hidden, LONG* pResult) noexcept override;
    HRESULT PostText(BSTR URL, BSTR TextToPost, LONG Hidden, LONG* pResult) noexcept override;
    HRESULT get_ProxyExclusionsHTTP(IDispatch** ppCollection) noexcept override;
    HRESULT get_ScrollbarStyleVertical(LONG* pVal) noexcept override;
    HRESULT put_ScrollbarStyleVertical(LONG newVal) noexcept override;
    HRESULT get_ScrollbarStyleHorizontal(LONG* pVal) noexcept override;
    HRESULT put_ScrollbarStyleHorizontal(LONG newVal) noexcept override;
    HRESULT get_ScrollPosVertical(LONG* pVal) noexcept override;
    HRESULT put_ScrollPosVertical(LONG newVal) noexcept override;
    HRESULT get_ScrollPosHorizontal(LONG* pVal) noexcept override;
    HRESULT put_ScrollPosHorizontal(LONG newVal) noexcept override;
    HRESULT get_PageWidth(LONG* pVal) noexcept override;
    HRESULT get_PageHeight(LONG* pVal) noexcept override;
    HRESULT get_DisplayLeft(LONG* pVal) noexcept override;
    HRESULT get_DisplayTop(LONG* pVal) noexcept override;
    HRESULT get_DisplayWidth(LONG* pVal) noexcept override;
    HRESULT get_DisplayHeight(LONG* pVal) noexcept override;
    HRESULT get_CachedPages(IDispatch** ppCollection) noexcept override;
    HRESULT get_HistoryPages(IDispatch** ppCollection) noexcept override;
    HRESULT GetEmbeddedObjectURLs(BSTR URL, IDispatch** ppCollection) noexcept override;
    HRESULT GetObjectAtXY(LONG x, LONG y, BSTR* pObjectURL, BSTR* pHyperlinkURL, LONG* plReserved1,
        LONG* pResult) noexcept override;
    HRESULT get_ReloadIncludesObjects(LONG* pVal) noexcept override;
    HRESULT put_ReloadIncludesObjects(LONG newVal) noexcept override;
    HRESULT get_PaletteForceBackground(LONG* pVal) noexcept override;
    HRESULT put_PaletteForceBackground(LONG newVal) noexcept override;
    HRESULT get_KeepForwardHistory(LONG* pVal) noexcept override;
    HRESULT put_KeepForwardHistory(LONG newVal) noexcept override;
    HRESULT get_CookiesDir(BSTR* pVal) noexcept override;
    HRESULT put_CookiesDir(BSTR newVal) noexcept override;
    HRESULT get_CookieControl(LONG* pVal) noexcept override;
    HRESULT put_CookieControl(LONG newVal) noexcept override;
    HRESULT FindString(LONG bShowFindDialog, BSTR StringToFind, LONG MatchCase, LONG Reverse,
        LONG* pResult) noexcept override;
    HRESULT SelectText(LONG StartOffset, LONG Length, LONG* pResult) noexcept override;
    HRESULT SelectAllText(LONG* pResult) noexcept override;
    HRESULT CopySelectedText(LONG* pResult) noexcept override;
    HRESULT ClearTextSelection(LONG* pResult) noexcept override;
    HRESULT ScrollToSelectedText(LONG* pResult) noexcept override;
    HRESULT get_SelectionState(LONG* pVal) noexcept override;
    HRESULT get_SelectionStartOffset(LONG* pVal) noexcept override;
    HRESULT get_SelectionLength(LONG* pVal) noexcept override;
    HRESULT get_ProxyServerUserNameHTTP(BSTR* pVal) noexcept override;
    HRESULT put_ProxyServerUserNameHTTP(BSTR newVal) noexcept override;
    HRESULT get_ProxyServerPasswordHTTP(BSTR* pVal) noexcept override;
    HRESULT put_ProxyServerPasswordHTTP(BSTR newVal) noexcept override;
    HRESULT SaveObjectToFile(
        BSTR ObjectUrl, BSTR FileName, LONG bShowSaveDialog, LONG* pResult) noexcept override;
    HRESULT get_NoFrames(LONG* pVal) noexcept override;
    HRESULT put_NoFrames(LONG newVal) noexcept override;
    HRESULT GetFrameURLs(BSTR URL, IDispatch** ppCollection) noexcept override;
    HRESULT GetSingleObjectHandle(BSTR URL, LONG* pHandle) noexcept override;
    HRESULT GetURLByObjectHandle(LONG hObject, BSTR* pURL) noexcept override;
    HRESULT GetObjecthWnd(BSTR URL, LONG* pHWND) noexcept override;
    HRESULT GethWndByObjectHandle(LONG hObject, LONG* pHWND) noexcept override;
    HRESULT GetFrameObjectHandles(LONG hObject, IDispatch** ppCollection) noexcept override;
    HRESULT get_PageObjectHandle(LONG* pVal) noexcept override;
    HRESULT put_PageObjectHandle(LONG newVal) noexcept override;
    HRESULT get_FocusPageObjectHandle(LONG* pVal) noexcept override;
    HRESULT put_FocusPageObjectHandle(LONG newVal) noexcept override;
    HRESULT Navigate(BSTR URL, LONG NavFlags, LONG nHandle, BSTR TargetName, BSTR TextToPost,
        BSTR ExtraHeaders, LONG* pResult) noexcept override;
    HRESULT get_ButtonEnabledMask(LONG* pVal) noexcept override;
    HRESULT get_MenuControl(LONG* pVal) noexcept override;
    HRESULT put_MenuControl(LONG newVal) noexcept override;
    HRESULT get_AnimationControl(LONG* pVal) noexcept override;
    HRESULT put_AnimationControl(LONG newVal) noexcept override;
    HRESULT get_LayoutControl(LONG* pVal) noexcept override;
    HRESULT put_LayoutControl(LONG newVal) noexcept override;
    HRESULT get_PaletteHandle(LONG* pVal) noexcept override;
    HRESULT put_PaletteHandle(LONG newVal) noexcept override;
    HRESULT get_PrintBackgroundColors(LONG* pVal) noexcept override;
    HRESULT put_PrintBackgroundColors(LONG newVal) noexcept override;
    HRESULT Paginate2(LONG hDC, LONG lPageLeft, LONG lPageTop, LONG lPageRight, LONG lPageBottom,
        LONG* plTotalPages, LONG* pResult) noexcept override;
    HRESULT get_ToolTipStyle(LONG* pVal) noexcept override;
    HRESULT put_ToolTipStyle(LONG newVal) noexcept override;
    HRESULT get_CursorHandle(LONG* pVal) noexcept override;
    HRESULT put_CursorHandle(LONG newVal) noexcept override;
    HRESULT get_PrintPageBreakForImages(LONG* pVal) noexcept override;
    HRESULT put_PrintPageBreakForImages(LONG newVal) noexcept override;
    HRESULT get_PrintPageBreakForTables(LONG* pVal) noexcept override;
    HRESULT put_PrintPageBreakForTables(LONG newVal) noexcept override;
    HRESULT get_TextCopyMode(LONG* pVal) noexcept override;
    HRESULT put_TextCopyMode(LONG newVal) noexcept override;
    HRESULT get_VisitedColor(OLE_COLOR* pVal) noexcept override;
    HRESULT put_VisitedColor(OLE_COLOR newVal) noexcept override;
    HRESULT get_StatusDisplay(LONG* pVal) noexcept override;
    HRESULT put_StatusDisplay(LONG newVal) noexcept override;
    HRESULT get_ActiveColor(OLE_COLOR* pVal) noexcept override;
    HRESULT put_ActiveColor(OLE_COLOR newVal) noexcept override;
    HRESULT get_HoverColor(OLE_COLOR* pVal) noexcept override;
    HRESULT put_HoverColor(OLE_COLOR newVal) noexcept override;
    HRESULT get_AnchorUnderline(LONG* pVal) noexcept override;
    HRESULT put_AnchorUnderline(LONG newVal) noexcept override;
    HRESULT get_SocketTimeout(LONG* pVal) noexcept override;
    HRESULT put_SocketTimeout(LONG newVal) noexcept override;
    HRESULT get_lfClipPrecision(SHORT* pVal) noexcept override;
    HRESULT put_lfClipPrecision(SHORT newVal) noexcept override;
    HRESULT get_MaxPostTextInKey(LONG* pVal) noexcept override;
    HRESULT put_MaxPostTextInKey(LONG newVal) noexcept override;
    HRESULT GetVerticalPosInLayout(
        LONG hObject, LONG OffsetInPureText, LONG* pResult) noexcept override;
    HRESULT GetHorizontalPosInLayout(
        LONG hObject, LONG OffsetInPureText, LONG* pResult) noexcept override;
    HRESULT get_EventEnableMask(LONG* pVal) noexcept override;
    HRESULT put_EventEnableMask(LONG newVal) noexcept override;
    HRESULT GetFormCount(LONG hObject, LONG* pCount) noexcept override;
    HRESULT GetFormString(
        LONG hObject, LONG FormIndex, BSTR SubmitName, BSTR* pFormString) noexcept override;
    HRESULT get_PrintHeader(BSTR* pVal) noexcept override;
    HRESULT put_PrintHeader(BSTR newVal) noexcept override;
    HRESULT get_PrintFooter(BSTR* pVal) noexcept override;
    HRESULT put_PrintFooter(BSTR newVal) noexcept override;
    HRESULT get_ImageZoomFactor(LONG* pVal) noexcept override;
    HRESULT put_ImageZoomFactor(LONG newVal) noexcept override;
    HRESULT get_HyperlinkOnMouseDown(LONG* pVal) noexcept override;
    HRESULT put_HyperlinkOnMouseDown(LONG newVal) noexcept override;
    HRESULT GetLinkTextStart(BSTR URL, LONG Index, LONG* pResult) noexcept override;
    HRESULT GetLinkTextLength(BSTR URL, LONG Index, LONG* pResult) noexcept override;

protected:
    const platform::com::DispatchTable& dispatchTable() const noexcept override;

    // The print job that printing the focus page runs, on the control window.
    virtual std::unique_ptr<CPrintJob> CreatePrintJob(QWidget* owner);

    // What the window and painting do for the puts (CQuillonProPaint.cpp); each does nothing while
    // there is no window. Repaints the whole window, background erased.
    virtual void RequestRepaint();
    // Lays the top page out again, and repaints its view.
    virtual void RequestRelayout();
    // Works the frame out again and moves the top page's view into its display rectangle.
    virtual void ArrangeBars();
    virtual void ApplyScrollbarStyles() { }
    virtual void InvalidateTitleBar();
    // Makes the font cache again from the font properties (CreateFontCache), then repaints.
    virtual void RebuildFonts();
    // The title bar's buttons (CQuillonProButtons.cpp): the title text narrowed to the room the
    // button row leaves, and every button repainted now.
    void LayOutTitleButtons(ControlFrame& frame) const;
    void RedrawTitleButtons();
    // The one place for a reaction to an option whose put has no rule of its own. Nothing.
    virtual void OptionChanged(platform::com::DISPID /*dispid*/) { }
    // What the window's timer does for the bars: the busy animation of the Reload/Stop and movie
    // buttons.
    void AnimateBusyButtons();

    // The frame, the title and the status text, on the window's context; the window's paint runs
    // it (tests too).
    void OnPaint(platform::win::Dc& dc, const platform::base::Rect& update);

    // Whether the control window exists; the window sets it (tests too).
    bool hasWindow() const { return m_hasWindow; }
    void setHasWindow(bool has) { m_hasWindow = has; }
    // The last object handle handed out; tests start the counter near its top.
    void setLastObjectHandle(ObjectHandle handle);

private:
    friend class CQuillonProWindow;

    // Held by each member that can fire an event, for its whole call (CQuillonProEvents.cpp): the
    // control lives to the call's end even when a sink lets the container's last reference go, and
    // the selection changes the call makes are told only at its end, once nothing uses a selection
    // any more (the page views and their selections go with the window the container destroys).
    class CallScope {
    public:
        explicit CallScope(CQuillonPro& control);
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        CQuillonPro& m_control;
        bool m_outermost;
    };

    // The control window's life (CQuillonProWindow.cpp).
    void OnCreate();
    void OnWindowDestroy();
    void OnDropFiles(const std::string& path);
    void PaintBarText(
        platform::win::Dc& dc, const std::string& text, const platform::base::Rect& rect);
    // What the status bar shows: the status text, else the URL of the page waiting to be shown or
    // of the page still loading.
    std::string ShownStatusText();
    // The page window takes the new client area; the next tick lays the page out again.
    void OnWindowSize();
    // The switch to a page that waits to be shown, and the status page's renewal; also run first by
    // the page-status and object-status messages.
    void CheckPageSwitch();
    // The waiting page's request made again, as a GET for a HEAD, a POST's text cut to
    // MaxPostTextInKey.
    void ReopenRequest(CHtmlPage& page);
    // LoadPage, LoadHeader and PostText: the URL with NavContainerAction, the method's flag and
    // NavHiddenLoad when hidden, once a page with a view is shown and PageURL is not empty.
    void LoadThroughPage(BSTR url, unsigned method, LONG hidden, BSTR text);
    // The look-ups of the page and object members. By URL: the page cached under the text (the
    // top page for ""); with objects, a picture or media page gives its object and a text no page
    // has is looked up among the embedded objects. By handle: the page (0: the top page). Null
    // when not found.
    CLoadable* FindPageOrObject(BSTR url);
    CHtmlPage* FindPageByUrl(BSTR url);
    CHtmlPage* FindPageByHandle(LONG handle);
    // Gives the keyboard focus to the control window, when there is one.
    void FocusControlWindow();
    // A new read-only collection of the texts, or of the handles, for a member's result.
    static HRESULT NewPageList(const std::vector<std::string>& texts, IDispatch** list);
    static HRESULT NewHandleList(const std::vector<ObjectHandle>& handles, IDispatch** list);
    // A string result; E_OUTOFMEMORY when the string cannot be made.
    static HRESULT TextResult(const std::string& text, BSTR* out);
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
    // The pop-up menu at the pointer and its commands (CQuillonProMenu.cpp).
    void OpenContextMenu();
    void RunMenuCommand(int command);
    // The tip of a title-bar button below its left edge, and hiding whatever tip is up.
    void ShowButtonTip(int commandId, int left);
    void HideToolTip();
    // The keyboard commands (CQuillonProInput.cpp).
    void RunKeyCommand(int key, int shift);
    // The focus view's selection on the clipboard, formed as TextCopyMode says; its length.
    int CopySelection();
    void EscapeKey();
    bool StatusPageShowsTopPage() const;
    // The commands that do more than one call (CQuillonProCommands.cpp).
    void ReloadOrStop();
    void ToggleHistoryPage();
    void TogglePageInfo();
    void SearchIndex();
    void ScrollFocusView(int key);
    void FindAgain(bool backwards);
    // The find dialog with the last find text and choice.
    void OpenFindDialog();
    // Navigates to the URL text as the dialogs do: no flags, handle, target, post text or headers.
    void NavigateFromDialog(const std::string& url);
    CPageView* FocusView() const;
    // The focus page's view when the page on display has a view (QuillonProView.cpp); else null.
    CPageView* ShownFocusView() const;
    // The rendering area in the window: the display rectangle, narrowed to the page rectangle of
    // the view of the page on display (its client area less the scroll bars shown) when there is
    // one.
    platform::base::Rect DisplayArea();
    // Printing (CQuillonProPrint.cpp), with the print results of the page list. Paginates the
    // page's view for dc into rect (device units) less the header's and footer's bands.
    int PaginatePage(CHtmlPage* page, platform::win::Dc* dc, platform::base::Rect rect);
    // Renders page pageNumber (from 1) of the last pagination into dc.
    int PrintPageTo(CHtmlPage* page, platform::win::Dc* dc, int pageNumber, bool preview);
    // Twice the height of the text in font 12, in dc's device units; 0 for an empty text.
    int PrintBandHeight(platform::win::Dc& dc, const std::string& text);
    int PrintFocusPage(bool prompt, int fromPage, int toPage);

    // The persisted properties as they stand, through the control's own IDispatch; and a stream's,
    // put back the same way (CQuillonProPersist.cpp).
    HRESULT GatherPersisted(PersistedProperties& properties);
    HRESULT ApplyPersisted(const PersistedProperties& properties);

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
    // The site the credentials are for (CRequestSettings::AuthenticSite), under m_lock.
    std::string m_authenticSite;
    std::shared_ptr<CCookieJar> m_cookieJar;
    platform::com::ComPtr<CQuillonStringCollection> m_exclusions;
    std::int32_t m_extentX = DefaultExtent;
    std::int32_t m_extentY = DefaultExtent;
    bool m_dirty = false;
    PutListener m_putListener;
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
    // Asked by the pages as they lay out, so it outlives them; its players keep the media backend
    // until the last of them goes.
    std::unique_ptr<CMediaPlayerFactory> m_mediaPlayers;
    // The navigation part holds pages of the manager: it goes first.
    std::unique_ptr<CPageManager> m_pageManager;
    std::unique_ptr<CNavigation> m_navigation;
    // The font cache; the control holds its first reference and use. Guarded by m_fontLock, since
    // a job may ask for it while the window thread replaces it.
    struct FontCacheRelease {
        void operator()(CFontCache* cache) const;
    };
    std::unique_ptr<CFontCache, FontCacheRelease> m_fontCache;
    mutable std::mutex m_fontLock;
    std::string m_statusText;
    // The frame of the last arrangement or paint.
    ControlFrame m_frame;
    // Printing: the page count of the last pagination (0 from its start), and the header and footer
    // of the page being printed, expanded.
    int m_printPageCount = 0;
    std::string m_printHeader;
    std::string m_printFooter;
    // The control window; null while there is none. It tells the control when it goes.
    CQuillonProWindow* m_window = nullptr;
    // The title bar's buttons while the window exists.
    std::unique_ptr<CTitleButtons> m_buttons;
    // The tool tip, while the window exists.
    std::unique_ptr<CToolTipWnd> m_toolTip;
    std::shared_ptr<IMenuChooser> m_menuChooser;
    // What the menu's commands copy or save: the link and the picture under the pointer when the
    // menu was built.
    std::string m_menuLinkUrl;
    std::string m_menuImageUrl;
    CBusyAnimation m_busy;
    std::string m_lastFind;
    bool m_lastFindMatchCase = false;
    // While a member's call runs: the selection changes it made, in order, to be told at its end.
    struct SelectionChange {
        ObjectHandle page;
        int state;
        int start;
        int length;
    };
    bool m_holdSelectionChanges = false;
    std::vector<SelectionChange> m_heldSelectionChanges;
    bool m_inTick = false;
    int m_ticksRun = 0;
    std::chrono::milliseconds m_closeWaitRound = DefaultCloseWaitRound;
};

} // namespace marvik

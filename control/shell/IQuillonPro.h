/*
 * Declares the calls through which a container or script drives the control: settings as get and
 * put members, and methods for loading, querying, printing, searching, selecting and reaching
 * objects by handle. It holds no state and no code, so a concrete implementing class must define
 * every member. Each one is noexcept and returns an HRESULT, so an implementation has to catch its
 * own exceptions and turn them into a failure code; one that escapes ends the process through
 * std::terminate.
 */
#pragma once

#include "platform/com/IDispatch.h"

namespace marvik {

using platform::com::BSTR;
using platform::com::HRESULT;
using platform::com::IDispatch;
using platform::com::LONG;
using platform::com::OLE_COLOR;
using platform::com::SHORT;

// The control's dual automation interface: every member reachable through the virtual table and,
// by the member table of QuillonProTable.h, through IDispatch. The order of the members is the
// interface's binary layout and never changes; dispids and help stand in the member table.
//
// Conventions: results go through the last pointer argument; texts come in as BSTRs (null is "")
// and go out as new BSTRs the caller frees; fonts travel as their IFontDisp and collections as
// new IDispatch references; object handles are LONGs (0: the top page). A missing page or object
// is reported through the out argument, not the HRESULT.
class IQuillonPro : public IDispatch {
public:
    using Base = IDispatch;
    // A client that obtains the interface by this id calls its members by slot number, with no
    // check by name. The id therefore stands for the exact order and signatures below; by the COM
    // rule a different layout needs a different id, or an existing client would call the wrong
    // slot without any error from QueryInterface.
    static constexpr platform::com::IID iid { 0x6F1D2C84, 0x3A5E, 0x4B7D,
        { 0x9C, 0x21, 0x8E, 0x4F, 0x0A, 0x6B, 0x3D, 0x52 } };

    // In the COM layout IDispatch fills slots 0 to 6, three of them from IUnknown, so this member
    // is slot 7. The window handle travels as a LONG, which works in 64-bit processes too because
    // window handles carry only 32 significant bits; widen it with sign extension.
    virtual HRESULT get_hWnd(LONG* pVal) noexcept = 0;
    // A property that can be read and set takes two neighbouring slots, here 8 and 9. An OLE_COLOR
    // need not be an RGB value: with 0x80 in its high byte it names a system colour by index, and
    // it has to be translated before it is painted with.
    virtual HRESULT get_BackColor(OLE_COLOR* pVal) noexcept = 0;
    virtual HRESULT put_BackColor(OLE_COLOR newVal) noexcept = 0;
    // A font property takes three slots, here 10 to 12, which puts get_ForeColor at 13. Automation
    // tells a plain assignment (put) from an assignment by reference (putref, which Visual Basic
    // uses for Set), and both forms need a member so that either kind of client can set the font.
    // The getter's reference belongs to the caller, who releases it.
    virtual HRESULT get_Font(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_Font(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_Font(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_ForeColor(OLE_COLOR* pVal) noexcept = 0;
    virtual HRESULT put_ForeColor(OLE_COLOR newVal) noexcept = 0;
    // No argument at all, so the HRESULT is the only thing a caller learns from this call.
    virtual HRESULT AboutBox() noexcept = 0;
    // The style travels as a plain LONG, so the signature lets through every 32-bit value,
    // negative ones included. Neither the virtual table nor IDispatch checks the range; that falls
    // to the implementation.
    virtual HRESULT get_BevelStyleInner(LONG* pVal) noexcept = 0;
    virtual HRESULT put_BevelStyleInner(LONG newVal) noexcept = 0;
    virtual HRESULT get_BevelStyleOuter(LONG* pVal) noexcept = 0;
    virtual HRESULT put_BevelStyleOuter(LONG newVal) noexcept = 0;
    virtual HRESULT get_BevelWidth(LONG* pVal) noexcept = 0;
    virtual HRESULT put_BevelWidth(LONG newVal) noexcept = 0;
    virtual HRESULT get_BevelColorTop(OLE_COLOR* pVal) noexcept = 0;
    virtual HRESULT put_BevelColorTop(OLE_COLOR newVal) noexcept = 0;
    virtual HRESULT get_BevelColorDark(OLE_COLOR* pVal) noexcept = 0;
    virtual HRESULT put_BevelColorDark(OLE_COLOR newVal) noexcept = 0;
    virtual HRESULT get_BevelColorLight(OLE_COLOR* pVal) noexcept = 0;
    virtual HRESULT put_BevelColorLight(OLE_COLOR newVal) noexcept = 0;
    virtual HRESULT get_UrlWindowStyle(LONG* pVal) noexcept = 0;
    virtual HRESULT put_UrlWindowStyle(LONG newVal) noexcept = 0;
    virtual HRESULT get_TitleWindowStyle(LONG* pVal) noexcept = 0;
    virtual HRESULT put_TitleWindowStyle(LONG newVal) noexcept = 0;
    // The incoming BSTR stays the caller's, as for every text passed in: an implementation that
    // keeps it has to copy it before returning. The getter's string is the opposite case and
    // passes to the caller.
    virtual HRESULT get_PageURL(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_PageURL(BSTR newVal) noexcept = 0;
    // No put stands beside this one, so a client can read the title but not assign it.
    virtual HRESULT get_PageTitle(BSTR* pVal) noexcept = 0;
    virtual HRESULT get_AnchorColor(OLE_COLOR* pVal) noexcept = 0;
    virtual HRESULT put_AnchorColor(OLE_COLOR newVal) noexcept = 0;
    virtual HRESULT get_HomePage(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_HomePage(BSTR newVal) noexcept = 0;
    virtual HRESULT get_DownloadDir(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_DownloadDir(BSTR newVal) noexcept = 0;
    // Counts and limits are signed here, so zero and negative numbers can arrive as well as large
    // ones and have to be given a meaning or refused by the setter.
    virtual HRESULT get_PagesToCache(LONG* pVal) noexcept = 0;
    virtual HRESULT put_PagesToCache(LONG newVal) noexcept = 0;
    virtual HRESULT get_IgnoreBaseInFile(LONG* pVal) noexcept = 0;
    virtual HRESULT put_IgnoreBaseInFile(LONG newVal) noexcept = 0;
    virtual HRESULT get_MaxSockets(LONG* pVal) noexcept = 0;
    virtual HRESULT put_MaxSockets(LONG newVal) noexcept = 0;
    virtual HRESULT get_MaxPageLoads(LONG* pVal) noexcept = 0;
    virtual HRESULT put_MaxPageLoads(LONG newVal) noexcept = 0;
    virtual HRESULT get_MarginHorizontal(LONG* pVal) noexcept = 0;
    virtual HRESULT put_MarginHorizontal(LONG newVal) noexcept = 0;
    virtual HRESULT get_MarginVertical(LONG* pVal) noexcept = 0;
    virtual HRESULT put_MarginVertical(LONG newVal) noexcept = 0;
    virtual HRESULT get_LoadImages(LONG* pVal) noexcept = 0;
    virtual HRESULT put_LoadImages(LONG newVal) noexcept = 0;
    virtual HRESULT get_ShowReferer(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ShowReferer(LONG newVal) noexcept = 0;
    virtual HRESULT get_AuthenticName(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_AuthenticName(BSTR newVal) noexcept = 0;
    virtual HRESULT get_AuthenticPassword(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_AuthenticPassword(BSTR newVal) noexcept = 0;
    virtual HRESULT get_FromName(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_FromName(BSTR newVal) noexcept = 0;
    virtual HRESULT get_BrowserName(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_BrowserName(BSTR newVal) noexcept = 0;
    // The mask is held in a signed LONG. With bit 31 set it reads as a negative number, so test
    // its bits rather than compare it by size.
    virtual HRESULT get_ButtonMask(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ButtonMask(LONG newVal) noexcept = 0;
    virtual HRESULT get_ProxyServerHTTP(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_ProxyServerHTTP(BSTR newVal) noexcept = 0;
    virtual HRESULT get_ProxyPortHTTP(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ProxyPortHTTP(LONG newVal) noexcept = 0;
    virtual HRESULT get_ImageCacheKB(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ImageCacheKB(LONG newVal) noexcept = 0;
    // The heading fonts and those after them repeat the three-slot pattern of Font. Six headings
    // take 18 slots, so dropping one putref would shift every later member by one.
    virtual HRESULT get_FontHeading1(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontHeading1(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontHeading1(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontHeading2(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontHeading2(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontHeading2(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontHeading3(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontHeading3(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontHeading3(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontHeading4(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontHeading4(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontHeading4(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontHeading5(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontHeading5(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontHeading5(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontHeading6(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontHeading6(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontHeading6(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontMenu(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontMenu(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontMenu(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontDir(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontDir(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontDir(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontBlockQuote(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontBlockQuote(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontBlockQuote(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontExample(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontExample(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontExample(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontPreformatted(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontPreformatted(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontPreformatted(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontListing(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontListing(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontListing(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontNormal(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontNormal(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontNormal(IDispatch* pFont) noexcept = 0;
    virtual HRESULT get_FontAddress(IDispatch** ppFont) noexcept = 0;
    virtual HRESULT put_FontAddress(IDispatch* pFont) noexcept = 0;
    virtual HRESULT putref_FontAddress(IDispatch* pFont) noexcept = 0;
    // Read-only, and it takes no URL, unlike GetStatus further down, which asks about one named
    // page.
    virtual HRESULT get_LoadStatus(LONG* pVal) noexcept = 0;
    // From here many methods carry two answers: the HRESULT for the call itself and pResult for
    // what became of the request. A caller that looks only at the HRESULT misses a failure
    // reported through pResult.
    virtual HRESULT SaveToDisk(BSTR FileName, LONG* pResult) noexcept = 0;
    virtual HRESULT Cancel(LONG* pResult) noexcept = 0;
    virtual HRESULT GetContentSize(BSTR URL, LONG* pSize) noexcept = 0;
    virtual HRESULT GetContentSizeRead(BSTR URL, LONG* pSize) noexcept = 0;
    virtual HRESULT GetContentType(BSTR URL, BSTR* pContentType) noexcept = 0;
    virtual HRESULT GetRedirectedURL(BSTR URL, BSTR* pRedirectedURL) noexcept = 0;
    virtual HRESULT GetHiddenFlag(BSTR URL, LONG* pHiddenFlag) noexcept = 0;
    // Unlike its neighbour DismissPage, this has no out argument, so the conventions above leave
    // it no place to report that the page is missing.
    virtual HRESULT SetHiddenFlag(BSTR URL, LONG HiddenFlag) noexcept = 0;
    virtual HRESULT DismissPage(BSTR URL, LONG* pResult) noexcept = 0;
    virtual HRESULT GetLinkCount(BSTR URL, LONG* pCount) noexcept = 0;
    // URL and Index together pick one link, with GetLinkCount giving the number of links for the
    // same URL. The returned string is a new BSTR for each call, so a loop over the links has one
    // to free on every pass.
    virtual HRESULT GetLinkURL(BSTR URL, LONG Index, BSTR* pLinkURL) noexcept = 0;
    // The stretch is given as a start and a length, not a start and an end. A BSTR carries its own
    // length and may contain null characters, so a caller should take the size from the string's
    // length prefix and not search for a terminator.
    virtual HRESULT GetContent(
        BSTR URL, LONG StartOffset, LONG Length, BSTR* pContent) noexcept = 0;
    virtual HRESULT GetStatus(BSTR URL, LONG* pStatus) noexcept = 0;
    virtual HRESULT GetTitle(BSTR URL, BSTR* pTitle) noexcept = 0;
    virtual HRESULT GetText(BSTR URL, LONG StartOffset, LONG Length, BSTR* pText) noexcept = 0;
    // There is no pResult here, though LoadHeader and PostText have one. A client that needs an
    // answer about the page has to ask with another call, such as GetStatus.
    virtual HRESULT LoadPage(BSTR URL, LONG Hidden) noexcept = 0;
    virtual HRESULT GetTextSize(BSTR URL, LONG* pSize) noexcept = 0;
    virtual HRESULT GoHome(LONG* pResult) noexcept = 0;
    virtual HRESULT ShowHistory(LONG* pResult) noexcept = 0;
    virtual HRESULT ShowStatus(LONG* pResult) noexcept = 0;
    virtual HRESULT PageBack(LONG* pResult) noexcept = 0;
    virtual HRESULT PageForth(LONG* pResult) noexcept = 0;
    virtual HRESULT Reload(LONG* pResult) noexcept = 0;
    virtual HRESULT ShowDir(LONG* pResult) noexcept = 0;
    virtual HRESULT ShowOpenFileDialog(BSTR DefaultFile, LONG* pResult) noexcept = 0;
    virtual HRESULT ShowURLDialog(BSTR DefaultURL, LONG* pResult) noexcept = 0;
    // The device context arrives as a LONG. Such handles also keep to 32 significant bits in a
    // 64-bit process, so the value can be widened back to a handle without loss.
    virtual HRESULT PrintToDC(
        LONG hDC, LONG lPageNumber, LONG bPreview, LONG* pResult) noexcept = 0;
    // plTotalPages is a plain LONG passed by value, so no page count comes back through it.
    // Paginate2 takes a pointer in the same position and can hand the count back.
    virtual HRESULT Paginate(LONG hDC, LONG lPageLeft, LONG lPageTop, LONG lPageRight,
        LONG lPageBottom, LONG plTotalPages, LONG* pResult) noexcept = 0;
    virtual HRESULT EndPrint(LONG* pResult) noexcept = 0;
    // Yes-or-no arguments are LONGs, and a Visual Basic True arrives as -1. Test them against
    // zero; a comparison with 1 would take that True for a no.
    virtual HRESULT DoPrint(
        LONG bShowPrinterDialog, LONG fromPage, LONG toPage, LONG* pResult) noexcept = 0;
    virtual HRESULT get_ShortcutDir(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_ShortcutDir(BSTR newVal) noexcept = 0;
    virtual HRESULT GetHTTPHeader(BSTR URL, BSTR* pHeader) noexcept = 0;
    virtual HRESULT AddToFavorites(BSTR URL, LONG bShowSaveDialog, LONG* pResult) noexcept = 0;
    virtual HRESULT ShowFavoritesDialog(LONG* pResult) noexcept = 0;
    virtual HRESULT LoadHeader(BSTR URL, LONG Hidden, LONG* pResult) noexcept = 0;
    virtual HRESULT PostText(BSTR URL, BSTR TextToPost, LONG Hidden, LONG* pResult) noexcept = 0;
    // Only a getter exists, so a client cannot put another collection in this one's place. The
    // reference it receives is its own to release.
    virtual HRESULT get_ProxyExclusionsHTTP(IDispatch** ppCollection) noexcept = 0;
    virtual HRESULT get_ScrollbarStyleVertical(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ScrollbarStyleVertical(LONG newVal) noexcept = 0;
    virtual HRESULT get_ScrollbarStyleHorizontal(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ScrollbarStyleHorizontal(LONG newVal) noexcept = 0;
    virtual HRESULT get_ScrollPosVertical(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ScrollPosVertical(LONG newVal) noexcept = 0;
    virtual HRESULT get_ScrollPosHorizontal(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ScrollPosHorizontal(LONG newVal) noexcept = 0;
    // These six measurements have no put. Scrolling is set through put_ScrollPosVertical and
    // put_ScrollPosHorizontal above.
    virtual HRESULT get_PageWidth(LONG* pVal) noexcept = 0;
    virtual HRESULT get_PageHeight(LONG* pVal) noexcept = 0;
    virtual HRESULT get_DisplayLeft(LONG* pVal) noexcept = 0;
    virtual HRESULT get_DisplayTop(LONG* pVal) noexcept = 0;
    virtual HRESULT get_DisplayWidth(LONG* pVal) noexcept = 0;
    virtual HRESULT get_DisplayHeight(LONG* pVal) noexcept = 0;
    virtual HRESULT get_CachedPages(IDispatch** ppCollection) noexcept = 0;
    virtual HRESULT get_HistoryPages(IDispatch** ppCollection) noexcept = 0;
    virtual HRESULT GetEmbeddedObjectURLs(BSTR URL, IDispatch** ppCollection) noexcept = 0;
    // Two strings come back from one call, and the caller frees both. They stand before the last
    // argument, so a dispatch caller has to pass them by reference, while pResult can serve as the
    // return value.
    virtual HRESULT GetObjectAtXY(LONG x, LONG y, BSTR* pObjectURL, BSTR* pHyperlinkURL,
        LONG* plReserved1, LONG* pResult) noexcept = 0;
    virtual HRESULT get_ReloadIncludesObjects(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ReloadIncludesObjects(LONG newVal) noexcept = 0;
    virtual HRESULT get_PaletteForceBackground(LONG* pVal) noexcept = 0;
    virtual HRESULT put_PaletteForceBackground(LONG newVal) noexcept = 0;
    virtual HRESULT get_KeepForwardHistory(LONG* pVal) noexcept = 0;
    virtual HRESULT put_KeepForwardHistory(LONG newVal) noexcept = 0;
    virtual HRESULT get_CookiesDir(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_CookiesDir(BSTR newVal) noexcept = 0;
    virtual HRESULT get_CookieControl(LONG* pVal) noexcept = 0;
    virtual HRESULT put_CookieControl(LONG newVal) noexcept = 0;
    // Through IDispatch the arguments arrive in reverse order: Reverse is rgvarg[0], MatchCase is
    // rgvarg[1], StringToFind is rgvarg[2] and bShowFindDialog is rgvarg[3]. Mixing up the two
    // flags would raise no type error, since both are LONGs.
    virtual HRESULT FindString(LONG bShowFindDialog, BSTR StringToFind, LONG MatchCase,
        LONG Reverse, LONG* pResult) noexcept = 0;
    // Takes a start and a length, the same form in which get_SelectionStartOffset and
    // get_SelectionLength report a selection. Five characters from offset 10 are passed as 10 and
    // 5, not as 10 and 14.
    virtual HRESULT SelectText(LONG StartOffset, LONG Length, LONG* pResult) noexcept = 0;
    virtual HRESULT SelectAllText(LONG* pResult) noexcept = 0;
    virtual HRESULT CopySelectedText(LONG* pResult) noexcept = 0;
    virtual HRESULT ClearTextSelection(LONG* pResult) noexcept = 0;
    virtual HRESULT ScrollToSelectedText(LONG* pResult) noexcept = 0;
    virtual HRESULT get_SelectionState(LONG* pVal) noexcept = 0;
    virtual HRESULT get_SelectionStartOffset(LONG* pVal) noexcept = 0;
    virtual HRESULT get_SelectionLength(LONG* pVal) noexcept = 0;
    virtual HRESULT get_ProxyServerUserNameHTTP(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_ProxyServerUserNameHTTP(BSTR newVal) noexcept = 0;
    virtual HRESULT get_ProxyServerPasswordHTTP(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_ProxyServerPasswordHTTP(BSTR newVal) noexcept = 0;
    virtual HRESULT SaveObjectToFile(
        BSTR ObjectUrl, BSTR FileName, LONG bShowSaveDialog, LONG* pResult) noexcept = 0;
    virtual HRESULT get_NoFrames(LONG* pVal) noexcept = 0;
    virtual HRESULT put_NoFrames(LONG newVal) noexcept = 0;
    virtual HRESULT GetFrameURLs(BSTR URL, IDispatch** ppCollection) noexcept = 0;
    // This turns a URL into an object handle and GetURLByObjectHandle goes the other way, linking
    // the members that take a URL with those that take hObject. As handle 0 already means the top
    // page, a caller should not read 0 as an ordinary object's handle.
    virtual HRESULT GetSingleObjectHandle(BSTR URL, LONG* pHandle) noexcept = 0;
    virtual HRESULT GetURLByObjectHandle(LONG hObject, BSTR* pURL) noexcept = 0;
    virtual HRESULT GetObjecthWnd(BSTR URL, LONG* pHWND) noexcept = 0;
    virtual HRESULT GethWndByObjectHandle(LONG hObject, LONG* pHWND) noexcept = 0;
    // Asks by handle what GetFrameURLs asks by URL, and returns a collection the caller releases.
    virtual HRESULT GetFrameObjectHandles(LONG hObject, IDispatch** ppCollection) noexcept = 0;
    virtual HRESULT get_PageObjectHandle(LONG* pVal) noexcept = 0;
    virtual HRESULT put_PageObjectHandle(LONG newVal) noexcept = 0;
    virtual HRESULT get_FocusPageObjectHandle(LONG* pVal) noexcept = 0;
    virtual HRESULT put_FocusPageObjectHandle(LONG newVal) noexcept = 0;
    // Four of the six inputs are texts, and each may be null where a caller has nothing to say,
    // since null counts as an empty string. In a dispatch call URL is rgvarg[5] and ExtraHeaders
    // is rgvarg[0].
    virtual HRESULT Navigate(BSTR URL, LONG NavFlags, LONG nHandle, BSTR TargetName,
        BSTR TextToPost, BSTR ExtraHeaders, LONG* pResult) noexcept = 0;
    // Read-only, unlike get_ButtonMask, which has a put beside it.
    virtual HRESULT get_ButtonEnabledMask(LONG* pVal) noexcept = 0;
    virtual HRESULT get_MenuControl(LONG* pVal) noexcept = 0;
    virtual HRESULT put_MenuControl(LONG newVal) noexcept = 0;
    virtual HRESULT get_AnimationControl(LONG* pVal) noexcept = 0;
    virtual HRESULT put_AnimationControl(LONG newVal) noexcept = 0;
    virtual HRESULT get_LayoutControl(LONG* pVal) noexcept = 0;
    virtual HRESULT put_LayoutControl(LONG newVal) noexcept = 0;
    virtual HRESULT get_PaletteHandle(LONG* pVal) noexcept = 0;
    virtual HRESULT put_PaletteHandle(LONG newVal) noexcept = 0;
    virtual HRESULT get_PrintBackgroundColors(LONG* pVal) noexcept = 0;
    virtual HRESULT put_PrintBackgroundColors(LONG newVal) noexcept = 0;
    // Has its own slot next to Paginate rather than sharing it: the two differ in the type of
    // plTotalPages, and a client compiled against either signature keeps working only while both
    // stay where they are.
    virtual HRESULT Paginate2(LONG hDC, LONG lPageLeft, LONG lPageTop, LONG lPageRight,
        LONG lPageBottom, LONG* plTotalPages, LONG* pResult) noexcept = 0;
    virtual HRESULT get_ToolTipStyle(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ToolTipStyle(LONG newVal) noexcept = 0;
    virtual HRESULT get_CursorHandle(LONG* pVal) noexcept = 0;
    virtual HRESULT put_CursorHandle(LONG newVal) noexcept = 0;
    virtual HRESULT get_PrintPageBreakForImages(LONG* pVal) noexcept = 0;
    virtual HRESULT put_PrintPageBreakForImages(LONG newVal) noexcept = 0;
    virtual HRESULT get_PrintPageBreakForTables(LONG* pVal) noexcept = 0;
    virtual HRESULT put_PrintPageBreakForTables(LONG newVal) noexcept = 0;
    virtual HRESULT get_TextCopyMode(LONG* pVal) noexcept = 0;
    virtual HRESULT put_TextCopyMode(LONG newVal) noexcept = 0;
    virtual HRESULT get_VisitedColor(OLE_COLOR* pVal) noexcept = 0;
    virtual HRESULT put_VisitedColor(OLE_COLOR newVal) noexcept = 0;
    virtual HRESULT get_StatusDisplay(LONG* pVal) noexcept = 0;
    virtual HRESULT put_StatusDisplay(LONG newVal) noexcept = 0;
    virtual HRESULT get_ActiveColor(OLE_COLOR* pVal) noexcept = 0;
    virtual HRESULT put_ActiveColor(OLE_COLOR newVal) noexcept = 0;
    virtual HRESULT get_HoverColor(OLE_COLOR* pVal) noexcept = 0;
    virtual HRESULT put_HoverColor(OLE_COLOR newVal) noexcept = 0;
    virtual HRESULT get_AnchorUnderline(LONG* pVal) noexcept = 0;
    virtual HRESULT put_AnchorUnderline(LONG newVal) noexcept = 0;
    virtual HRESULT get_SocketTimeout(LONG* pVal) noexcept = 0;
    virtual HRESULT put_SocketTimeout(LONG newVal) noexcept = 0;
    // The only property here that is a SHORT, so it travels through IDispatch as VT_I2 and not
    // VT_I4. Its range is -32768 to 32767, and the member table has to give the same type.
    virtual HRESULT get_lfClipPrecision(SHORT* pVal) noexcept = 0;
    virtual HRESULT put_lfClipPrecision(SHORT newVal) noexcept = 0;
    virtual HRESULT get_MaxPostTextInKey(LONG* pVal) noexcept = 0;
    virtual HRESULT put_MaxPostTextInKey(LONG newVal) noexcept = 0;
    // Takes an object handle and one text offset; the vertical and horizontal positions come from
    // two separate calls.
    virtual HRESULT GetVerticalPosInLayout(
        LONG hObject, LONG OffsetInPureText, LONG* pResult) noexcept = 0;
    virtual HRESULT GetHorizontalPosInLayout(
        LONG hObject, LONG OffsetInPureText, LONG* pResult) noexcept = 0;
    virtual HRESULT get_EventEnableMask(LONG* pVal) noexcept = 0;
    virtual HRESULT put_EventEnableMask(LONG newVal) noexcept = 0;
    virtual HRESULT GetFormCount(LONG hObject, LONG* pCount) noexcept = 0;
    // FormIndex picks one of the forms that GetFormCount counts for the same hObject, so the two
    // calls need the same handle. The result is a new BSTR the caller frees.
    virtual HRESULT GetFormString(
        LONG hObject, LONG FormIndex, BSTR SubmitName, BSTR* pFormString) noexcept = 0;
    virtual HRESULT get_PrintHeader(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_PrintHeader(BSTR newVal) noexcept = 0;
    virtual HRESULT get_PrintFooter(BSTR* pVal) noexcept = 0;
    virtual HRESULT put_PrintFooter(BSTR newVal) noexcept = 0;
    virtual HRESULT get_ImageZoomFactor(LONG* pVal) noexcept = 0;
    virtual HRESULT put_ImageZoomFactor(LONG newVal) noexcept = 0;
    // PersistedStream keeps a value of this name apart from the typed records, as a dword at the
    // end of the stream that is read only from a certain version on.
    virtual HRESULT get_HyperlinkOnMouseDown(LONG* pVal) noexcept = 0;
    virtual HRESULT put_HyperlinkOnMouseDown(LONG newVal) noexcept = 0;
    // Names a link by URL and Index as GetLinkURL does, but answers with a number, so there is
    // nothing to free.
    virtual HRESULT GetLinkTextStart(BSTR URL, LONG Index, LONG* pResult) noexcept = 0;
    virtual HRESULT GetLinkTextLength(BSTR URL, LONG Index, LONG* pResult) noexcept = 0;

protected:
    // Protected and not virtual: a client cannot delete through the interface and has to call
    // Release, and no destructor entry joins the virtual table. A public virtual destructor would
    // add to the binary layout.
    ~IQuillonPro() = default;
};

} // namespace marvik

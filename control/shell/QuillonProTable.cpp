/*
 * Describes the control's dual interface for callers that come in through IDispatch. Each entry
 * ties a name, a DISPID and a call kind to a member function of IQuillonPro, with its parameter
 * names and a help text. The list is built once, on the first call of QuillonProTable, and is then
 * shared by reference. The table holds no property values and no limits: an entry names the same
 * virtual function that a direct caller uses, so both kinds of call run the same code. A member
 * added to the interface needs an entry here to be found by name.
 */
#include "control/shell/QuillonProTable.h"

#include "control/shell/IQuillonPro.h"
#include "platform/com/DispatchTable.h"

#include <vector>

namespace marvik {

using namespace platform::com;

namespace {

// In the interface's order: a property's get before its put, its put before its putref.
std::vector<DispatchMember> members()
{
    using I = IQuillonPro;
    // Each braced list names the parameters in declaration order, the output last: GetContent
    // takes URL, StartOffset, Length and pContent, so it has four names. AboutBox has no list. The
    // get, put and putref entries of a property repeat one name and one DISPID and differ in the
    // call kind; only fonts have a putref, and read-only properties such as PageTitle have a get
    // alone. Own DISPIDs run from 1 to 154 without 99. Containers may have stored them, so a
    // number must not be changed or used again. Paginate and Paginate2 share a parameter list but
    // keep separate numbers, 72 and 130.
    return {
        memberEntry<&I::get_hWnd>(
            "hWnd", -515, DISPATCH_PROPERTYGET, { "pVal" }, "Window handle of the control window."),
        memberEntry<&I::get_BackColor>("BackColor", -501, DISPATCH_PROPERTYGET, { "pVal" },
            "Background colour of pages without a colour of their own."),
        memberEntry<&I::put_BackColor>("BackColor", -501, DISPATCH_PROPERTYPUT, { "newVal" },
            "Background colour of pages without a colour of their own."),
        memberEntry<&I::get_Font>(
            "Font", -512, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of the control's bars."),
        memberEntry<&I::put_Font>(
            "Font", -512, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of the control's bars."),
        memberEntry<&I::putref_Font>(
            "Font", -512, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of the control's bars."),
        memberEntry<&I::get_ForeColor>("ForeColor", -513, DISPATCH_PROPERTYGET, { "pVal" },
            "Text colour of pages without a colour of their own."),
        memberEntry<&I::put_ForeColor>("ForeColor", -513, DISPATCH_PROPERTYPUT, { "newVal" },
            "Text colour of pages without a colour of their own."),
        memberEntry<&I::AboutBox>("AboutBox", -552, DISPATCH_METHOD, "Show the About box."),
        memberEntry<&I::get_BevelStyleInner>(
            "BevelStyleInner", 1, DISPATCH_PROPERTYGET, { "pVal" }, "Style of the inner bevel."),
        memberEntry<&I::put_BevelStyleInner>(
            "BevelStyleInner", 1, DISPATCH_PROPERTYPUT, { "newVal" }, "Style of the inner bevel."),
        memberEntry<&I::get_BevelStyleOuter>(
            "BevelStyleOuter", 2, DISPATCH_PROPERTYGET, { "pVal" }, "Style of the outer bevel."),
        memberEntry<&I::put_BevelStyleOuter>(
            "BevelStyleOuter", 2, DISPATCH_PROPERTYPUT, { "newVal" }, "Style of the outer bevel."),
        memberEntry<&I::get_BevelWidth>(
            "BevelWidth", 3, DISPATCH_PROPERTYGET, { "pVal" }, "Width of the bevels in pixels."),
        memberEntry<&I::put_BevelWidth>(
            "BevelWidth", 3, DISPATCH_PROPERTYPUT, { "newVal" }, "Width of the bevels in pixels."),
        memberEntry<&I::get_BevelColorTop>(
            "BevelColorTop", 4, DISPATCH_PROPERTYGET, { "pVal" }, "Colour between the bevels."),
        memberEntry<&I::put_BevelColorTop>(
            "BevelColorTop", 4, DISPATCH_PROPERTYPUT, { "newVal" }, "Colour between the bevels."),
        memberEntry<&I::get_BevelColorDark>(
            "BevelColorDark", 5, DISPATCH_PROPERTYGET, { "pVal" }, "Dark colour of the bevels."),
        memberEntry<&I::put_BevelColorDark>(
            "BevelColorDark", 5, DISPATCH_PROPERTYPUT, { "newVal" }, "Dark colour of the bevels."),
        memberEntry<&I::get_BevelColorLight>(
            "BevelColorLight", 6, DISPATCH_PROPERTYGET, { "pVal" }, "Light colour of the bevels."),
        memberEntry<&I::put_BevelColorLight>("BevelColorLight", 6, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Light colour of the bevels."),
        memberEntry<&I::get_UrlWindowStyle>("UrlWindowStyle", 7, DISPATCH_PROPERTYGET, { "pVal" },
            "Position of the URL and status bar."),
        memberEntry<&I::put_UrlWindowStyle>("UrlWindowStyle", 7, DISPATCH_PROPERTYPUT, { "newVal" },
            "Position of the URL and status bar."),
        memberEntry<&I::get_TitleWindowStyle>("TitleWindowStyle", 8, DISPATCH_PROPERTYGET,
            { "pVal" }, "Position of the title and button bar."),
        memberEntry<&I::put_TitleWindowStyle>("TitleWindowStyle", 8, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Position of the title and button bar."),
        memberEntry<&I::get_PageURL>(
            "PageURL", 9, DISPATCH_PROPERTYGET, { "pVal" }, "URL of the current page."),
        memberEntry<&I::put_PageURL>(
            "PageURL", 9, DISPATCH_PROPERTYPUT, { "newVal" }, "URL of the current page."),
        memberEntry<&I::get_PageTitle>(
            "PageTitle", 10, DISPATCH_PROPERTYGET, { "pVal" }, "Title of the current page."),
        memberEntry<&I::get_AnchorColor>("AnchorColor", 11, DISPATCH_PROPERTYGET, { "pVal" },
            "Colour of hyperlinks not yet visited."),
        memberEntry<&I::put_AnchorColor>("AnchorColor", 11, DISPATCH_PROPERTYPUT, { "newVal" },
            "Colour of hyperlinks not yet visited."),
        memberEntry<&I::get_HomePage>(
            "HomePage", 12, DISPATCH_PROPERTYGET, { "pVal" }, "URL of the home page."),
        memberEntry<&I::put_HomePage>(
            "HomePage", 12, DISPATCH_PROPERTYPUT, { "newVal" }, "URL of the home page."),
        memberEntry<&I::get_DownloadDir>(
            "DownloadDir", 13, DISPATCH_PROPERTYGET, { "pVal" }, "Folder for downloaded files."),
        memberEntry<&I::put_DownloadDir>(
            "DownloadDir", 13, DISPATCH_PROPERTYPUT, { "newVal" }, "Folder for downloaded files."),
        memberEntry<&I::get_PagesToCache>("PagesToCache", 14, DISPATCH_PROPERTYGET, { "pVal" },
            "Number of pages kept in the cache."),
        memberEntry<&I::put_PagesToCache>("PagesToCache", 14, DISPATCH_PROPERTYPUT, { "newVal" },
            "Number of pages kept in the cache."),
        memberEntry<&I::get_IgnoreBaseInFile>("IgnoreBaseInFile", 15, DISPATCH_PROPERTYGET,
            { "pVal" }, "Ignore the BASE tag of pages loaded from files."),
        memberEntry<&I::put_IgnoreBaseInFile>("IgnoreBaseInFile", 15, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Ignore the BASE tag of pages loaded from files."),
        memberEntry<&I::get_MaxSockets>("MaxSockets", 16, DISPATCH_PROPERTYGET, { "pVal" },
            "Largest number of connections open at once."),
        memberEntry<&I::put_MaxSockets>("MaxSockets", 16, DISPATCH_PROPERTYPUT, { "newVal" },
            "Largest number of connections open at once."),
        memberEntry<&I::get_MaxPageLoads>("MaxPageLoads", 17, DISPATCH_PROPERTYGET, { "pVal" },
            "Largest number of page loads at once."),
        memberEntry<&I::put_MaxPageLoads>("MaxPageLoads", 17, DISPATCH_PROPERTYPUT, { "newVal" },
            "Largest number of page loads at once."),
        memberEntry<&I::get_MarginHorizontal>("MarginHorizontal", 18, DISPATCH_PROPERTYGET,
            { "pVal" }, "Left and right page margin in pixels."),
        memberEntry<&I::put_MarginHorizontal>("MarginHorizontal", 18, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Left and right page margin in pixels."),
        memberEntry<&I::get_MarginVertical>("MarginVertical", 19, DISPATCH_PROPERTYGET, { "pVal" },
            "Top and bottom page margin in pixels."),
        memberEntry<&I::put_MarginVertical>("MarginVertical", 19, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Top and bottom page margin in pixels."),
        memberEntry<&I::get_LoadImages>(
            "LoadImages", 20, DISPATCH_PROPERTYGET, { "pVal" }, "Load the pictures of pages."),
        memberEntry<&I::put_LoadImages>(
            "LoadImages", 20, DISPATCH_PROPERTYPUT, { "newVal" }, "Load the pictures of pages."),
        memberEntry<&I::get_ShowReferer>(
            "ShowReferer", 21, DISPATCH_PROPERTYGET, { "pVal" }, "Send the Referer header."),
        memberEntry<&I::put_ShowReferer>(
            "ShowReferer", 21, DISPATCH_PROPERTYPUT, { "newVal" }, "Send the Referer header."),
        memberEntry<&I::get_AuthenticName>("AuthenticName", 22, DISPATCH_PROPERTYGET, { "pVal" },
            "User name for Basic authentication."),
        memberEntry<&I::put_AuthenticName>("AuthenticName", 22, DISPATCH_PROPERTYPUT, { "newVal" },
            "User name for Basic authentication."),
        memberEntry<&I::get_AuthenticPassword>("AuthenticPassword", 23, DISPATCH_PROPERTYGET,
            { "pVal" }, "Password for Basic authentication."),
        memberEntry<&I::put_AuthenticPassword>("AuthenticPassword", 23, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Password for Basic authentication."),
        memberEntry<&I::get_FromName>(
            "FromName", 24, DISPATCH_PROPERTYGET, { "pVal" }, "Text of the From header."),
        memberEntry<&I::put_FromName>(
            "FromName", 24, DISPATCH_PROPERTYPUT, { "newVal" }, "Text of the From header."),
        memberEntry<&I::get_BrowserName>(
            "BrowserName", 25, DISPATCH_PROPERTYGET, { "pVal" }, "Text of the User-Agent header."),
        memberEntry<&I::put_BrowserName>("BrowserName", 25, DISPATCH_PROPERTYPUT, { "newVal" },
            "Text of the User-Agent header."),
        memberEntry<&I::get_ButtonMask>(
            "ButtonMask", 26, DISPATCH_PROPERTYGET, { "pVal" }, "Buttons shown in the title bar."),
        memberEntry<&I::put_ButtonMask>("ButtonMask", 26, DISPATCH_PROPERTYPUT, { "newVal" },
            "Buttons shown in the title bar."),
        memberEntry<&I::get_ProxyServerHTTP>("ProxyServerHTTP", 27, DISPATCH_PROPERTYGET,
            { "pVal" }, "Host name of the HTTP proxy."),
        memberEntry<&I::put_ProxyServerHTTP>("ProxyServerHTTP", 27, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Host name of the HTTP proxy."),
        memberEntry<&I::get_ProxyPortHTTP>(
            "ProxyPortHTTP", 28, DISPATCH_PROPERTYGET, { "pVal" }, "Port of the HTTP proxy."),
        memberEntry<&I::put_ProxyPortHTTP>(
            "ProxyPortHTTP", 28, DISPATCH_PROPERTYPUT, { "newVal" }, "Port of the HTTP proxy."),
        memberEntry<&I::get_ImageCacheKB>("ImageCacheKB", 29, DISPATCH_PROPERTYGET, { "pVal" },
            "Size of the picture cache in kilobytes."),
        memberEntry<&I::put_ImageCacheKB>("ImageCacheKB", 29, DISPATCH_PROPERTYPUT, { "newVal" },
            "Size of the picture cache in kilobytes."),
        memberEntry<&I::get_FontHeading1>(
            "FontHeading1", 30, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of level 1 headings."),
        memberEntry<&I::put_FontHeading1>(
            "FontHeading1", 30, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of level 1 headings."),
        memberEntry<&I::putref_FontHeading1>(
            "FontHeading1", 30, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of level 1 headings."),
        memberEntry<&I::get_FontHeading2>(
            "FontHeading2", 31, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of level 2 headings."),
        memberEntry<&I::put_FontHeading2>(
            "FontHeading2", 31, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of level 2 headings."),
        memberEntry<&I::putref_FontHeading2>(
            "FontHeading2", 31, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of level 2 headings."),
        memberEntry<&I::get_FontHeading3>(
            "FontHeading3", 32, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of level 3 headings."),
        memberEntry<&I::put_FontHeading3>(
            "FontHeading3", 32, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of level 3 headings."),
        memberEntry<&I::putref_FontHeading3>(
            "FontHeading3", 32, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of level 3 headings."),
        memberEntry<&I::get_FontHeading4>(
            "FontHeading4", 33, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of level 4 headings."),
        memberEntry<&I::put_FontHeading4>(
            "FontHeading4", 33, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of level 4 headings."),
        memberEntry<&I::putref_FontHeading4>(
            "FontHeading4", 33, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of level 4 headings."),
        memberEntry<&I::get_FontHeading5>(
            "FontHeading5", 34, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of level 5 headings."),
        memberEntry<&I::put_FontHeading5>(
            "FontHeading5", 34, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of level 5 headings."),
        memberEntry<&I::putref_FontHeading5>(
            "FontHeading5", 34, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of level 5 headings."),
        memberEntry<&I::get_FontHeading6>(
            "FontHeading6", 35, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of level 6 headings."),
        memberEntry<&I::put_FontHeading6>(
            "FontHeading6", 35, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of level 6 headings."),
        memberEntry<&I::putref_FontHeading6>(
            "FontHeading6", 35, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of level 6 headings."),
        memberEntry<&I::get_FontMenu>(
            "FontMenu", 36, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of menu lists."),
        memberEntry<&I::put_FontMenu>(
            "FontMenu", 36, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of menu lists."),
        memberEntry<&I::putref_FontMenu>(
            "FontMenu", 36, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of menu lists."),
        memberEntry<&I::get_FontDir>(
            "FontDir", 37, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of directory lists."),
        memberEntry<&I::put_FontDir>(
            "FontDir", 37, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of directory lists."),
        memberEntry<&I::putref_FontDir>(
            "FontDir", 37, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of directory lists."),
        memberEntry<&I::get_FontBlockQuote>(
            "FontBlockQuote", 38, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of block quotes."),
        memberEntry<&I::put_FontBlockQuote>(
            "FontBlockQuote", 38, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of block quotes."),
        memberEntry<&I::putref_FontBlockQuote>(
            "FontBlockQuote", 38, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of block quotes."),
        memberEntry<&I::get_FontExample>(
            "FontExample", 39, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of examples."),
        memberEntry<&I::put_FontExample>(
            "FontExample", 39, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of examples."),
        memberEntry<&I::putref_FontExample>(
            "FontExample", 39, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of examples."),
        memberEntry<&I::get_FontPreformatted>("FontPreformatted", 40, DISPATCH_PROPERTYGET,
            { "ppFont" }, "Font of preformatted text."),
        memberEntry<&I::put_FontPreformatted>("FontPreformatted", 40, DISPATCH_PROPERTYPUT,
            { "pFont" }, "Font of preformatted text."),
        memberEntry<&I::putref_FontPreformatted>("FontPreformatted", 40, DISPATCH_PROPERTYPUTREF,
            { "pFont" }, "Font of preformatted text."),
        memberEntry<&I::get_FontListing>(
            "FontListing", 41, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of listings."),
        memberEntry<&I::put_FontListing>(
            "FontListing", 41, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of listings."),
        memberEntry<&I::putref_FontListing>(
            "FontListing", 41, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of listings."),
        memberEntry<&I::get_FontNormal>(
            "FontNormal", 42, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of normal text."),
        memberEntry<&I::put_FontNormal>(
            "FontNormal", 42, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of normal text."),
        memberEntry<&I::putref_FontNormal>(
            "FontNormal", 42, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of normal text."),
        memberEntry<&I::get_FontAddress>(
            "FontAddress", 43, DISPATCH_PROPERTYGET, { "ppFont" }, "Font of addresses."),
        memberEntry<&I::put_FontAddress>(
            "FontAddress", 43, DISPATCH_PROPERTYPUT, { "pFont" }, "Font of addresses."),
        memberEntry<&I::putref_FontAddress>(
            "FontAddress", 43, DISPATCH_PROPERTYPUTREF, { "pFont" }, "Font of addresses."),
        memberEntry<&I::get_LoadStatus>("LoadStatus", 44, DISPATCH_PROPERTYGET, { "pVal" },
            "Status code for the current page."),
        memberEntry<&I::SaveToDisk>("SaveToDisk", 45, DISPATCH_METHOD, { "FileName", "pResult" },
            "Save the current page to a file."),
        memberEntry<&I::Cancel>(
            "Cancel", 46, DISPATCH_METHOD, { "pResult" }, "Stop loading the current page."),
        memberEntry<&I::GetContentSize>("GetContentSize", 47, DISPATCH_METHOD, { "URL", "pSize" },
            "Get the content length of a page or object."),
        memberEntry<&I::GetContentSizeRead>("GetContentSizeRead", 48, DISPATCH_METHOD,
            { "URL", "pSize" }, "Get the number of content bytes received so far."),
        memberEntry<&I::GetContentType>("GetContentType", 49, DISPATCH_METHOD,
            { "URL", "pContentType" }, "Get the content type of a page or object."),
        memberEntry<&I::GetRedirectedURL>("GetRedirectedURL", 50, DISPATCH_METHOD,
            { "URL", "pRedirectedURL" },
            "Get the final URL of a page or object after redirection."),
        memberEntry<&I::GetHiddenFlag>("GetHiddenFlag", 51, DISPATCH_METHOD,
            { "URL", "pHiddenFlag" }, "Get whether a page is loaded hidden."),
        memberEntry<&I::SetHiddenFlag>("SetHiddenFlag", 52, DISPATCH_METHOD,
            { "URL", "HiddenFlag" }, "Set whether a page is loaded hidden."),
        memberEntry<&I::DismissPage>("DismissPage", 53, DISPATCH_METHOD, { "URL", "pResult" },
            "Remove a page from the cache."),
        memberEntry<&I::GetLinkCount>("GetLinkCount", 54, DISPATCH_METHOD, { "URL", "pCount" },
            "Get the number of hyperlinks of a page."),
        memberEntry<&I::GetLinkURL>("GetLinkURL", 55, DISPATCH_METHOD,
            { "URL", "Index", "pLinkURL" }, "Get the URL of a hyperlink of a page."),
        memberEntry<&I::GetContent>("GetContent", 56, DISPATCH_METHOD,
            { "URL", "StartOffset", "Length", "pContent" },
            "Get a range of the raw content of a page or object."),
        memberEntry<&I::GetStatus>("GetStatus", 57, DISPATCH_METHOD, { "URL", "pStatus" },
            "Get the status code of a page."),
        memberEntry<&I::GetTitle>(
            "GetTitle", 58, DISPATCH_METHOD, { "URL", "pTitle" }, "Get the title of a page."),
        memberEntry<&I::GetText>("GetText", 59, DISPATCH_METHOD,
            { "URL", "StartOffset", "Length", "pText" },
            "Get a range of pure text (no HTML tags) from the page."),
        memberEntry<&I::LoadPage>(
            "LoadPage", 60, DISPATCH_METHOD, { "URL", "Hidden" }, "Load a page into the cache."),
        memberEntry<&I::GetTextSize>("GetTextSize", 61, DISPATCH_METHOD, { "URL", "pSize" },
            "Get the length of the pure text of a page."),
        memberEntry<&I::GoHome>(
            "GoHome", 62, DISPATCH_METHOD, { "pResult" }, "Navigate to the home page."),
        memberEntry<&I::ShowHistory>(
            "ShowHistory", 63, DISPATCH_METHOD, { "pResult" }, "Show the history page."),
        memberEntry<&I::ShowStatus>("ShowStatus", 64, DISPATCH_METHOD, { "pResult" },
            "Show the status page of the current page."),
        memberEntry<&I::PageBack>(
            "PageBack", 65, DISPATCH_METHOD, { "pResult" }, "Go one page back in the history."),
        memberEntry<&I::PageForth>(
            "PageForth", 66, DISPATCH_METHOD, { "pResult" }, "Go one page forth in the history."),
        memberEntry<&I::Reload>(
            "Reload", 67, DISPATCH_METHOD, { "pResult" }, "Load the current page again."),
        memberEntry<&I::ShowDir>(
            "ShowDir", 68, DISPATCH_METHOD, { "pResult" }, "Show the directory listing page."),
        memberEntry<&I::ShowOpenFileDialog>("ShowOpenFileDialog", 69, DISPATCH_METHOD,
            { "DefaultFile", "pResult" }, "Choose a file to open in a dialog."),
        memberEntry<&I::ShowURLDialog>("ShowURLDialog", 70, DISPATCH_METHOD,
            { "DefaultURL", "pResult" }, "Enter a URL to open in a dialog."),
        memberEntry<&I::PrintToDC>("PrintToDC", 71, DISPATCH_METHOD,
            { "hDC", "lPageNumber", "bPreview", "pResult" },
            "Render one paginated page into a drawing context."),
        memberEntry<&I::Paginate>("Paginate", 72, DISPATCH_METHOD,
            { "hDC", "lPageLeft", "lPageTop", "lPageRight", "lPageBottom", "plTotalPages",
                "pResult" },
            "Paginate the current page for a drawing context."),
        memberEntry<&I::EndPrint>("EndPrint", 73, DISPATCH_METHOD, { "pResult" },
            "Free the state of the last pagination."),
        memberEntry<&I::DoPrint>("DoPrint", 74, DISPATCH_METHOD,
            { "bShowPrinterDialog", "fromPage", "toPage", "pResult" }, "Print the current page."),
        memberEntry<&I::get_ShortcutDir>("ShortcutDir", 75, DISPATCH_PROPERTYGET, { "pVal" },
            "Folder of the Internet shortcut files."),
        memberEntry<&I::put_ShortcutDir>("ShortcutDir", 75, DISPATCH_PROPERTYPUT, { "newVal" },
            "Folder of the Internet shortcut files."),
        memberEntry<&I::GetHTTPHeader>("GetHTTPHeader", 76, DISPATCH_METHOD, { "URL", "pHeader" },
            "Get the HTTP response header of a page or object."),
        memberEntry<&I::AddToFavorites>("AddToFavorites", 77, DISPATCH_METHOD,
            { "URL", "bShowSaveDialog", "pResult" },
            "Save an Internet shortcut of the current page."),
        memberEntry<&I::ShowFavoritesDialog>("ShowFavoritesDialog", 78, DISPATCH_METHOD,
            { "pResult" }, "Choose a favourite in a dialog."),
        memberEntry<&I::LoadHeader>("LoadHeader", 79, DISPATCH_METHOD,
            { "URL", "Hidden", "pResult" }, "Load only the HTTP header of a page."),
        memberEntry<&I::PostText>("PostText", 80, DISPATCH_METHOD,
            { "URL", "TextToPost", "Hidden", "pResult" }, "Post a text to a URL."),
        memberEntry<&I::get_ProxyExclusionsHTTP>("ProxyExclusionsHTTP", 81, DISPATCH_PROPERTYGET,
            { "ppCollection" }, "Host names reached without the proxy."),
        memberEntry<&I::get_ScrollbarStyleVertical>("ScrollbarStyleVertical", 82,
            DISPATCH_PROPERTYGET, { "pVal" }, "When the vertical scroll bar is shown."),
        memberEntry<&I::put_ScrollbarStyleVertical>("ScrollbarStyleVertical", 82,
            DISPATCH_PROPERTYPUT, { "newVal" }, "When the vertical scroll bar is shown."),
        memberEntry<&I::get_ScrollbarStyleHorizontal>("ScrollbarStyleHorizontal", 83,
            DISPATCH_PROPERTYGET, { "pVal" }, "When the horizontal scroll bar is shown."),
        memberEntry<&I::put_ScrollbarStyleHorizontal>("ScrollbarStyleHorizontal", 83,
            DISPATCH_PROPERTYPUT, { "newVal" }, "When the horizontal scroll bar is shown."),
        memberEntry<&I::get_ScrollPosVertical>("ScrollPosVertical", 84, DISPATCH_PROPERTYGET,
            { "pVal" }, "Vertical scroll position in pixels."),
        memberEntry<&I::put_ScrollPosVertical>("ScrollPosVertical", 84, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Vertical scroll position in pixels."),
        memberEntry<&I::get_ScrollPosHorizontal>("ScrollPosHorizontal", 85, DISPATCH_PROPERTYGET,
            { "pVal" }, "Horizontal scroll position in pixels."),
        memberEntry<&I::put_ScrollPosHorizontal>("ScrollPosHorizontal", 85, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Horizontal scroll position in pixels."),
        memberEntry<&I::get_PageWidth>("PageWidth", 86, DISPATCH_PROPERTYGET, { "pVal" },
            "Width of the laid-out page in pixels."),
        memberEntry<&I::get_PageHeight>("PageHeight", 87, DISPATCH_PROPERTYGET, { "pVal" },
            "Height of the laid-out page in pixels."),
        memberEntry<&I::get_DisplayLeft>("DisplayLeft", 88, DISPATCH_PROPERTYGET, { "pVal" },
            "Left edge of the display area in pixels."),
        memberEntry<&I::get_DisplayTop>("DisplayTop", 89, DISPATCH_PROPERTYGET, { "pVal" },
            "Top edge of the display area in pixels."),
        memberEntry<&I::get_DisplayWidth>("DisplayWidth", 90, DISPATCH_PROPERTYGET, { "pVal" },
            "Width of the display area in pixels."),
        memberEntry<&I::get_DisplayHeight>("DisplayHeight", 91, DISPATCH_PROPERTYGET, { "pVal" },
            "Height of the display area in pixels."),
        memberEntry<&I::get_CachedPages>("CachedPages", 92, DISPATCH_PROPERTYGET,
            { "ppCollection" }, "URLs of the cached pages."),
        memberEntry<&I::get_HistoryPages>("HistoryPages", 93, DISPATCH_PROPERTYGET,
            { "ppCollection" }, "URLs of the history, newest first."),
        memberEntry<&I::GetEmbeddedObjectURLs>("GetEmbeddedObjectURLs", 94, DISPATCH_METHOD,
            { "URL", "ppCollection" }, "Get the URLs of the embedded objects of a page."),
        memberEntry<&I::GetObjectAtXY>("GetObjectAtXY", 95, DISPATCH_METHOD,
            { "x", "y", "pObjectURL", "pHyperlinkURL", "plReserved1", "pResult" },
            "Get what lies at a point of the display area."),
        memberEntry<&I::get_ReloadIncludesObjects>("ReloadIncludesObjects", 96,
            DISPATCH_PROPERTYGET, { "pVal" }, "Reload the embedded objects with a page."),
        memberEntry<&I::put_ReloadIncludesObjects>("ReloadIncludesObjects", 96,
            DISPATCH_PROPERTYPUT, { "newVal" }, "Reload the embedded objects with a page."),
        memberEntry<&I::get_PaletteForceBackground>("PaletteForceBackground", 97,
            DISPATCH_PROPERTYGET, { "pVal" }, "Realize the palette as a background palette."),
        memberEntry<&I::put_PaletteForceBackground>("PaletteForceBackground", 97,
            DISPATCH_PROPERTYPUT, { "newVal" }, "Realize the palette as a background palette."),
        memberEntry<&I::get_KeepForwardHistory>("KeepForwardHistory", 98, DISPATCH_PROPERTYGET,
            { "pVal" }, "Keep the forward pages when a new page is visited."),
        memberEntry<&I::put_KeepForwardHistory>("KeepForwardHistory", 98, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Keep the forward pages when a new page is visited."),
        memberEntry<&I::get_CookiesDir>(
            "CookiesDir", 100, DISPATCH_PROPERTYGET, { "pVal" }, "Folder of the cookie file."),
        memberEntry<&I::put_CookiesDir>(
            "CookiesDir", 100, DISPATCH_PROPERTYPUT, { "newVal" }, "Folder of the cookie file."),
        memberEntry<&I::get_CookieControl>(
            "CookieControl", 101, DISPATCH_PROPERTYGET, { "pVal" }, "How cookies are sent."),
        memberEntry<&I::put_CookieControl>(
            "CookieControl", 101, DISPATCH_PROPERTYPUT, { "newVal" }, "How cookies are sent."),
        memberEntry<&I::FindString>("FindString", 102, DISPATCH_METHOD,
            { "bShowFindDialog", "StringToFind", "MatchCase", "Reverse", "pResult" },
            "Find a text in the current page."),
        memberEntry<&I::SelectText>("SelectText", 103, DISPATCH_METHOD,
            { "StartOffset", "Length", "pResult" }, "Select a range of pure text."),
        memberEntry<&I::SelectAllText>("SelectAllText", 104, DISPATCH_METHOD, { "pResult" },
            "Select all text of the current page."),
        memberEntry<&I::CopySelectedText>("CopySelectedText", 105, DISPATCH_METHOD, { "pResult" },
            "Copy the selected text to the clipboard."),
        memberEntry<&I::ClearTextSelection>(
            "ClearTextSelection", 106, DISPATCH_METHOD, { "pResult" }, "Clear the text selection."),
        memberEntry<&I::ScrollToSelectedText>("ScrollToSelectedText", 107, DISPATCH_METHOD,
            { "pResult" }, "Scroll the selected text into view."),
        memberEntry<&I::get_SelectionState>("SelectionState", 108, DISPATCH_PROPERTYGET, { "pVal" },
            "State of the text selection."),
        memberEntry<&I::get_SelectionStartOffset>("SelectionStartOffset", 109, DISPATCH_PROPERTYGET,
            { "pVal" }, "Pure-text offset of the start of the selection."),
        memberEntry<&I::get_SelectionLength>("SelectionLength", 110, DISPATCH_PROPERTYGET,
            { "pVal" }, "Length of the selection in pure text."),
        memberEntry<&I::get_ProxyServerUserNameHTTP>("ProxyServerUserNameHTTP", 111,
            DISPATCH_PROPERTYGET, { "pVal" }, "User name for the HTTP proxy."),
        memberEntry<&I::put_ProxyServerUserNameHTTP>("ProxyServerUserNameHTTP", 111,
            DISPATCH_PROPERTYPUT, { "newVal" }, "User name for the HTTP proxy."),
        memberEntry<&I::get_ProxyServerPasswordHTTP>("ProxyServerPasswordHTTP", 112,
            DISPATCH_PROPERTYGET, { "pVal" }, "Password for the HTTP proxy."),
        memberEntry<&I::put_ProxyServerPasswordHTTP>("ProxyServerPasswordHTTP", 112,
            DISPATCH_PROPERTYPUT, { "newVal" }, "Password for the HTTP proxy."),
        memberEntry<&I::SaveObjectToFile>("SaveObjectToFile", 113, DISPATCH_METHOD,
            { "ObjectUrl", "FileName", "bShowSaveDialog", "pResult" },
            "Save a loaded page or object to a file."),
        memberEntry<&I::get_NoFrames>("NoFrames", 114, DISPATCH_PROPERTYGET, { "pVal" },
            "Show the NOFRAMES content instead of frames."),
        memberEntry<&I::put_NoFrames>("NoFrames", 114, DISPATCH_PROPERTYPUT, { "newVal" },
            "Show the NOFRAMES content instead of frames."),
        memberEntry<&I::GetFrameURLs>("GetFrameURLs", 115, DISPATCH_METHOD,
            { "URL", "ppCollection" }, "Get the frame URLs of a frameset page."),
        memberEntry<&I::GetSingleObjectHandle>("GetSingleObjectHandle", 116, DISPATCH_METHOD,
            { "URL", "pHandle" }, "Get the handle of a page or object."),
        memberEntry<&I::GetURLByObjectHandle>("GetURLByObjectHandle", 117, DISPATCH_METHOD,
            { "hObject", "pURL" }, "Get the URL of a page or object by its handle."),
        memberEntry<&I::GetObjecthWnd>("GetObjecthWnd", 118, DISPATCH_METHOD, { "URL", "pHWND" },
            "Get the view window handle of a page."),
        memberEntry<&I::GethWndByObjectHandle>("GethWndByObjectHandle", 119, DISPATCH_METHOD,
            { "hObject", "pHWND" }, "Get the view window handle of a page by its handle."),
        memberEntry<&I::GetFrameObjectHandles>("GetFrameObjectHandles", 120, DISPATCH_METHOD,
            { "hObject", "ppCollection" },
            "Get the handles of the frame pages of a frameset page."),
        memberEntry<&I::get_PageObjectHandle>("PageObjectHandle", 121, DISPATCH_PROPERTYGET,
            { "pVal" }, "Handle of the current page."),
        memberEntry<&I::put_PageObjectHandle>("PageObjectHandle", 121, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Handle of the current page."),
        memberEntry<&I::get_FocusPageObjectHandle>("FocusPageObjectHandle", 122,
            DISPATCH_PROPERTYGET, { "pVal" }, "Handle of the page that has the focus."),
        memberEntry<&I::put_FocusPageObjectHandle>("FocusPageObjectHandle", 122,
            DISPATCH_PROPERTYPUT, { "newVal" }, "Handle of the page that has the focus."),
        memberEntry<&I::Navigate>("Navigate", 123, DISPATCH_METHOD,
            { "URL", "NavFlags", "nHandle", "TargetName", "TextToPost", "ExtraHeaders", "pResult" },
            "Navigate to a new URL."),
        memberEntry<&I::get_ButtonEnabledMask>("ButtonEnabledMask", 124, DISPATCH_PROPERTYGET,
            { "pVal" }, "Title-bar buttons enabled now."),
        memberEntry<&I::get_MenuControl>("MenuControl", 125, DISPATCH_PROPERTYGET, { "pVal" },
            "Whether the pop-up menu is offered."),
        memberEntry<&I::put_MenuControl>("MenuControl", 125, DISPATCH_PROPERTYPUT, { "newVal" },
            "Whether the pop-up menu is offered."),
        memberEntry<&I::get_AnimationControl>("AnimationControl", 126, DISPATCH_PROPERTYGET,
            { "pVal" }, "How animated pictures play."),
        memberEntry<&I::put_AnimationControl>("AnimationControl", 126, DISPATCH_PROPERTYPUT,
            { "newVal" }, "How animated pictures play."),
        memberEntry<&I::get_LayoutControl>(
            "LayoutControl", 127, DISPATCH_PROPERTYGET, { "pVal" }, "Whether pages are laid out."),
        memberEntry<&I::put_LayoutControl>("LayoutControl", 127, DISPATCH_PROPERTYPUT, { "newVal" },
            "Whether pages are laid out."),
        memberEntry<&I::get_PaletteHandle>(
            "PaletteHandle", 128, DISPATCH_PROPERTYGET, { "pVal" }, "Palette used for painting."),
        memberEntry<&I::put_PaletteHandle>(
            "PaletteHandle", 128, DISPATCH_PROPERTYPUT, { "newVal" }, "Palette used for painting."),
        memberEntry<&I::get_PrintBackgroundColors>("PrintBackgroundColors", 129,
            DISPATCH_PROPERTYGET, { "pVal" }, "Which background colours are printed."),
        memberEntry<&I::put_PrintBackgroundColors>("PrintBackgroundColors", 129,
            DISPATCH_PROPERTYPUT, { "newVal" }, "Which background colours are printed."),
        memberEntry<&I::Paginate2>("Paginate2", 130, DISPATCH_METHOD,
            { "hDC", "lPageLeft", "lPageTop", "lPageRight", "lPageBottom", "plTotalPages",
                "pResult" },
            "Paginate the current page and return the page count."),
        memberEntry<&I::get_ToolTipStyle>(
            "ToolTipStyle", 131, DISPATCH_PROPERTYGET, { "pVal" }, "Which tool tips are shown."),
        memberEntry<&I::put_ToolTipStyle>(
            "ToolTipStyle", 131, DISPATCH_PROPERTYPUT, { "newVal" }, "Which tool tips are shown."),
        memberEntry<&I::get_CursorHandle>(
            "CursorHandle", 132, DISPATCH_PROPERTYGET, { "pVal" }, "Cursor shown over the page."),
        memberEntry<&I::put_CursorHandle>(
            "CursorHandle", 132, DISPATCH_PROPERTYPUT, { "newVal" }, "Cursor shown over the page."),
        memberEntry<&I::get_PrintPageBreakForImages>("PrintPageBreakForImages", 133,
            DISPATCH_PROPERTYGET, { "pVal" },
            "Percentage of a page a picture may be moved down by."),
        memberEntry<&I::put_PrintPageBreakForImages>("PrintPageBreakForImages", 133,
            DISPATCH_PROPERTYPUT, { "newVal" },
            "Percentage of a page a picture may be moved down by."),
        memberEntry<&I::get_PrintPageBreakForTables>("PrintPageBreakForTables", 134,
            DISPATCH_PROPERTYGET, { "pVal" }, "Percentage of a page a table may be moved down by."),
        memberEntry<&I::put_PrintPageBreakForTables>("PrintPageBreakForTables", 134,
            DISPATCH_PROPERTYPUT, { "newVal" },
            "Percentage of a page a table may be moved down by."),
        memberEntry<&I::get_TextCopyMode>(
            "TextCopyMode", 135, DISPATCH_PROPERTYGET, { "pVal" }, "Form of copied text."),
        memberEntry<&I::put_TextCopyMode>(
            "TextCopyMode", 135, DISPATCH_PROPERTYPUT, { "newVal" }, "Form of copied text."),
        memberEntry<&I::get_VisitedColor>(
            "VisitedColor", 136, DISPATCH_PROPERTYGET, { "pVal" }, "Colour of visited hyperlinks."),
        memberEntry<&I::put_VisitedColor>("VisitedColor", 136, DISPATCH_PROPERTYPUT, { "newVal" },
            "Colour of visited hyperlinks."),
        memberEntry<&I::get_StatusDisplay>("StatusDisplay", 137, DISPATCH_PROPERTYGET, { "pVal" },
            "Where load failures are shown."),
        memberEntry<&I::put_StatusDisplay>("StatusDisplay", 137, DISPATCH_PROPERTYPUT, { "newVal" },
            "Where load failures are shown."),
        memberEntry<&I::get_ActiveColor>("ActiveColor", 138, DISPATCH_PROPERTYGET, { "pVal" },
            "Colour of a hyperlink while pressed."),
        memberEntry<&I::put_ActiveColor>("ActiveColor", 138, DISPATCH_PROPERTYPUT, { "newVal" },
            "Colour of a hyperlink while pressed."),
        memberEntry<&I::get_HoverColor>("HoverColor", 139, DISPATCH_PROPERTYGET, { "pVal" },
            "Colour of a hyperlink under the pointer."),
        memberEntry<&I::put_HoverColor>("HoverColor", 139, DISPATCH_PROPERTYPUT, { "newVal" },
            "Colour of a hyperlink under the pointer."),
        memberEntry<&I::get_AnchorUnderline>("AnchorUnderline", 140, DISPATCH_PROPERTYGET,
            { "pVal" }, "When hyperlinks are underlined."),
        memberEntry<&I::put_AnchorUnderline>("AnchorUnderline", 140, DISPATCH_PROPERTYPUT,
            { "newVal" }, "When hyperlinks are underlined."),
        memberEntry<&I::get_SocketTimeout>("SocketTimeout", 141, DISPATCH_PROPERTYGET, { "pVal" },
            "Connection timeout in seconds."),
        memberEntry<&I::put_SocketTimeout>("SocketTimeout", 141, DISPATCH_PROPERTYPUT, { "newVal" },
            "Connection timeout in seconds."),
        memberEntry<&I::get_lfClipPrecision>("lfClipPrecision", 142, DISPATCH_PROPERTYGET,
            { "pVal" }, "Clipping precision of the fonts."),
        memberEntry<&I::put_lfClipPrecision>("lfClipPrecision", 142, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Clipping precision of the fonts."),
        memberEntry<&I::get_MaxPostTextInKey>("MaxPostTextInKey", 143, DISPATCH_PROPERTYGET,
            { "pVal" }, "Characters of posted text kept in a page's cache key."),
        memberEntry<&I::put_MaxPostTextInKey>("MaxPostTextInKey", 143, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Characters of posted text kept in a page's cache key."),
        memberEntry<&I::GetVerticalPosInLayout>("GetVerticalPosInLayout", 144, DISPATCH_METHOD,
            { "hObject", "OffsetInPureText", "pResult" },
            "Get the vertical layout position of a pure-text offset."),
        memberEntry<&I::GetHorizontalPosInLayout>("GetHorizontalPosInLayout", 145, DISPATCH_METHOD,
            { "hObject", "OffsetInPureText", "pResult" },
            "Get the horizontal layout position of a pure-text offset."),
        memberEntry<&I::get_EventEnableMask>(
            "EventEnableMask", 146, DISPATCH_PROPERTYGET, { "pVal" }, "Events that are fired."),
        memberEntry<&I::put_EventEnableMask>(
            "EventEnableMask", 146, DISPATCH_PROPERTYPUT, { "newVal" }, "Events that are fired."),
        memberEntry<&I::GetFormCount>("GetFormCount", 147, DISPATCH_METHOD, { "hObject", "pCount" },
            "Get the number of forms of a page."),
        memberEntry<&I::GetFormString>("GetFormString", 148, DISPATCH_METHOD,
            { "hObject", "FormIndex", "SubmitName", "pFormString" },
            "Get the text that submitting a form would send."),
        memberEntry<&I::get_PrintHeader>(
            "PrintHeader", 149, DISPATCH_PROPERTYGET, { "pVal" }, "Header printed on each page."),
        memberEntry<&I::put_PrintHeader>(
            "PrintHeader", 149, DISPATCH_PROPERTYPUT, { "newVal" }, "Header printed on each page."),
        memberEntry<&I::get_PrintFooter>(
            "PrintFooter", 150, DISPATCH_PROPERTYGET, { "pVal" }, "Footer printed on each page."),
        memberEntry<&I::put_PrintFooter>(
            "PrintFooter", 150, DISPATCH_PROPERTYPUT, { "newVal" }, "Footer printed on each page."),
        memberEntry<&I::get_ImageZoomFactor>("ImageZoomFactor", 151, DISPATCH_PROPERTYGET,
            { "pVal" }, "Zoom of pictures in percent."),
        memberEntry<&I::put_ImageZoomFactor>("ImageZoomFactor", 151, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Zoom of pictures in percent."),
        memberEntry<&I::get_HyperlinkOnMouseDown>("HyperlinkOnMouseDown", 152, DISPATCH_PROPERTYGET,
            { "pVal" }, "Follow hyperlinks when the button goes down."),
        memberEntry<&I::put_HyperlinkOnMouseDown>("HyperlinkOnMouseDown", 152, DISPATCH_PROPERTYPUT,
            { "newVal" }, "Follow hyperlinks when the button goes down."),
        memberEntry<&I::GetLinkTextStart>("GetLinkTextStart", 153, DISPATCH_METHOD,
            { "URL", "Index", "pResult" }, "Get the pure-text offset of a hyperlink."),
        memberEntry<&I::GetLinkTextLength>("GetLinkTextLength", 154, DISPATCH_METHOD,
            { "URL", "Index", "pResult" }, "Get the pure-text length of a hyperlink."),
    };
}

} // namespace

// Gives each caller the same table, by reference and for reading only, so several controls in one
// process can use it without copies. It stays valid until the static objects are destroyed at the
// end of the process. A stored property's DISPID is written twice, in its entry above and in its
// accessor: MaxSockets has 16 in both. The compiler does not compare them, so the two must be
// changed together.
const DispatchTable& QuillonProTable()
{
    // A local static is built when control first gets here, not at program start, so the table
    // does not depend on the order in which other static objects are set up. Since C++11 the
    // language also makes a second thread wait until the first has finished building it. The
    // member list is a temporary made for this one call, so later calls do not build the long
    // vector again. The interface id comes from IQuillonPro itself and is not repeated as a
    // literal.
    static const DispatchTable table(
        "IQuillonPro", IQuillonPro::iid, members(), "Quillon Pro 3.1 Interface (Norvan)");
    // Returning a reference to this local is valid because it is static: it outlives the call.
    return table;
}

} // namespace marvik

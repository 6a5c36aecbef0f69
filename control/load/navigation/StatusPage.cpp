/*
 * Describes the manager's top page in a generated HTML page with a form. MakeStatusPage builds the
 * HTML from the status text, the buttons and the response head, has the manager load it, then
 * copies the top page's status and URLs onto the result and appends the top page's content.
 * StatusPageText turns a load status into words and leaves failures to FailureText. ByteCount
 * decides in several places whether there is content to count, view, save or show, so those places
 * agree.
 */
#include "control/load/navigation/StatusPage.h"

#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/navigation/HtmlEscape.h"
#include "control/load/navigation/PageSaving.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/FailureReasonText.h"
#include "control/url/StringHelpers.h"

namespace marvik {
namespace {

constexpr const char* StatusPageUrl = "Quillon://Internal/StatusPage";

// The fragments of the status page's form, as the control has always written them.
constexpr const char* ConcealedPage = "<B>[CONCEALED PAGE]</B>";
constexpr const char* SubmitLogin
    = "<INPUT TYPE=SUBMIT VALUE=\" Submit Name/Password \" NAME=\"authenticate\"> ";
constexpr const char* DismissButton
    = "<INPUT TYPE=SUBMIT VALUE=\" Dismiss Page \" NAME=\"dismiss\"> ";
constexpr const char* NameField = "<BR>Name:<BR><INPUT TYPE=TEXT NAME=username VALUE=\"";
constexpr const char* NameEnd = "\"><BR>";
constexpr const char* PasswordField = "Password:<BR><INPUT TYPE=PASSWORD NAME=password VALUE=\"";
constexpr const char* ValueEnd = "\">";
constexpr const char* ViewButton = "<INPUT TYPE=SUBMIT VALUE=\" View Page \" NAME=\"return\"> ";
constexpr const char* SaveFileAs = "<BR><INPUT TYPE=SUBMIT VALUE=\"Save File As:\" NAME=\"save\"> "
                                   "<INPUT TYPE=TEXT NAME=savename VALUE=\"";
constexpr const char* SavePageAs = "<BR><INPUT TYPE=SUBMIT VALUE=\"Save Page As:\" NAME=\"save\"> "
                                   "<INPUT TYPE=TEXT NAME=savename VALUE=\"";
// Starts by closing the VALUE that SavePageAs or SaveFileAs left open, so it can follow only a
// save name.
constexpr const char* SaveTextAs
    = "\"><BR><INPUT TYPE=SUBMIT VALUE=\"Save Text  As:\" NAME=\"savetext\"> "
      "<INPUT TYPE=TEXT NAME=savetextname VALUE=\"";
constexpr const char* TryAgain
    = " <INPUT TYPE=SUBMIT VALUE=\" Try Again \" NAME=\"dismissandreload\"> ";
constexpr const char* UrlField = "<INPUT TYPE=HIDDEN NAME=\"url\" VALUE=\"";
constexpr const char* FormEnd = "\"><HR></FORM>";

// The byte count the page shows: its content's, none for a picture URL.
std::uint64_t ByteCount(const CHtmlPage& page)
{
    return page.GetUrl().IsImageUrl() ? 0 : page.GetBytesLoaded();
}

// Goes from the most specific cause to the least: the page's own reason, an unsupported scheme, a
// login status, then a plain failure naming the host for http or the path for a file.
std::string FailureText(const CHtmlPage& page)
{
    if (std::string reason = FailureReasonText(page); !reason.empty())
        return reason;
    const CUrl url = page.GetUrl();
    const bool http = url.scheme == "http";
    if (!http && url.scheme != "file")
        return UnsupportedScheme(url);
    const int status = page.GetHttpStatus();
    // Tested before the http fallback, or a server that answered with 401 would be reported as one
    // that could not be reached.
    if (status == 401)
        return "Basic Authentication (login) required";
    if (status == 407)
        return "Proxy Authentication (login) required";
    if (http)
        return "Failed - could not connect to \"" + url.host + "\"";
    return "Failed - could not open \"" + url.path + "\"";
}

bool IsHtml(const CHtmlPage& page)
{
    const CUrl url = page.GetUrl();
    // The type or the path is enough: a page sent as text/plain whose path ends in ".html" still
    // counts. Both endings are tested because ".html" does not end in ".htm".
    return EqualsNoCase(page.GetContentType(), "text/html") || EndsWithNoCase(url.path, ".htm")
        || EndsWithNoCase(url.path, ".html");
}

// The buttons of the form for a page in status 0, 5 or 6.
std::string Buttons(const CHtmlPage& page, CPageHost& control, const std::string& directory)
{
    // A login request replaces the usual set: name and password fields with submit and dismiss,
    // and no view, save or retry. A 407 takes the ordinary buttons below.
    if (page.GetHttpStatus() == 401) {
        const CRequestSettings settings = control.GetRequestSettings();
        return std::string(SubmitLogin) + DismissButton + NameField
            + EscapeHtmlAttribute(settings.AuthenticName) + NameEnd + PasswordField
            + EscapeHtmlAttribute(settings.AuthenticPassword) + ValueEnd;
    }
    // A picture URL has a ByteCount of 0, so it counts as not loaded here and gets neither View
    // nor Save.
    const bool loaded = ByteCount(page) > 0;
    const bool unsupported = CHttpResponse::IsUnsupportedType(page.GetContentType());
    std::string buttons;
    if (loaded && !unsupported)
        buttons += ViewButton;
    buttons += DismissButton;
    if (!loaded) {
        const int status = page.GetLoadStatus();
        // Retry is for a load that failed or was cancelled; a page that is ready but has no bytes
        // gets Dismiss alone.
        if (status == PageLoadFailed || status == PageLoadCanceled)
            buttons += TryAgain;
        return buttons;
    }
    const std::string url = page.GetUrl().GetUrlString(false, true, true);
    const std::string download = control.GetDownloadDir();
    // Each save fragment ends inside an open VALUE quote, which the escaped default name then
    // fills.
    buttons += unsupported ? SaveFileAs : SavePageAs;
    buttons += EscapeHtmlAttribute(DefaultSaveName(url, "", download, directory));
    if (IsHtml(page))
        buttons
            += SaveTextAs + EscapeHtmlAttribute(DefaultSaveName(url, ".txt", download, directory));
    // Closes whichever name field came last, the page's or the text's.
    return buttons + ValueEnd;
}

} // namespace

std::string StatusPageText(const CHtmlPage& page)
{
    const std::uint64_t bytes = ByteCount(page);
    // Empty at zero bytes, so the text is plain "Ready."; with 120 bytes it is "Ready (120
    // bytes).".
    const std::string size = bytes > 0 ? " (" + std::to_string(bytes) + " bytes)" : "";
    const CUrl url = page.GetUrl();
    std::string text;
    switch (page.GetLoadStatus()) {
    case PageIsLoaded:
        text = (page.IsCancelled() ? "Canceled" : "Ready") + size;
        break;
    case ConnectingToHost:
        // Schemes that reach a server say "Connecting"; others, such as file, say "Opening".
        text = url.scheme == "http" || url.scheme == "news" || url.scheme == "mailto" ? "Connecting"
                                                                                      : "Opening";
        break;
    case WaitingForResponse:
        text = "Waiting for data";
        break;
    case LoadingText:
        text = "Loading" + size;
        break;
    case LoadingImages:
        text = "Loading images";
        break;
    case PageLoadFailed:
        text = FailureText(page);
        break;
    case PageLoadCanceled:
        text = "Load canceled";
        break;
    case LoadingFrames:
        text = "Loading Frames";
        break;
    default:
        text = "Confused - notify a programmer";
    }
    return text + ".";
}

CHtmlPage* MakeStatusPage(CPageHost& control, CPageManager& manager)
{
    CHtmlPage* top = manager.GetTopPage();
    if (!top)
        return nullptr;
    // Read once, so that the choice to show buttons and the status reported below rest on the same
    // value.
    const int status = top->GetLoadStatus();
    const std::string url = top->GetUrl().GetUrlString(false, true, true);
    std::string html = "<HTML><TITLE>Page Status</TITLE><BODY><H3>Page Status</H3><PRE><B>Title:  "
        + EscapeHtmlText(top->GetTitle()) + "\nURL:    " + EscapeHtmlText(url)
        + "\nStatus: " + EscapeHtmlText(StatusPageText(*top))
        + "\n</B></PRE><FORM ACTION=\"Quillon://Command/statuspage\"><HR>";
    const bool hidden = top->GetDisplayRole() == CHtmlPage::RoleHiddenLoad;
    // A hidden load shows the label alone, and a page still loading shows neither label nor
    // buttons.
    if (hidden)
        html += ConcealedPage;
    else if (status == PageIsLoaded || status == PageLoadFailed || status == PageLoadCanceled)
        html += Buttons(*top, control, manager.GetCurrentDirectory());
    // Written in every case, so that the submitted form names its page even when it has no
    // buttons. FormEnd closes the quote that UrlField opens.
    html += UrlField + EscapeHtmlAttribute(url) + FormEnd;
    // The response record is the worker's while the page's job runs.
    const std::string header = top->GetJob() ? std::string() : top->GetResponse().rawHeader;
    if (!header.empty())
        html += "<PRE>" + EscapeHtmlText(header) + "<HR></PRE>";
    html += "</BODY></HTML>";

    CHtmlPage* page = manager.LoadGeneratedPage(CUrl(StatusPageUrl), std::move(html));
    if (!page)
        return nullptr;
    // The generated page answers for the one it stands in for: its own load succeeded, but callers
    // asking it for status or URL should get the top page's.
    page->SetReportedStatus(status);
    page->SetHttpStatus(top->GetHttpStatus());
    page->SetRequestUrl(top->GetUrl());
    page->SetBaseUrl(top->GetUrl());
    // The conditions match the View button's, with hidden pages left out as well, so content that
    // is not offered for viewing is not shown here either.
    const bool showContent = ByteCount(*top) > 0 && !hidden
        && !CHttpResponse::IsUnsupportedType(top->GetContentType());
    if (showContent) {
        // Held while the content is copied into the page; when it comes back empty, the page stays
        // as generated, without content.
        CLoadable::ContentLock content = top->LockContent();
        if (content)
            page->AppendPreformattedText(*content.get());
    }
    return page;
}

} // namespace marvik

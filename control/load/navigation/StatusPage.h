#pragma once

#include <string>

namespace marvik {

class CHtmlPage;
class CPageHost;
class CPageManager;

// The status text of the status page for a page: what its load status S says (" (N bytes)" where
// the text counts them), with the final ".".
std::string StatusPageText(const CHtmlPage& page);


// "Quillon://Internal/StatusPage", shown in place of a top page that failed or has nothing to
// show: its title, URL and status, the buttons that fit (dismiss, view, save, try again, or the
// name and password of a login), the page's URL in a hidden "url" field, its raw response head,
// and its content as preformatted text. It reports the top page's status, HTTP status and URL.
// The default save names are made unique in control's DownloadDir, or the manager's current
// directory when that is empty. Null without a top page.
CHtmlPage* MakeStatusPage(CPageHost& control, CPageManager& manager);

} // namespace marvik

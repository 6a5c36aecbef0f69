/*
 * Walks the manager's history from the newest entry down to index 1, writes one list item for each
 * with a marker taken from a cache lookup, and hands the finished HTML to the manager to become a
 * page.
 */
#include "control/load/navigation/HistoryPage.h"

#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/navigation/HtmlEscape.h"
#include "control/load/page/CHtmlPage.h"

namespace marvik {
namespace {

constexpr const char* HistoryPageUrl = "Quillon://Internal/History.htm";

const char* Marker(const CPageManager& manager, int index, const std::string& url)
{
    // Tested before the cache, so the current entry shows ">" even while its page is cached or
    // loading.
    if (index == manager.GetHistory().GetCurrent())
        return ">";
    const CHtmlPage* page = manager.FindPage(CUrl(url));
    if (!page)
        return "-";
    const int state = page->GetState();
    return state >= StateConnecting && state <= StateLoading ? "*" : "+";
}

} // namespace

CHtmlPage* MakeHistoryPage(CPageManager& manager)
{
    std::string html = "<HTML><TITLE>History List</TITLE><BODY><H3>History List</H3>"
                       "Pages marked with a \"+\" are in cache.<hr><OL>\n";
    const CHistoryList& history = manager.GetHistory();
    for (int i = history.GetCount() - 1; i >= 1; --i) {
        const CHistoryList::Entry* entry = history.GetEntry(i);
        // The URL stands in a quoted attribute and the title in text, so each takes its own
        // escape.
        html += "<LI><A HREF=\"" + EscapeHtmlAttribute(entry->url) + "\">"
            + Marker(manager, i, entry->url) + " " + EscapeHtmlText(entry->title) + "</A>\n";
    }
    html += "</OL><HR></BODY></HTML>\n";
    return manager.LoadGeneratedPage(CUrl(HistoryPageUrl), std::move(html));
}

} // namespace marvik

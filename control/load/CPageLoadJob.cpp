/*
 * Loads a page in passes, each making a source for the URL and requesting it, until Request wants
 * no further pass or AnotherPass refuses one.
 */
#include "control/load/CPageLoadJob.h"

#include "control/load/CLoadable.h"
#include "control/load/CreateUrlSource.h"
#include "control/load/url/StringHelpers.h"

#include <string>

namespace marvik {

void CPageLoadJob::Run()
{
    CLoadable& page = GetLoadable();
    CUrl url = GetUrl();
    page.SetUrl(url);
    page.SetRequestUrl(url);
    const std::string startHost = url.host;
    for (int passes = 0;;) {
        UrlSourcePtr source;
        if (IsMediaUrl(url)) {
            source = MakeMediaWrapperPage(url, GetHost());
            page.MarkMediaPage();
        } else {
            page.SetState(StateConnecting);
            source = CreateUrlSource(url, GetHost());
        }
        if (!source) {
            page.SetState(StateFailed);
            return;
        }
        // Compared with the host the job started from, not with that of the previous pass.
        const bool sameHost = EqualsNoCase(url.host, startHost);
        const bool again = Request(*source, url, true, sameHost);
        // Released before the next pass makes its own source.
        source.reset();
        if (!again || !AnotherPass(passes))
            return;
    }
}

} // namespace marvik

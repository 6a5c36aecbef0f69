/*
 * Loads a page on the worker thread, making a new source for each pass until Request wants no
 * other or AnotherPass refuses one.
 */
#include "control/load/jobs/CPageLoadJob.h"

#include "control/load/jobs/CLoadable.h"
#include "control/load/net/CreateUrlSource.h"

namespace marvik {

void CPageLoadJob::Run()
{
    CLoadable& page = GetLoadable();
    CUrl url = GetUrl();
    page.SetUrl(url);
    page.SetRequestUrl(url);
    for (int passes = 0;;) {
        UrlSourcePtr source;
        // Tested on every pass, since a redirect can turn url from a page's address into a
        // picture's.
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
        const bool again = Request(*source, url, true);
        source.reset();
        if (!again || !AnotherPass(passes))
            return;
    }
}

} // namespace marvik

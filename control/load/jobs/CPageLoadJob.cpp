#include "control/load/CPageLoadJob.h"

#include "control/load/CLoadable.h"
#include "control/load/CreateUrlSource.h"

namespace marvik {

void CPageLoadJob::Run()
{
    CLoadable& page = GetLoadable();
    CUrl url = GetUrl();
    page.SetUrl(url);
    page.SetRequestUrl(url);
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
        const bool again = Request(*source, url, true);
        source.reset();
        if (!again || !AnotherPass(passes))
            return;
    }
}

} // namespace marvik

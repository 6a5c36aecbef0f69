/*
 * Fetches an embedded object on the worker thread, pass after pass, recording on the loadable the
 * URL in use before and after each request.
 */
#include "control/load/jobs/CObjectLoadJob.h"

#include "control/load/jobs/CLoadable.h"
#include "control/load/net/CreateUrlSource.h"

namespace marvik {

void CObjectLoadJob::Run()
{
    CLoadable& object = GetLoadable();
    object.SetUrl(GetUrl());
    // A request URL set before the job (a replacement the container gave) is kept.
    CUrl url = object.GetRequestUrl();
    if (url.IsEmpty()) {
        url = GetUrl();
        object.SetRequestUrl(url);
    }
    for (int passes = 0;;) {
        object.SetState(StateConnecting);
        UrlSourcePtr source = CreateUrlSource(url, GetHost());
        object.SetRequestUrl(url);
        if (!source) {
            object.SetState(StateFailed);
            return;
        }
        const bool again = Request(*source, url, false);
        // Request may have changed url even when no pass follows: a first 401 without credentials
        // sets the flag and is still loaded.
        object.SetRequestUrl(url);
        source.reset();
        if (!again || !AnotherPass(passes))
            return;
    }
}

} // namespace marvik

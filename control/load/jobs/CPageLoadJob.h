#pragma once

#include "control/load/jobs/CWorkerThread.h"

namespace marvik {

// The load job of a page: requests the job's URL and hands the response to the page's Load. A
// picture, video or sound URL is shown through a generated wrapper page instead of a request. The
// control's credentials answer a 401 only from the host the job started with, so that a redirect
// to another server never collects them.
class CPageLoadJob : public CWorkerThread {
public:
    using CWorkerThread::CWorkerThread;

protected:
    void Run() override;
};

} // namespace marvik

#pragma once

#include "control/load/jobs/CWorkerThread.h"

namespace marvik {

// The load job of an embedded object (a picture, video or sound): requests the object's request
// URL, which redirects and credential flags change, and hands the response to the object's Load.
// An object never sends the control's credentials: any page could embed an object of another server
// to collect them, so a 401 is loaded as it is and reported failed.
class CObjectLoadJob : public CWorkerThread {
public:
    using CWorkerThread::CWorkerThread;

protected:
    void Run() override;
};

} // namespace marvik

#pragma once

#include "control/load/CRequestSettings.h"

namespace marvik {

class CCookieJar;

// The host of a page as its loaders see it: the control's request settings block, shared by the
// sources, load jobs and pages of one control. A source keeps its owner's pointer for the life of
// the request; the host outlives every source it owns.
//
// The members come with the code that asks for them: the HTTP client's request settings and cookie
// jar here; the load jobs' handles and mailbox, the page object's settings and view later. Memory,
// resource and file sources ask nothing of it.
class CPageHost {
public:
    CPageHost() = default;
    CPageHost(const CPageHost&) = delete;
    CPageHost& operator=(const CPageHost&) = delete;
    virtual ~CPageHost() = default;

    // A copy of the settings for a request made now; any thread may ask. A host whose settings
    // change on another thread hands out its copies under its own lock.
    virtual CRequestSettings GetRequestSettings() const { return {}; }
    // The control's cookie jar, or null: requests then carry no cookies and keep none. Its own lock
    // guards it on every thread.
    virtual CCookieJar* GetCookieJar() const { return nullptr; }
};

} // namespace marvik

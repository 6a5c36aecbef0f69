#pragma once

#include "control/load/CRequestSettings.h"

#include <atomic>
#include <cstdint>
#include <memory>

namespace platform::win {
class Mailbox;
}

namespace marvik {

class CCookieJar;

// The unique number of each loaded item (page, frame page, picture), as the interface hands it out.
using ObjectHandle = std::int32_t;

// The host of a page as its loaders see it: the control's request settings block, shared by the
// sources, load jobs and pages of one control. A source keeps its owner's pointer for the life of
// the request; the host outlives every source it owns.
//
// Threads: a load job asks its owner for the settings, the cookie jar and the mailbox on the window
// thread when it starts, and its worker uses what it took (CJobHost) and never the owner itself.
// The jar and the mailbox are shared, so that a worker that outlives the control still has them.
// The page object's settings and view come later.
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
    virtual std::shared_ptr<CCookieJar> GetCookieJar() const { return nullptr; }
    // The inbox of the control window, which load jobs and loadables post their private messages
    // to; null when there is no window to tell.
    virtual std::shared_ptr<platform::win::Mailbox> GetMailbox() const { return nullptr; }
    // The next value of the control's handle counter: 1 first, then one more each call; a value
    // that would turn negative starts again at 1. Any thread.
    virtual ObjectHandle NewObjectHandle();

private:
    std::atomic<ObjectHandle> m_lastHandle { 0 };
};

} // namespace marvik

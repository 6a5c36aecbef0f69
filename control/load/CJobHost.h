#pragma once

#include "control/load/CPageHost.h"

#include <memory>

namespace marvik {

// The page host as a load job's worker sees it: a copy of the owner's request settings and shared
// references to its cookie jar and mailbox, all taken on the window thread when the job starts. The
// worker makes its sources with this host in place of the owner, so that it never reads the owner,
// which may be gone before a detached worker ends.
class CJobHost final : public CPageHost {
public:
    // Takes what the worker needs of the owner; a null owner gives the default settings and no jar
    // or mailbox.
    void TakeFrom(const CPageHost* owner);

    const CRequestSettings& Settings() const { return m_settings; }

    CRequestSettings GetRequestSettings() const override { return m_settings; }
    std::shared_ptr<CCookieJar> GetCookieJar() const override { return m_jar; }
    std::shared_ptr<platform::win::Mailbox> GetMailbox() const override { return m_mailbox; }
    // Handles come from the owner on the window thread; a worker has none to give: 0.
    ObjectHandle NewObjectHandle() override { return 0; }

private:
    CRequestSettings m_settings;
    std::shared_ptr<CCookieJar> m_jar;
    std::shared_ptr<platform::win::Mailbox> m_mailbox;
};

} // namespace marvik

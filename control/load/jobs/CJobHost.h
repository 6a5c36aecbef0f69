#pragma once

#include "control/load/host/CPageHost.h"

#include <memory>

namespace marvik {

// The page host as a load job's worker sees it: copies of the owner's request and page settings
// and shared references to its cookie jar, mailbox, closing flag, font cache (with a use for the
// parse) and parser tables, and the palette setting its pictures draw with, all taken on the window
// thread when the job starts. The worker makes its sources with this host in place of the owner,
// so that it never reads the owner, which may be gone before a detached worker ends; a page
// parsing such a source asks this host too.
class CJobHost final : public CPageHost {
public:
    // Takes what the worker needs of the owner; a null owner gives the default settings and
    // nothing shared.
    void TakeFrom(const CPageHost* owner);

    const CRequestSettings& Settings() const { return m_settings; }

    CRequestSettings GetRequestSettings() const override { return m_settings; }
    std::shared_ptr<CCookieJar> GetCookieJar() const override { return m_jar; }
    std::shared_ptr<platform::win::Mailbox> GetMailbox() const override { return m_mailbox; }
    // Handles come from the owner on the window thread; a worker has none to give: 0.
    ObjectHandle NewObjectHandle() override { return 0; }
    CPageSettings GetPageSettings() const override { return m_pageSettings; }
    std::shared_ptr<IFontCache> GetFontCache() const override { return m_fontCache; }
    HtmlTableSet GetHtmlTables() const override { return m_tables; }
    std::shared_ptr<const std::atomic<bool>> GetClosingFlag() const override { return m_closing; }
    const std::int32_t* GetForceBackground() const override { return m_forceBackground; }

private:
    CRequestSettings m_settings;
    std::shared_ptr<CCookieJar> m_jar;
    std::shared_ptr<platform::win::Mailbox> m_mailbox;
    CPageSettings m_pageSettings;
    std::shared_ptr<IFontCache> m_fontCache;
    HtmlTableSet m_tables;
    std::shared_ptr<const std::atomic<bool>> m_closing;
    const std::int32_t* m_forceBackground = nullptr;
};

} // namespace marvik

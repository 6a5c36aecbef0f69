/*
 * Copies the owner's settings and shared references into the job's host once, so that later calls
 * are answered without the owner; a null owner changes nothing.
 */
#include "control/load/jobs/CJobHost.h"

namespace marvik {

void CJobHost::TakeFrom(const CPageHost* owner)
{
    if (!owner)
        return;
    m_settings = owner->GetRequestSettings();
    m_jar = owner->GetCookieJar();
    m_mailbox = owner->GetMailbox();
    m_pageSettings = owner->GetPageSettings();
    m_fontCache = owner->GetFontCache();
    m_tables = owner->GetHtmlTables();
    m_closing = owner->GetClosingFlag();
    m_forceBackground = owner->GetForceBackground();
}

} // namespace marvik

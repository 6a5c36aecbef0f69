#include "control/load/net/CHttpSource.h"

#include "control/load/host/Base64Encode.h"
#include "control/load/host/CPageHost.h"
#include "control/load/net/CCookieJar.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace marvik {
namespace {

// Only a page fetched over http is named to a server: the control's own pages and local files
// stay private.
bool MayNameAsReferer(const std::string& referer)
{
    return !referer.empty() && (CUrl(referer).flags & CUrl::FlagHttp);
}

} // namespace

CHttpSource::CHttpSource(const CUrl& url, CPageHost* owner)
    : CUrlSource(url, owner)
    , m_settings(owner ? owner->GetRequestSettings() : CRequestSettings())
    , m_jar(owner ? owner->GetCookieJar() : nullptr)
{
}

bool CHttpSource::Open(bool earlyReturn)
{
    m_earlyReturn = earlyReturn;
    const bool proxied = UseProxyFor(m_settings, m_url.host);
    const std::string request = WriteRequest(proxied);
    const bool sent = proxied
        ? m_connection.SendRequest(m_settings.ProxyServer, m_settings.ProxyPort, request)
        : m_connection.SendRequest(m_url.host, m_url.port, request);
    m_ok = sent && !m_aborted;
    return m_ok;
}

void CHttpSource::Close()
{
    m_connection.Close();
}

std::size_t CHttpSource::Read(void* buffer, std::size_t count)
{
    char* out = static_cast<char*>(buffer);
    // Bytes held count towards an early return: the head reader puts back what it took of the body.
    const auto enough = [&](std::size_t got) {
        return got == count || (m_earlyReturn && got >= EarlyReturnBytes);
    };
    std::size_t got = TakePushBack(out, count);
    if (enough(got))
        return got;
    m_ok = false;
    while (const std::size_t received = Receive(out + got, count - got)) {
        got += received;
        if (enough(got))
            break;
    }
    if (!m_connection.IsOk())
        CheckBodyComplete();
    m_ok = m_connection.IsOk() && !m_broken && !m_aborted;
    return got;
}

std::size_t CHttpSource::Receive(char* out, std::size_t count)
{
    const std::span<char> room = ReceiveRoom(RoomWanted());
    // Once the content is detached, bytes go to the reader alone.
    if (room.empty()) {
        const std::size_t received = m_connection.Receive(out, count);
        m_receivedAny = m_receivedAny || received > 0;
        return received;
    }
    const std::size_t received = m_connection.Receive(room.data(), room.size());
    m_receivedAny = m_receivedAny || received > 0;
    Received(received);
    return received > 0 ? TakePushBack(out, count) : 0;
}

std::size_t CHttpSource::RoomWanted() const
{
    if (m_announcedBody <= 0)
        return ReceiveBlock;
    std::lock_guard lock(m_lock);
    const std::uint64_t have = m_content ? m_content->GetLength() : 0;
    const auto body = static_cast<std::uint64_t>(m_announcedBody);
    if (have >= body)
        return 1;
    // A large body passes to the spill file anyway: no more room in memory than it keeps.
    return static_cast<std::size_t>(
        std::min<std::uint64_t>(body - have + 1, CContentBuffer::MemoryLimit));
}

void CHttpSource::Abort()
{
    CUrlSource::Abort();
    m_connection.Abort();
}

void CHttpSource::SetEarlyReturn(bool earlyReturn)
{
    m_earlyReturn = earlyReturn;
}

void CHttpSource::ExpectBody(std::int64_t length)
{
    // The length a head gives in answer to a HEAD is that of a body it does not send.
    m_announcedBody = m_url.method == CUrl::MethodHead ? 0 : length;
    if (!m_connection.IsOk())
        CheckBodyComplete();
}

void CHttpSource::CheckBodyComplete()
{
    if (m_connection.IsAborted())
        return;
    // A connection reset before the server said anything is no empty page.
    if (m_connection.EndedInError() && !m_receivedAny) {
        m_broken = true;
        m_ok = false;
        return;
    }
    if (m_announcedBody <= 0)
        return;
    std::lock_guard lock(m_lock);
    // Every byte that arrived after the header is in the content, read or put back.
    if (m_content && m_content->GetLength() >= static_cast<std::uint64_t>(m_announcedBody))
        return;
    m_broken = true;
    m_ok = false;
}

std::string CHttpSource::WriteRequest(bool proxied)
{
    const CUrl& url = m_url;
    std::string target = proxied ? url.GetSiteString() : std::string();
    if (url.path.empty() || url.path[0] != '/')
        target += '/';
    target += url.path;

    std::string request;
    if (url.method == CUrl::MethodPost)
        request = "POST " + target;
    else if (url.method == CUrl::MethodGet || url.method == CUrl::MethodGetNoCache)
        request = "GET " + target + url.query;
    else
        request = "HEAD " + target + url.query;
    request += " HTTP/1.0\r\n";
    request += "Accept: image/gif, image/jpeg, */*\r\nAccept-Language: en\r\n";

    const std::string& browser = m_settings.BrowserName;
    request += "User-Agent: ";
    if (!browser.empty())
        request += browser + " ";
    if (browser != CRequestSettings::ProductName)
        request += CRequestSettings::ProductName;
    request += " Win32\r\n";

    // The site without "http://": the host, with the port when the URL gave one.
    if (const std::string site = url.GetSiteString(); !url.host.empty() && site.size() > 7)
        request += "Host: " + site.substr(7) + "\r\n";
    if (!m_settings.FromName.empty())
        request += "From: " + m_settings.FromName + "\r\n";
    if (m_settings.ShowReferer && MayNameAsReferer(url.referer))
        request += "Referer: " + url.referer + "\r\n";
    if (url.flags & CUrl::FlagAuthorization) {
        if (const std::string credentials = CredentialsFor(m_settings, url); !credentials.empty())
            request += "Authorization: Basic " + Base64Encode(credentials) + "\r\n";
    }
    if (proxied && !m_settings.ProxyCredentials.empty()
        && ((url.flags & CUrl::FlagProxyAuthorization) || *m_settings.ProxyCredentialsSent)) {
        request += "Proxy-Authorization: Basic " + m_settings.ProxyCredentials + "\r\n";
        *m_settings.ProxyCredentialsSent = true;
    }
    if (m_jar) {
        if (const std::string cookies = m_jar->GetCookieHeader(url.host, url.path);
            !cookies.empty())
            request += "Cookie: " + cookies + "\r\n";
    }
    const bool noCacheMethod = url.method == CUrl::MethodGetNoCache
        || url.method == CUrl::MethodPost || url.method == CUrl::MethodHead;
    if (noCacheMethod || (url.flags & CUrl::FlagNoCache))
        request += "Pragma: no-cache\r\n";

    if (url.method != CUrl::MethodPost) {
        request += url.extra;
        request += "\r\n";
        return request;
    }
    // The body is the query without its "?"; text handed on unchanged may have none.
    std::string_view body = url.query;
    if (body.starts_with('?'))
        body.remove_prefix(1);
    request += "Content-type: application/x-www-form-urlencoded\r\n";
    request += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    request += url.extra;
    request += "\r\n";
    request += body;
    request += "\r\n\r\n";
    return request;
}

} // namespace marvik

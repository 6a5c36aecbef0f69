/*
 * Splits an HTTP response into head and body and classifies the declared type. ReadHeader borrows
 * the source; ReadLine draws bytes from it through ReadByte and TakePlainRun, which share the
 * buffer m_taken and the position m_at. ParseLine turns each finished line into fields before the
 * next is read, because ReadLine consults contentType to decide whether a blank line is the end.
 * Used bytes stay in m_taken so that Unread can step back, and the unused rest is pushed back to
 * the source as body.
 */
#include "control/load/net/CHttpResponse.h"

#include "control/load/host/CPageHost.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/net/CUrlSource.h"
#include "control/load/net/NextToken.h"
#include "control/url/StringHelpers.h"
#include "platform/base/NumberText.h"

#include <algorithm>
#include <memory>
#include <string_view>

namespace marvik {
namespace {

// Letters and "-" of a header name looked for after a blank line, at most.
constexpr std::size_t MaxLookAhead = 64;

bool IsLetter(std::uint8_t c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsBlank(std::uint8_t c)
{
    return c == ' ' || c == '\t';
}

// The bytes that ReadLine treats otherwise than by adding them to the line.
bool IsSpecial(std::uint8_t c)
{
    return IsBlank(c) || c == '<' || c == '\r' || c == '\n';
}

bool IsOneOf(std::string_view type, std::initializer_list<std::string_view> types)
{
    for (std::string_view candidate : types) {
        if (EqualsNoCase(type, candidate))
            return true;
    }
    return false;
}

bool IsImage(std::string_view type)
{
    return IsOneOf(type,
        { "image/gif", "image/jpg", "image/jpeg", "image/tga", "image/Targa", "image/dib",
            "image/bmp" });
}

bool IsMedia(std::string_view type)
{
    return IsImage(type) || IsOneOf(type, { "video/avi", "audio/wav" });
}

} // namespace

bool CHttpResponse::ReadHeader(CUrlSource& source)
{
    m_source = &source;
    m_setCookies.clear();
    m_taken.clear();
    m_at = 0;
    m_tooLong = false;
    m_ended = false;
    location.clear();
    contentType.clear();
    authenticate.clear();
    refreshUrl.clear();
    status = 200;
    refreshSeconds = -1;
    contentLength = 0;
    contentLengthGiven = false;
    cut = false;

    char start[5];
    std::size_t got = 0;
    while (got < sizeof start && source.Read(start + got, 1) == 1)
        ++got;
    // Put back whether or not they match: ReadLine must see the status line whole, and a response
    // without one needs them as its first body bytes.
    source.PushBack(start, got);
    // Without a status line the whole response is body.
    if (std::string_view(start, got) == "HTTP/") {
        std::string line;
        ReadLine(line);
        NextToken(line, " ");
        status = platform::base::readCNumber(NextToken(line, " "));
        while (ReadLine(line))
            ParseHeaderLine(line);
        cut = !m_ended;
    }
    m_source = nullptr;
    if (m_tooLong)
        return false;
    source.PushBack(m_taken.data() + m_at, m_taken.size() - m_at);
    // The head must be out of the content before ExpectBody, which for an HTTP source whose
    // connection has already ended compares the content's length with the announced one at once.
    source.RestartContent();
    source.ExpectBody(contentLength);
    // A head cut off is no response the load acts on, as little as one too long.
    if (!cut)
        StoreCookies(source);
    m_setCookies.clear();
    return true;
}

void CHttpResponse::StoreCookies(CUrlSource& source)
{
    CPageHost* host = source.GetOwner();
    const std::shared_ptr<CCookieJar> jar = host ? host->GetCookieJar() : nullptr;
    if (jar) {
        // Added in the order the lines came, so a later cookie replaces an earlier one of the same
        // domain, name and path.
        for (const std::string& value : m_setCookies)
            jar->AddFromHeader(value, source.GetUrl());
    }
}

bool CHttpResponse::ReadByte(std::uint8_t& byte)
{
    if (m_tooLong || !m_source)
        return false;
    if (m_at == m_taken.size()) {
        // What the source holds already, or one byte, which waits for the next to arrive.
        const std::size_t wanted = std::clamp<std::size_t>(m_source->ReadableNow(), 1, PieceBytes);
        const std::size_t before = m_taken.size();
        // Grown by the bytes asked for, then trimmed to those delivered: with 10000 readable 4096
        // are asked for, with none 1.
        m_taken.resize(before + wanted);
        m_taken.resize(before + m_source->Read(m_taken.data() + before, wanted));
        if (m_taken.size() == before)
            return false;
    }
    // The 65536th byte is still handed out; a further one sets m_tooLong, which stays set until
    // the next ReadHeader.
    if (m_at >= MaxHeaderBytes) {
        m_tooLong = true;
        return false;
    }
    byte = static_cast<std::uint8_t>(m_taken[m_at++]);
    return true;
}

void CHttpResponse::Append(std::string& line, char c) const
{
    if (line.size() < MaxLineBytes)
        line += c;
}

void CHttpResponse::TakePlainRun(std::string& line, bool& lineStart)
{
    if (m_tooLong || !m_source)
        return;
    // ReadByte hands out no byte past MaxHeaderBytes.
    const std::size_t end = std::min(m_taken.size(), MaxHeaderBytes);
    std::size_t at = m_at;
    while (at < end && !IsSpecial(static_cast<std::uint8_t>(m_taken[at])))
        ++at;
    if (at == m_at)
        return;
    // A line already holding 8190 bytes takes 2 of a run of 10, yet m_at moves past all 10, so the
    // excess is dropped and not read again.
    const std::size_t room = line.size() < MaxLineBytes ? MaxLineBytes - line.size() : 0;
    line.append(m_taken, m_at, std::min(at - m_at, room));
    m_at = at;
    lineStart = false;
}

bool CHttpResponse::HeaderGoesOn()
{
    std::size_t looked = 0;
    std::uint8_t byte = 0;
    bool read = false;
    while ((read = ReadByte(byte))) {
        ++looked;
        if ((!IsLetter(byte) && byte != '-') || looked > MaxLookAhead)
            break;
    }
    Unread(looked);
    // When the data ran out, byte still holds an earlier value, so read is tested first.
    return read && byte == ':';
}

bool CHttpResponse::ReadLine(std::string& line)
{
    line.clear();
    bool lineStart = true; // nothing but blanks so far
    std::uint8_t c;
    for (;;) {
        TakePlainRun(line, lineStart);
        if (!ReadByte(c))
            break;
        if (IsBlank(c)) {
            Append(line, static_cast<char>(c));
            continue;
        }
        if (c == '<') {
            if (lineStart) {
                std::uint8_t next;
                if (!ReadByte(next)) {
                    Append(line, '<');
                    break;
                }
                // An HTML tag begins the body.
                if (IsLetter(next)) {
                    Unread(2);
                    m_ended = true;
                    break;
                }
                Append(line, '<');
                Append(line, static_cast<char>(next));
            } else {
                Append(line, '<');
            }
            lineStart = false;
            continue;
        }
        if (c == '\r') {
            std::uint8_t next;
            if (ReadByte(next) && next != '\n')
                Unread(1);
            c = '\n';
        }
        // Reached when TakePlainRun had used up the held bytes and ReadByte fetched a new piece
        // that starts with a plain byte; the next round takes the rest of the run at once.
        if (c != '\n') {
            Append(line, static_cast<char>(c));
            lineStart = false;
            continue;
        }

        // A line end: the next byte decides. A blank line is the head's end even when the data
        // ends with it.
        std::uint8_t next;
        if (!ReadByte(next)) {
            m_ended = line.empty();
            break;
        }
        if (next == ' ') {
            // A continuation, joined without its leading blanks.
            bool more;
            // No separator takes the place of the dropped blanks: "A: b" followed by "  c" gives
            // "A: bc".
            while ((more = ReadByte(next)) && IsBlank(next)) { }
            if (!more)
                break;
            if (next == '\r') {
                std::uint8_t after;
                if (ReadByte(after) && after != '\n')
                    Unread(1);
                break;
            }
            if (next == '\n')
                break;
            if (next == '<') {
                // Put back for the "<" branch above to handle. When the line already has text,
                // lineStart is false, so the "<" is added as plain text and begins no body.
                Unread(1);
            } else {
                Append(line, static_cast<char>(next));
                lineStart = false;
            }
            continue;
        }
        Unread(1);
        // Only a truly empty line goes on to the end test; one of blanks only is returned as a
        // line, and ParseLine ignores it for want of a colon.
        if (!line.empty())
            break;
        // A blank line ends the header, unless the type read so far lets HTML follow and a header
        // name and ":" come next, as broken servers send.
        if ((!contentType.empty() && !EqualsNoCase(contentType, "text/html")) || !HeaderGoesOn()) {
            m_ended = true;
            break;
        }
    }
    // The raw text gets the line as parsed, with continuations joined and the excess dropped; a
    // blank line that HeaderGoesOn passed over leaves no trace.
    rawHeader += line;
    rawHeader += "\r\n";
    return !line.empty();
}

void CHttpResponse::ParseHeaderLine(const std::string& line)
{
    ParseLine(line, nullptr, nullptr);
}

void CHttpResponse::ParseHeaderLine(const std::string& line, CPageHost* host, const CUrl& url)
{
    ParseLine(line, host, &url);
}

void CHttpResponse::ParseLine(const std::string& line, CPageHost* host, const CUrl* url)
{
    const std::size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0)
        return;
    const std::string_view name(line.data(), colon);
    std::string value = line.substr(colon + 1);
    if (EqualsNoCase(name, "Content-Length")) {
        contentLength = platform::base::readCNumber(NextToken(value, " ,;="));
        contentLengthGiven = true;
    } else if (EqualsNoCase(name, "URI") || EqualsNoCase(name, "Location")) {
        location = NextToken(value, " ");
    } else if (EqualsNoCase(name, "Content-Type")) {
        contentType = NextToken(value, " ,;=");
    } else if (EqualsNoCase(name, "WWW-Authenticate")) {
        authenticate = NextToken(value, " ");
    } else if (EqualsNoCase(name, "Refresh")) {
        refreshSeconds = platform::base::readCNumber(NextToken(value, " ,;="));
        if (EqualsNoCase(NextToken(value, " ,;="), "URL"))
            refreshUrl = NextToken(value, ";");
    } else if (EqualsNoCase(name, "Set-Cookie")) {
        // The source is set only while ReadHeader runs, when the cookie must wait for the complete
        // head. Otherwise the jar takes it now; url is null only when host is null too, and then
        // no jar is found and url is not read.
        if (m_source)
            m_setCookies.push_back(std::move(value));
        else if (const std::shared_ptr<CCookieJar> jar = host ? host->GetCookieJar() : nullptr)
            jar->AddFromHeader(value, *url);
    }
}

bool CHttpResponse::IsImageType() const
{
    return IsImage(contentType);
}

bool CHttpResponse::IsMediaType() const
{
    return IsMedia(contentType);
}

bool CHttpResponse::IsUnsupportedType(std::string_view type)
{
    // An empty type is not reported as unsupported, while "image/png", which is in none of the
    // lists, is.
    return !type.empty() && !IsMedia(type) && !IsOneOf(type, { "text/plain", "text/html" });
}

} // namespace marvik

#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marvik {

class CPageHost;
class CUrl;
class CUrlSource;

// The head of an HTTP response, read from a source: the status and the header fields the loaders
// act on, and the raw header text of every response of a load job, for the status page.
//
// The reader is lenient with broken servers: a response without a status line is all body with
// status 200; CR, LF and CR LF all end lines; a line starting with a blank continues the one
// before; a blank line followed by "Word:" does not end the header; a "<" and a letter at the start
// of a line begin the body. It is bounded against hostile ones: a line keeps at most MaxLineBytes
// (the rest of it is read and dropped) and a header longer than MaxHeaderBytes fails.
//
// Used by the load job's worker only.
class CHttpResponse {
public:
    static constexpr std::size_t MaxLineBytes = 8 * 1024;
    static constexpr std::size_t MaxHeaderBytes = 64 * 1024;

    // Reads the head of the next response from the source, starting with fresh fields (the raw
    // header text goes on growing), then empties the source's content so that it keeps the body
    // only. False when the header went past MaxHeaderBytes. Its "Set-Cookie" lines reach the jar
    // only once the head is complete: a head that fails or is cut off sets no cookie.
    bool ReadHeader(CUrlSource& source);
    // Reads one header line into line (without its end); true when it is not empty. An empty line
    // ends the header.
    bool ReadLine(std::string& line);
    // Takes in one header line of the head being read; a "Set-Cookie" value is kept for the jar
    // of the source's page host.
    void ParseHeaderLine(const std::string& line);
    // The same for a line that did not come from a source (a page's META HTTP-EQUIV), as if the
    // server at url had sent it: "Set-Cookie" goes to the jar of host, under the rules for url.
    void ParseHeaderLine(const std::string& line, CPageHost* host, const CUrl& url);

    bool IsImageType() const;
    bool IsMediaType() const;
    // A declared type that is neither a picture, video or sound, nor plain text, nor HTML.
    bool IsUnsupportedType() const { return IsUnsupportedType(contentType); }
    static bool IsUnsupportedType(std::string_view type);

    std::string rawHeader; // every header line read, each followed by CR LF
    std::string location; // "Location" or "URI"
    std::string contentType; // e.g. "text/html"
    std::string authenticate; // the scheme of "WWW-Authenticate"
    std::string refreshUrl;
    int status = 200;
    int refreshSeconds = -1; // -1: no "Refresh" header
    std::int32_t contentLength = 0; // 0 when absent
    bool contentLengthGiven = false; // a "Content-Length" line was read
    bool cut = false; // the data ended before the head did (its blank line, or a tag of the body)

private:
    // The head is taken from the source in pieces of what it holds already, so that reading it byte
    // by byte costs no call of the source each; what it does not use goes back to the source.
    static constexpr std::size_t PieceBytes = 4096;

    // The next byte of the head; false when the source delivered none or the head has read too
    // much.
    bool ReadByte(std::uint8_t& byte);
    // Puts back the bytes read last, n of them.
    void Unread(std::size_t n) { m_at -= n; }
    void Append(std::string& line, char c) const;
    // Takes the bytes held already up to the next blank, "<", CR or LF at once, as ReadLine would
    // take them one by one into the line; the line then no longer starts with blanks only.
    void TakePlainRun(std::string& line, bool& lineStart);
    // host and url take a "Set-Cookie" that comes from no head being read.
    void ParseLine(const std::string& line, CPageHost* host, const CUrl* url);
    // After a blank line: whether "Word:" follows, which makes it no end of the header. What was
    // looked at is put back either way.
    bool HeaderGoesOn();

    // The "Set-Cookie" values of the head being read, for the jar once it is complete.
    void StoreCookies(CUrlSource& source);

    CUrlSource* m_source = nullptr; // borrowed while ReadHeader runs
    std::vector<std::string> m_setCookies; // bounded by the head's
    std::string m_taken; // bytes taken from the source for this head
    std::size_t m_at = 0; // how many of them the reader has used
    bool m_tooLong = false;
    bool m_ended = false; // the head's end was read
};

} // namespace marvik

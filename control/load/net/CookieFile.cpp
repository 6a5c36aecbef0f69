/*
 * Turns a list of cookies into archive bytes and back. Writing appends to one string through the
 * Put helpers, which lay wider numbers down low byte first; reading takes the same fields in the
 * same order from a FieldReader, whose view shrinks as it goes. Nothing in a record marks where a
 * field starts, so both directions must change together. Whether the class has been named yet
 * carries over from object to object, as first in the writer and classKnown in the reader.
 */
#include "control/load/net/CookieFile.h"

#include <cstdint>

namespace marvik {
namespace {

constexpr std::uint16_t NewClassTag = 0xFFFF;
constexpr std::uint16_t FirstClassTag = 0x8001; // the class stored first, by its index
constexpr std::uint16_t CookieSchema = 1;
constexpr std::string_view CookieClassName = "CHttpCookie";

void PutByte(std::string& out, std::uint8_t value)
{
    out += static_cast<char>(value);
}

void PutWord(std::string& out, std::uint16_t value)
{
    PutByte(out, value & 0xFF);
    PutByte(out, value >> 8);
}

void PutDword(std::string& out, std::uint32_t value)
{
    PutWord(out, value & 0xFFFF);
    PutWord(out, value >> 16);
}

// 254 bytes get the single length byte FE, but 255 bytes get FF FF 00, because a lone FF announces
// the longer form. 65534 bytes get FF FF FF FE FF 00 00, as 0xFFFE may not appear as a WORD
// length.
void PutString(std::string& out, std::string_view text)
{
    const std::size_t n = text.size();
    if (n < 0xFF) {
        PutByte(out, static_cast<std::uint8_t>(n));
    } else if (n < 0xFFFE) {
        PutByte(out, 0xFF);
        PutWord(out, static_cast<std::uint16_t>(n));
    } else {
        PutByte(out, 0xFF);
        PutWord(out, 0xFFFF);
        PutDword(out, static_cast<std::uint32_t>(n));
    }
    out += text;
}

// Reads fields from the front of the bytes; every read fails once one field would reach past them.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes)
        : m_rest(bytes)
    {
    }

    bool AtEnd() const { return m_rest.empty(); }

    // The view handed out points into the caller's bytes and lives no longer than they do. A
    // failed read moves nothing.
    bool Bytes(std::size_t n, std::string_view& out)
    {
        if (n > m_rest.size())
            return false;
        out = m_rest.substr(0, n);
        m_rest.remove_prefix(n);
        return true;
    }

    bool Number(std::size_t size, std::uint32_t& value)
    {
        std::string_view bytes;
        if (!Bytes(size, bytes))
            return false;
        value = 0;
        // Runs from the last byte down, since the lowest comes first: 01 80 gives 0x80, then
        // 0x8001.
        for (std::size_t i = size; i-- > 0;)
            value = value << 8 | static_cast<std::uint8_t>(bytes[i]);
        return true;
    }

    bool String(std::string& out)
    {
        std::uint32_t n = 0;
        if (!Number(1, n))
            return false;
        if (n == 0xFF) {
            if (!Number(2, n))
                return false;
            // 0xFFFE would mark a form of string that the file never holds.
            if (n == 0xFFFE)
                return false;
            // Number overwrites n, so the longer length replaces the marker just read.
            if (n == 0xFFFF && !Number(4, n))
                return false;
        }
        std::string_view bytes;
        if (!Bytes(n, bytes))
            return false;
        out.assign(bytes);
        return true;
    }

private:
    std::string_view m_rest;
};

// A short tag counts only once a full one has named the class; a full tag may also come again
// later.
bool ReadObjectTag(FieldReader& in, bool& classKnown)
{
    std::uint32_t tag = 0;
    if (!in.Number(2, tag))
        return false;
    if (tag == FirstClassTag)
        return classKnown;
    if (tag != NewClassTag)
        return false;
    std::uint32_t schema = 0;
    std::uint32_t nameLength = 0;
    std::string_view name;
    if (!in.Number(2, schema) || schema != CookieSchema || !in.Number(2, nameLength)
        || !in.Bytes(nameLength, name) || name != CookieClassName)
        return false;
    classKnown = true;
    return true;
}

bool ReadCookie(FieldReader& in, CHttpCookie& cookie)
{
    std::uint32_t expiry = 0;
    std::uint32_t secure = 0;
    if (!in.String(cookie.name) || !in.String(cookie.nameValue) || !in.String(cookie.domain)
        || !in.String(cookie.path) || !in.Number(4, expiry) || !in.Number(4, secure))
        return false;
    cookie.expiry = static_cast<std::int32_t>(expiry);
    cookie.secure = secure != 0;
    cookie.transient = false;
    cookie.fresh = false;
    return true;
}

} // namespace

std::string WriteCookieFile(const std::vector<CHttpCookie>& cookies)
{
    std::string out;
    bool first = true;
    for (const CHttpCookie& cookie : cookies) {
        if (first) {
            PutWord(out, NewClassTag);
            PutWord(out, CookieSchema);
            PutWord(out, static_cast<std::uint16_t>(CookieClassName.size()));
            out += CookieClassName;
            first = false;
        } else {
            PutWord(out, FirstClassTag);
        }
        PutString(out, cookie.name);
        PutString(out, cookie.nameValue);
        PutString(out, cookie.domain);
        PutString(out, cookie.path);
        PutDword(out, static_cast<std::uint32_t>(cookie.expiry));
        PutDword(out, cookie.secure ? 1 : 0);
    }
    return out;
}

std::vector<CHttpCookie> ReadCookieFile(std::string_view bytes)
{
    std::vector<CHttpCookie> cookies;
    FieldReader in(bytes);
    bool classKnown = false;
    while (!in.AtEnd()) {
        CHttpCookie cookie;
        // push_back waits for both reads, so a cookie cut short is dropped whole and those before
        // it are kept.
        if (!ReadObjectTag(in, classKnown) || !ReadCookie(in, cookie))
            break;
        cookies.push_back(std::move(cookie));
    }
    return cookies;
}

} // namespace marvik

/*
 * Allocates, measures, converts and frees length-prefixed UTF-16 strings, and gives the owning
 * class its assignments. The conversions that make a string end in SysAllocStringLen, the one
 * place that lays out a block. Those that read one go through bstrView, which takes the length
 * from the prefix.
 */
#include "platform/com/Bstr.h"

#include "platform/base/Cp1252.h"

#include <QString>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace platform::com {
namespace {

// The prefix holds the byte length; the characters follow it.
constexpr std::size_t kPrefix = sizeof(std::uint32_t);

std::uint32_t* prefixOf(BSTR text)
{
    // Holds only for a pointer that SysAllocStringLen returned; one into the middle of a string
    // would read characters as the length.
    return reinterpret_cast<std::uint32_t*>(text) - 1;
}

} // namespace

BSTR SysAllocStringLen(const OLECHAR* text, UINT length) noexcept
{
    // Keeps prefix, text and NUL together within 32 bits, so the byte length fits its field.
    if (length > (std::numeric_limits<std::uint32_t>::max() - kPrefix) / 2 - 1)
        return nullptr;
    const std::size_t bytes = std::size_t(length) * sizeof(OLECHAR);
    // Three characters take 4 + 6 + 2 = 12 bytes, and the prefix then says 6, leaving out the NUL.
    auto* block = static_cast<std::uint32_t*>(std::malloc(kPrefix + bytes + sizeof(OLECHAR)));
    if (!block)
        return nullptr;
    block[0] = static_cast<std::uint32_t>(bytes);
    BSTR chars = reinterpret_cast<BSTR>(block + 1);
    if (text)
        std::memcpy(chars, text, bytes);
    else
        std::memset(chars, 0, bytes);
    chars[length] = 0;
    return chars;
}

BSTR SysAllocString(const OLECHAR* text) noexcept
{
    if (!text)
        return nullptr;
    return SysAllocStringLen(text, static_cast<UINT>(std::char_traits<char16_t>::length(text)));
}

void SysFreeString(BSTR text) noexcept
{
    if (text)
        std::free(prefixOf(text));
}

UINT SysStringByteLen(BSTR text) noexcept
{
    return text ? *prefixOf(text) : 0;
}

UINT SysStringLen(BSTR text) noexcept
{
    return SysStringByteLen(text) / sizeof(OLECHAR);
}

BSTR bstrFromUtf16(std::u16string_view text) noexcept
{
    // An empty view gives an allocated string of length 0, not null, so null here means that the
    // allocation failed.
    return SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
}

std::u16string_view bstrView(BSTR text) noexcept
{
    if (!text)
        return {};
    return { text, SysStringLen(text) };
}

BSTR bstrFromCp1252(std::string_view text) noexcept
{
    // One character per byte is enough, as each Windows-1252 byte becomes a single UTF-16 unit.
    BSTR out = SysAllocStringLen(nullptr, static_cast<UINT>(text.size()));
    if (!out)
        return nullptr;
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = base::cp1252ToUnicode(static_cast<unsigned char>(text[i]));
    return out;
}

std::string cp1252FromBstr(BSTR text)
{
    return base::utf16ToCp1252(bstrView(text));
}

BSTR bstrFromQString(const QString& text) noexcept
{
    return SysAllocStringLen(
        reinterpret_cast<const OLECHAR*>(text.utf16()), static_cast<UINT>(text.size()));
}

QString qstringFromBstr(BSTR text)
{
    // Passing the length on keeps text after an embedded NUL.
    const std::u16string_view v = bstrView(text);
    return QString::fromUtf16(v.data(), static_cast<qsizetype>(v.size()));
}

BSTR bstrFromUtf8(std::string_view text) noexcept
{
    // QString may throw when memory runs out, which would end the program if it left a noexcept
    // function.
    try {
        const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        return SysAllocStringLen(
            reinterpret_cast<const OLECHAR*>(s.utf16()), static_cast<UINT>(s.size()));
    } catch (...) {
        return nullptr;
    }
}

std::string utf8FromBstr(BSTR text)
{
    return qstringFromBstr(text).toStdString();
}

Bstr& Bstr::operator=(const Bstr& other)
{
    // Assigning a string to itself would otherwise free the text before copying it.
    if (this != &other) {
        SysFreeString(text_);
        text_ = copyOf(other.text_);
    }
    return *this;
}

Bstr& Bstr::operator=(Bstr&& other) noexcept
{
    if (this != &other) {
        SysFreeString(text_);
        text_ = other.detach();
    }
    return *this;
}

BSTR* Bstr::out() noexcept
{
    SysFreeString(text_);
    // A callee that fails without writing then leaves an empty string behind, not a pointer to
    // freed memory.
    text_ = nullptr;
    return &text_;
}

BSTR Bstr::copyOf(BSTR text) noexcept
{
    if (!text)
        return nullptr;
    return SysAllocStringLen(text, SysStringLen(text));
}

} // namespace platform::com

#pragma once

#include "platform/com/ComTypes.h"

#include <string>
#include <string_view>

class QString;

// Automation strings: UTF-16 (char16_t, since wchar_t is 32 bits here), preceded by their byte
// length and followed by a NUL. The pointer points at the first character, so a BSTR reads as an
// ordinary NUL-terminated string; a null BSTR counts as "" everywhere.
namespace platform::com {

using OLECHAR = char16_t;
using BSTR = OLECHAR*;

// A new string holding the text up to its NUL; null for a null source.
BSTR SysAllocString(const OLECHAR* text) noexcept;
// A new string of `length` characters copied from `text`, or zero-filled when `text` is null.
BSTR SysAllocStringLen(const OLECHAR* text, UINT length) noexcept;
void SysFreeString(BSTR text) noexcept;
// Characters, from the length prefix (so embedded NULs count); 0 for null.
UINT SysStringLen(BSTR text) noexcept;
UINT SysStringByteLen(BSTR text) noexcept;

BSTR bstrFromUtf16(std::u16string_view text) noexcept;
std::u16string_view bstrView(BSTR text) noexcept;
// Conversion to and from the Windows-1252 text that the control keeps.
BSTR bstrFromCp1252(std::string_view text) noexcept;
std::string cp1252FromBstr(BSTR text);
// Qt's strings, for the program's side.
BSTR bstrFromQString(const QString& text) noexcept;
QString qstringFromBstr(BSTR text);
// UTF-8, for paths and registry data.
BSTR bstrFromUtf8(std::string_view text) noexcept;
std::string utf8FromBstr(BSTR text);

// Owns one BSTR and frees it.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::u16string_view text)
        : text_(bstrFromUtf16(text))
    {
    }
    // Takes over a string the caller owned.
    static Bstr attach(BSTR text) noexcept
    {
        Bstr b;
        b.text_ = text;
        return b;
    }
    static Bstr fromCp1252(std::string_view text) noexcept { return attach(bstrFromCp1252(text)); }

    Bstr(const Bstr& other)
        : text_(copyOf(other.text_))
    {
    }
    Bstr(Bstr&& other) noexcept
        : text_(other.detach())
    {
    }
    Bstr& operator=(const Bstr& other);
    Bstr& operator=(Bstr&& other) noexcept;
    ~Bstr() { SysFreeString(text_); }

    BSTR get() const { return text_; }
    // Hands the string over to the caller, who frees it.
    BSTR detach() noexcept
    {
        BSTR t = text_;
        text_ = nullptr;
        return t;
    }
    // For an out argument: frees the present string first.
    BSTR* out() noexcept;
    UINT length() const { return SysStringLen(text_); }
    std::u16string_view view() const { return bstrView(text_); }
    std::string toCp1252() const { return cp1252FromBstr(text_); }

private:
    static BSTR copyOf(BSTR text) noexcept;

    BSTR text_ = nullptr;
};

} // namespace platform::com

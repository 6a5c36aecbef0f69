#pragma once

#include <cstdint>

// The fixed-width types that the component interfaces are declared with. Widths follow the 32-bit
// platform the interfaces come from: a "long" there is 32 bits, so LONG is int32_t here.
namespace platform::com {

using BYTE = std::uint8_t;
using USHORT = std::uint16_t;
using SHORT = std::int16_t;
using ULONG = std::uint32_t;
using LONG = std::int32_t;
using DWORD = std::uint32_t;
using UINT = std::uint32_t;
using INT = std::int32_t;
using BOOL = std::int32_t;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
using LCID = std::uint32_t;
using SCODE = std::int32_t;
using DISPID = std::int32_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;

// Days since 30 December 1899, with the time of day as the fraction.
using DATE = double;

// Currency: a fixed-point number scaled by 10000 (font sizes travel in it).
struct CY {
    std::int64_t int64;
};
inline bool operator==(CY a, CY b)
{
    return a.int64 == b.int64;
}

// 0x00BBGGRR, or a system-colour index with bit 31 set.
using OLE_COLOR = std::uint32_t;
using COLORREF = std::uint32_t;

// Window, cursor, palette and drawing-context handles cross the interfaces as 32-bit numbers.
using OLE_HANDLE = std::int32_t;

struct SIZEL {
    LONG cx = 0;
    LONG cy = 0;
};

inline constexpr LCID LOCALE_USER_DEFAULT = 0x400;

} // namespace platform::com

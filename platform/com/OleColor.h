#pragma once

#include "platform/com/ComTypes.h"
#include "platform/com/HResult.h"

namespace platform::com {

// Turns an OLE colour into 0x00BBGGRR: plain colours pass, palette-relative ones (0x02 in the top
// byte) lose the flag since a true-colour display has no palette, and system-colour indexes
// (bit 31 set) map to a fixed table of the classic scheme. E_INVALIDARG for anything else.
HRESULT OleTranslateColor(OLE_COLOR color, COLORREF* result) noexcept;

constexpr COLORREF rgb(unsigned r, unsigned g, unsigned b)
{
    return r | g << 8 | b << 16;
}

} // namespace platform::com

#pragma once

#include "platform/com/Guid.h"

namespace platform::com {

// The class ids of the system's stock property pages, as objects list them among their pages.
// No such pages exist here; a frame that shows pages finds no class behind them.
inline constexpr CLSID CLSID_StockFontPage { 0x7EBDAAE0, 0x8120, 0x11CF,
    { 0x89, 0x9F, 0x00, 0xAA, 0x00, 0x68, 0x8B, 0x10 } };
inline constexpr CLSID CLSID_StockColorPage { 0x7EBDAAE1, 0x8120, 0x11CF,
    { 0x89, 0x9F, 0x00, 0xAA, 0x00, 0x68, 0x8B, 0x10 } };

} // namespace platform::com

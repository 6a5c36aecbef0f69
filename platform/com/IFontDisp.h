#pragma once

#include "platform/com/IDispatch.h"

namespace platform::com {

inline constexpr DISPID DISPID_FONT_NAME = 0;
inline constexpr DISPID DISPID_FONT_SIZE = 2;
inline constexpr DISPID DISPID_FONT_BOLD = 3;
inline constexpr DISPID DISPID_FONT_ITALIC = 4;
inline constexpr DISPID DISPID_FONT_UNDER = 5;
inline constexpr DISPID DISPID_FONT_STRIKE = 6;
inline constexpr DISPID DISPID_FONT_WEIGHT = 7;
inline constexpr DISPID DISPID_FONT_CHARSET = 8;

// The late-bound face of a font object: its properties by the dispids above.
class IFontDisp : public IDispatch {
public:
    using Base = IDispatch;
    static constexpr IID iid { 0xBEF6E003, 0xA874, 0x101A,
        { 0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB } };

protected:
    ~IFontDisp() = default;
};

} // namespace platform::com

#pragma once

#include "platform/com/ComTypes.h"

// The values that travel through a device context: points and sizes in logical units, colours,
// pens, brushes, text metrics and the flags of the text and clipping calls.
namespace platform::win {

using com::COLORREF;

// A colour that names no colour: no text colour, no brush, no pen.
inline constexpr COLORREF kNoColor = 0xFFFFFFFF;
// Added to a colour, it asks for the nearest colour of the selected palette. A true-colour display
// has no palette, so such a colour draws as its red, green and blue.
inline constexpr COLORREF kPaletteRelative = 0x02000000;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    bool operator==(const Size&) const = default;
};

// The metrics of the selected font, in logical units. tmHeight = tmAscent + tmDescent.
struct TextMetric {
    int tmHeight = 0;
    int tmAscent = 0;
    int tmDescent = 0;
    int tmAveCharWidth = 0;
    int tmExternalLeading = 0;
    bool operator==(const TextMetric&) const = default;
};

enum class PenStyle {
    Solid,
    // Three pixels on, three off; the gaps take the background colour in opaque mode.
    Dot,
    Null,
    // As solid, but a figure's outline stays inside its bounding rectangle whatever its width.
    InsideFrame,
};

// width is in logical units; 0 draws one device pixel whatever the mapping.
struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;
    COLORREF color = 0;
    bool operator==(const Pen&) const = default;
};

enum class BrushStyle {
    Solid,
    Null,
    // Black and white pixels by turns, fixed to the device's pixel grid.
    Halftone,
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    COLORREF color = 0xFFFFFF;
    bool operator==(const Brush&) const = default;

    static Brush solid(COLORREF color) { return { BrushStyle::Solid, color }; }
    static Brush null() { return { BrushStyle::Null, 0 }; }
    static Brush halftone() { return { BrushStyle::Halftone, 0 }; }
};

enum class BkMode { Transparent = 1, Opaque = 2 };

// Text alignment: the point given to text output is the top of the text, and its left edge or its
// centre.
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_CENTER = 6;

// ExtTextOut: clip the text to the given rectangle.
inline constexpr unsigned ETO_CLIPPED = 4;

// DrawText formats.
inline constexpr unsigned DT_TOP = 0x0;
inline constexpr unsigned DT_LEFT = 0x0;
inline constexpr unsigned DT_CENTER = 0x1;
// Only together with DT_SINGLELINE.
inline constexpr unsigned DT_VCENTER = 0x4;
inline constexpr unsigned DT_WORDBREAK = 0x10;
inline constexpr unsigned DT_SINGLELINE = 0x20;
inline constexpr unsigned DT_NOCLIP = 0x100;
inline constexpr unsigned DT_NOPREFIX = 0x800;

// How PatBlt combines the selected brush with what is there.
enum class PatternOp {
    Copy,
    // Each pixel XOR the brush's: the half-tone brush inverts every other pixel, and a second
    // inversion restores them.
    Invert,
};

enum class MapMode {
    // One logical unit is one device pixel.
    Text = 1,
    // Logical units scale to device pixels by viewport extent / window extent, per axis.
    Anisotropic = 8,
};

enum class RegionKind { Error = 0, Null = 1, Simple = 2 };

enum class DeviceCap {
    HorzRes = 8, // width in device pixels
    VertRes = 10, // height in device pixels
    NumColors = 24, // -1 on a true-colour device
    RasterCaps = 38, // 0 when the device cannot take pixels
    LogPixelsX = 88,
    LogPixelsY = 90,
};

// RASTERCAPS bits of a device that takes bitmaps.
inline constexpr int RC_BITBLT = 0x1;
inline constexpr int RC_DI_BITMAP = 0x80;
inline constexpr int RC_STRETCHBLT = 0x800;

} // namespace platform::win

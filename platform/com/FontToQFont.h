#pragma once

class QFont;

namespace platform::com {

class IFont;

// The Qt font for a font object: face, point size, weight (0 counts as normal), italic,
// underline, strike-out. A null font gives Qt's default font.
QFont toQFont(IFont* font);

} // namespace platform::com

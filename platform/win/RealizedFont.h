#pragma once

#include "platform/win/DcTypes.h"
#include "platform/win/LogFont.h"

#include <QFont>
#include <QRawFont>

#include <array>

namespace platform::win {

// A font description realized through Qt: the font, its metrics in pixels, and the width and glyph
// of each of the 256 bytes (Windows-1252). Made on the GUI thread; read-only afterwards.
class RealizedFont {
public:
    explicit RealizedFont(const LogFont& description);

    const QFont& font() const { return font_; }
    const QRawFont& rawFont() const { return rawFont_; }
    const TextMetric& metrics() const { return metrics_; }
    int width(unsigned char byte) const { return widths_[byte]; }
    quint32 glyph(unsigned char byte) const { return glyphs_[byte]; }
    // The top of the underline below the baseline, the top of the strike-out line above it, and
    // the thickness of both.
    int underlineOffset() const { return underlineOffset_; }
    int strikeOutOffset() const { return strikeOutOffset_; }
    int lineWidth() const { return lineWidth_; }

private:
    QFont font_;
    QRawFont rawFont_;
    TextMetric metrics_;
    std::array<int, 256> widths_ {};
    std::array<quint32, 256> glyphs_ {};
    int underlineOffset_ = 0;
    int strikeOutOffset_ = 0;
    int lineWidth_ = 1;
};

} // namespace platform::win

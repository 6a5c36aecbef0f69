#include "platform/win/RealizedFont.h"

#include "platform/base/Cp1252.h"
#include "platform/com/FaceSubstitutes.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QList>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace platform::win {
namespace {

// The pixel size of a font asked for with lfHeight 0.
constexpr int kDefaultPixelSize = 16;
// No page or property makes fonts this large on purpose; larger requests are made at this size, so
// that no glyph needs an image of gigabytes.
constexpr int kLargestPixelSize = 4096;

QFont makeFont(const LogFont& description, int pixelSize)
{
    platform::com::installFaceSubstitutes();
    QString generic = QStringLiteral("sans-serif");
    QFont::StyleHint hint = QFont::SansSerif;
    switch (description.lfPitchAndFamily & 0xF0) {
    case FF_ROMAN:
        generic = QStringLiteral("serif");
        hint = QFont::Serif;
        break;
    case FF_MODERN:
        generic = QStringLiteral("monospace");
        hint = QFont::TypeWriter;
        break;
    default:
        break;
    }
    QFont font;
    const QString face = base::cp1252ToQString(description.lfFaceName);
    font.setFamily(face.isEmpty() ? generic : face);
    // Where the face is not installed, the hint chooses what stands in for it.
    font.setStyleHint(hint);
    font.setPixelSize(pixelSize);
    const int weight = description.lfWeight <= 0 ? FW_NORMAL : std::min(description.lfWeight, 1000);
    font.setWeight(static_cast<QFont::Weight>(weight));
    font.setItalic(description.lfItalic != 0);
    font.setUnderline(description.lfUnderline != 0);
    font.setStrikeOut(description.lfStrikeOut != 0);
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// Ascent and descent rounded up, so that the glyphs' ink, smoothing included, stays in the cell.
TextMetric measure(const QFont& font)
{
    const QFontMetricsF exact(font);
    const QFontMetrics rounded(font);
    TextMetric metrics;
    metrics.tmAscent = static_cast<int>(std::ceil(exact.ascent()));
    metrics.tmDescent = static_cast<int>(std::ceil(exact.descent()));
    metrics.tmHeight = metrics.tmAscent + metrics.tmDescent;
    metrics.tmAveCharWidth = rounded.averageCharWidth();
    metrics.tmExternalLeading = std::max(0, rounded.leading());
    return metrics;
}

int metricsHeight(const QFont& font)
{
    return measure(font).tmHeight;
}

// The largest pixel size whose metrics height does not exceed the cell height.
int pixelSizeForCell(const LogFont& description, int cell)
{
    int size = cell;
    const int height = metricsHeight(makeFont(description, size));
    if (height <= cell)
        return size;
    size = std::max(1, static_cast<int>(static_cast<long long>(size) * cell / height));
    while (size > 1 && metricsHeight(makeFont(description, size)) > cell)
        --size;
    while (size < cell && metricsHeight(makeFont(description, size + 1)) <= cell)
        ++size;
    return size;
}

int pixelSizeFor(const LogFont& description)
{
    if (description.lfHeight == 0)
        return kDefaultPixelSize;
    const int height = static_cast<int>(
        std::min<long long>(std::llabs(description.lfHeight), kLargestPixelSize));
    if (description.lfHeight < 0)
        return height;
    return pixelSizeForCell(description, height);
}

} // namespace

RealizedFont::RealizedFont(const LogFont& description)
    : font_(makeFont(description, pixelSizeFor(description)))
    , rawFont_(QRawFont::fromFont(font_))
{
    metrics_ = measure(font_);
    const QFontMetrics metrics(font_);

    QString all(256, QChar());
    for (int byte = 0; byte < 256; ++byte) {
        const QChar character(base::cp1252ToUnicode(static_cast<unsigned char>(byte)));
        all[byte] = character;
        widths_[byte] = metrics.horizontalAdvance(character);
    }
    const QList<quint32> glyphs = rawFont_.glyphIndexesForString(all);
    for (int byte = 0; byte < 256 && byte < glyphs.size(); ++byte)
        glyphs_[byte] = glyphs[byte];

    // Both lines stay inside the character cell, where the text's background is.
    lineWidth_ = std::max(1, metrics.lineWidth());
    underlineOffset_ = std::min(metrics.underlinePos(), metrics_.tmDescent - lineWidth_);
    strikeOutOffset_ = std::min(metrics.strikeOutPos(), metrics_.tmAscent);
}

} // namespace platform::win

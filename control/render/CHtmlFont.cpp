/*
 * Fills in a font description, from a control's font property or from another font, and turns it
 * into a font object. Both Init methods end in Create, which returns at once while a font object
 * exists, so they need a font without one. DeleteFont keeps the description, so a later Create can
 * make the font again.
 */
#include "control/render/CHtmlFont.h"

#include "control/render/DocumentFonts.h"
#include "platform/com/FontToQFont.h"
#include "platform/win/FontFaces.h"

#include <QFont>
#include <QString>

#include <iterator>

namespace marvik {

namespace {

QFont documentFont(int index)
{
    // An index outside the table gives Qt's default font instead of a read past its end.
    if (index < 0 || index >= static_cast<int>(std::size(DocumentFonts)))
        return QFont();
    const DocumentFont& font = DocumentFonts[index];
    QFont q(QString::fromLatin1(font.face));
    q.setPointSize(font.points);
    q.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    q.setItalic(font.italic);
    return q;
}

} // namespace

void CHtmlFont::InitFromStock(int index, platform::com::IFont* property, int clipPrecision)
{
    classIndex = index;
    size = 3;
    logFont = platform::win::logFontOf(
        property ? platform::com::toQFont(property) : documentFont(index));
    logFont.lfClipPrecision = static_cast<std::uint8_t>(clipPrecision);
    Create();
}

void CHtmlFont::InitDerived(const CHtmlFont& base, std::string_view face, bool bold, bool italic,
    bool underline, bool strikeOut, int htmlSize, int height)
{
    classIndex = base.classIndex;
    size = htmlSize;
    logFont = base.logFont;
    // At equal sizes the base font's height stays. Size -3 differs from 3, so it takes the new
    // height.
    if (htmlSize != base.size)
        logFont.lfHeight = height;
    logFont.lfFaceName = std::string(face);
    logFont.lfItalic = italic ? 1 : 0;
    logFont.lfUnderline = underline ? 1 : 0;
    logFont.lfStrikeOut = strikeOut ? 1 : 0;
    // The base font's pitch and family may not suit the new face, so they are not carried over.
    logFont.lfPitchAndFamily = 0;
    logFont.lfWeight = bold ? platform::win::FW_BOLD : platform::win::FW_NORMAL;
    Create();
}

void CHtmlFont::Create()
{
    if (font)
        return;
    font = platform::win::Font::create(logFont);
    // The description read back differs only the first time, before the font is in the cache (a
    // face cut to its longest length); later creations write nothing that readers share.
    if (font->description() != logFont)
        logFont = font->description();
}

void CHtmlFont::DeleteFont()
{
    font.reset();
}

} // namespace marvik

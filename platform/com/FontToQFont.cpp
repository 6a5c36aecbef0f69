/*
 * Builds a QFont from a COM font object by calling its getters one by one, after asking for the
 * face substitutes to be installed.
 */
#include "platform/com/FontToQFont.h"

#include "platform/com/FaceSubstitutes.h"
#include "platform/com/IFont.h"

#include <QFont>
#include <QString>
#include <algorithm>

namespace platform::com {

QFont toQFont(IFont* font)
{
    installFaceSubstitutes();
    QFont q;
    if (!font)
        return q;
    Bstr name;
    CY size {};
    SHORT weight = 0;
    BOOL italic = 0, underline = 0, strike = 0;
    font->get_Name(name.out());
    font->get_Size(&size);
    font->get_Weight(&weight);
    font->get_Italic(&italic);
    font->get_Underline(&underline);
    font->get_Strikethrough(&strike);
    const std::u16string_view face = name.view();
    q.setFamily(QString::fromUtf16(face.data(), static_cast<qsizetype>(face.size())));
    // The currency value counts ten-thousandths, so 82500 gives 8.25 points. Zero or less keeps
    // Qt's default size.
    if (size.int64 > 0)
        q.setPointSizeF(static_cast<double>(size.int64) / 10000.0);
    // Both scales run from 100 (thin) to 900 (black).
    const int w = weight <= 0 ? QFont::Normal : std::clamp<int>(weight, 1, 1000);
    // Qt takes weights from 1 to 1000, so values between its named ones, such as 450, pass through
    // the cast unchanged.
    q.setWeight(static_cast<QFont::Weight>(w));
    q.setItalic(italic);
    q.setUnderline(underline);
    q.setStrikeOut(strike);
    return q;
}

} // namespace platform::com

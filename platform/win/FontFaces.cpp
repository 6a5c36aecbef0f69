/*
 * Lists the faces on offer and describes a QFont as a LogFont. Both convert Qt's family names to
 * Windows-1252 by the same call.
 */
#include "platform/win/FontFaces.h"

#include "platform/base/Cp1252.h"
#include "platform/com/FaceSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <cmath>

namespace platform::win {
namespace {

constexpr double kLogicalPixelsPerInch = 96.0;
constexpr double kPointsPerInch = 72.0;

} // namespace

std::vector<std::string> installedFaces()
{
    std::vector<std::string> faces;
    for (const QString& family : QFontDatabase::families())
        faces.push_back(base::qstringToCp1252(family));
    // Appended without a check for duplicates: a face that is also a Qt family appears twice.
    for (const com::FaceSubstitute& row : com::faceSubstitutes())
        faces.emplace_back(row.face);
    return faces;
}

LogFont logFontOf(const QFont& font)
{
    LogFont description;
    // pixelSize() is -1 for a font set in points; 12 points then give 12 * 96 / 72 = 16, stored as
    // -16.
    if (font.pixelSize() > 0)
        description.lfHeight = -font.pixelSize();
    else
        description.lfHeight = -static_cast<int>(
            std::lround(font.pointSizeF() * kLogicalPixelsPerInch / kPointsPerInch));
    description.lfWeight = font.weight();
    description.lfItalic = font.italic() ? 1 : 0;
    description.lfUnderline = font.underline() ? 1 : 0;
    description.lfStrikeOut = font.strikeOut() ? 1 : 0;
    description.lfFaceName = base::qstringToCp1252(font.family());
    // Cut after the conversion, since the limit counts Windows-1252 bytes.
    if (description.lfFaceName.size() > LogFont::kMaxFace)
        description.lfFaceName.resize(LogFont::kMaxFace);
    return description;
}

} // namespace platform::win

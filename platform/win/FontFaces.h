#pragma once

#include "platform/win/LogFont.h"

#include <string>
#include <vector>

class QFont;

namespace platform::win {

// The faces a page may name and get: Qt's font families, plus the faces of the substitute table
// ("Arial", "MS Sans Serif"...), which draw with the installed faces of close metrics.
// Windows-1252, as the system spells them. GUI thread.
std::vector<std::string> installedFaces();

// The description of a Qt font (such as a font property's, through toQFont) at 96 logical pixels
// per inch: a point size becomes a negative character height, the family the face.
LogFont logFontOf(const QFont& font);

} // namespace platform::win

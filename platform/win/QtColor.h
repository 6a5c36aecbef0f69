#pragma once

#include "platform/win/DcTypes.h"

#include <QColor>

#include <optional>

namespace platform::win {

// The colour a COLORREF draws in: plain and palette-relative colours as their red, green and blue;
// none for kNoColor and anything else that names no colour.
std::optional<QColor> toQColor(COLORREF color);
COLORREF fromQColor(const QColor& color);

} // namespace platform::win

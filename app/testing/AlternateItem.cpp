/*
 * Turns answer keys and stored answers into an item kind, a rectangle or a point by cutting the
 * text at colons, semicolons and commas. The numbers pass through one lenient parser, so malformed
 * text yields zeros instead of an error.
 */
#include "app/testing/AlternateItem.h"

#include "app/core/TextHelpers.h"

#include <cmath>

namespace velmora {

namespace {

double numberOrZero(const QString& text)
{
    bool ok = false;
    const double value = TrimBlanks(text).toDouble(&ok);
    // The conversion also accepts "inf" and "nan"; the finite test turns them into 0 before they
    // reach the rounding and the casts.
    return ok && std::isfinite(value) ? value : 0.0;
}

// To the nearest whole number, halves to even; kept well inside the range of int.
int wholeNumber(const QString& text)
{
    const double value = std::nearbyint(numberOrZero(text));
    constexpr double kLimit = 1 << 30;
    // The clamp comes before the cast, because casting a double outside the range of int is
    // undefined behaviour.
    return static_cast<int>(std::fmax(-kLimit, std::fmin(kLimit, value)));
}

} // namespace

ItemKind ItemKindOf(const QString& answerChar)
{
    if (answerChar.contains(QStringLiteral("N3")))
        return ItemKind::HotSpot;
    if (answerChar.contains(QStringLiteral("N2")))
        return ItemKind::FillIn;
    if (answerChar.contains(QStringLiteral("N1")))
        return ItemKind::CheckBox;
    return ItemKind::None;
}

HotSpotArea HotSpotAreaOf(const QString& answerChar)
{
    // "N3:10,20;110,80" leaves "10,20;110,80" here, and its two halves give {10, 20, 110, 80}.
    const QString rects = GetField(2, answerChar, QStringLiteral(":"));
    const QString first = GetField(1, rects, QStringLiteral(";"));
    const QString second = GetField(2, rects, QStringLiteral(";"));
    const QString comma = QStringLiteral(",");
    return { wholeNumber(GetField(1, first, comma)), wholeNumber(GetField(2, first, comma)),
        wholeNumber(GetField(1, second, comma)), wholeNumber(GetField(2, second, comma)) };
}

std::optional<ClickPoint> StoredClickPoint(const QString& answer)
{
    const QString value = TrimBlanks(
        ReplaceAll(GetField(2, answer, QStringLiteral(":")), QStringLiteral("[correct]"), {}));
    // "N3: 120,45 [correct]" has become "120,45"; a bare "N3:" leaves nothing and so gives no
    // point.
    if (value.isEmpty())
        return std::nullopt;
    const QString point = GetField(1, value, QStringLiteral(";"));
    return ClickPoint { static_cast<float>(numberOrZero(GetField(1, point, QStringLiteral(",")))),
        static_cast<float>(numberOrZero(GetField(2, point, QStringLiteral(",")))) };
}

} // namespace velmora

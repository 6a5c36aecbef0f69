/*
 * Gathers the areas of an image map and finds the one under a point. GetCurrentArea opens an area
 * on demand, ParseCoords appends numbers to it, and CloseArea finishes it, so that the next
 * request starts another. Polygons must be closed before hit testing to have their outline
 * completed.
 */
#include "control/document/CMapElement.h"

#include "control/document/ImageMapHitTest.h"
#include "platform/base/NumberText.h"

namespace marvik {

namespace {

bool areaContains(const MapArea& area, int x, int y)
{
    const std::vector<std::int32_t>& c = area.coords;
    // The size tests guard the indexing; areas with too few numbers are never hit.
    switch (area.shape) {
    case MapArea::ShapeRect:
        return c.size() >= 4 && HitTestRect(c[0], c[1], c[2], c[3], x, y);
    case MapArea::ShapeCircle:
        return c.size() >= 3 && HitTestCircle(c[0], c[1], c[2], x, y);
    case MapArea::ShapePolygon:
        return c.size() >= 6 && HitTestPolygonArea(area, x, y);
    default:
        return false;
    }
}

} // namespace

MapArea& CMapElement::GetCurrentArea()
{
    if (currentArea < 0 || currentArea >= static_cast<std::int32_t>(areas.size())) {
        areas.emplace_back();
        currentArea = static_cast<std::int32_t>(areas.size()) - 1;
    }
    // The reference holds only until another area is added, which may move the vector's contents.
    return areas[currentArea];
}

void CMapElement::CloseArea()
{
    if (currentArea < 0 || currentArea >= static_cast<std::int32_t>(areas.size()))
        return;
    MapArea& area = areas[currentArea];
    // Cleared before the early returns, so that areas of every shape are closed.
    currentArea = -1;
    if (area.shape != MapArea::ShapePolygon)
        return;
    std::vector<std::int32_t>& c = area.coords;
    // A dangling x without its y would shift every pair after the closing point.
    if (c.size() % 2 != 0)
        c.pop_back();
    if (c.size() < 4)
        return;
    const std::size_t last = c.size() - 2;
    // The points 0,0, 10,0, 10,10 gain a final 0,0; an outline that already ends where it began is
    // left as it is.
    if (c[last] != c[0] || c[last + 1] != c[1]) {
        const std::int32_t x = c[0];
        const std::int32_t y = c[1];
        c.push_back(x);
        c.push_back(y);
    }
}

void CMapElement::ParseCoords(std::string_view text)
{
    MapArea& area = GetCurrentArea();
    for (;;) {
        const std::size_t digit = text.find_first_of("0123456789");
        if (digit == std::string_view::npos)
            return;
        text.remove_prefix(digit);
        area.coords.push_back(platform::base::readCNumber(text));
        // The rest of a piece is skipped up to a comma or blank, so the 5 of "1.5,2" is not taken
        // for a number of its own.
        const std::size_t separator = text.find_first_of(", ");
        if (separator == std::string_view::npos)
            return;
        text.remove_prefix(separator);
    }
}

bool CMapElement::HitTest(
    int x, int y, std::string& href, std::string& target, std::string& alt) const
{
    for (const MapArea& area : areas) {
        if (!areaContains(area, x, y))
            continue;
        // The first area hit decides, even without an HREF: it hides later ones and yields false,
        // though href and target are already overwritten. The caller's alt survives when the area
        // has none.
        href = area.href;
        target = area.target;
        if (!area.alt.empty())
            alt = area.alt;
        return !area.href.empty();
    }
    return false;
}

} // namespace marvik

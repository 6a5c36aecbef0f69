#pragma once

#include "control/document/CHtmlElement.h"
#include "control/document/MapArea.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace marvik {

// A client-side image map (MAP) with its areas in document order.
class CMapElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;

    // The area being parsed; a fresh one is started when none is.
    MapArea& GetCurrentArea();
    MapArea& AddArea() { return GetCurrentArea(); }
    // Ends the current area, closing an open polygon by repeating its first point.
    void CloseArea();
    // Appends the numbers of a COORDS text to the current area.
    void ParseCoords(std::string_view text);
    // The first area holding the point gives its HREF and TARGET, and its ALT when that is not
    // empty; true when that HREF is not empty.
    bool HitTest(int x, int y, std::string& href, std::string& target, std::string& alt) const;

    std::string name;
    std::int32_t currentArea = -1;
    std::vector<MapArea> areas;
};

} // namespace marvik

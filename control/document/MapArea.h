#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace marvik {

// One AREA of a client-side image map, owned by its MAP.
struct MapArea {
    enum Shape {
        ShapeRect = 0, // left, top, right, bottom
        ShapeCircle = 1, // centre x, centre y, radius
        ShapePolygon = 2, // x, y pairs
    };

    std::string href;
    std::string target;
    std::string alt;
    std::int32_t shape = ShapeRect;
    std::vector<std::int32_t> coords;
};

} // namespace marvik

#pragma once

#include <string_view>
#include <vector>

namespace marvik {

// A FRAMESET's parsed ROWS or COLS list (pixels, percentages and relative weights), supplied by
// the frameset layout.
class IFrameSizeList {
public:
    virtual ~IFrameSizeList() = default;
    virtual void Parse(std::string_view text) = 0;
    virtual bool IsEmpty() const = 0;
    // One size per entry for a total extent.
    virtual std::vector<int> ComputeSizes(int total) const = 0;
};

} // namespace marvik

#pragma once

#include "control/document/IFrameSizeList.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace marvik {

// A FRAMESET's ROWS or COLS list: fixed sizes in pixels or percent of the extent, and relative
// weights that share what the fixed sizes leave. The layout parses the page's text into one the
// first time it meets the frameset; the frameset owns it.
class CFrameSizeList : public IFrameSizeList {
public:
    enum SizeKind : std::int32_t {
        SizePixels = 0,
        SizePercent = 1,
        SizeRelative = 2,
    };
    struct Entry {
        std::int32_t kind = SizePixels;
        std::int32_t value = 0;
    };

    // Replaces the entries by those of a list as pages write it ("100, 25%, 2*, *"): blanks and
    // line ends anywhere are ignored, empty pieces skipped. A piece ending in '*', and one whose
    // number is 0 or below, is a relative weight.
    void Parse(std::string_view text) override;
    bool IsEmpty() const override { return m_entries.empty(); }
    // One size per entry for a total extent (below 0 counts as 0); a single size, the total, for
    // a list without entries. Relative entries share what the fixed ones leave by weight; when
    // nothing is left or nothing is relative, the fixed entries are scaled to the total and the
    // relative ones get 0.
    std::vector<int> ComputeSizes(int total) const override;
    void RemoveAll() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
};

} // namespace marvik

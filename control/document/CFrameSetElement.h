#pragma once

#include "control/document/CFrameBaseElement.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace marvik {

class IFrameSizeList;

// A FRAMESET with its ROWS and COLS lists and the sizes last computed from them.
class CFrameSetElement : public CFrameBaseElement {
public:
    CFrameSetElement(const ElementArgs& args, int ownIndex);
    ~CFrameSetElement() override;

    // Computes the column widths for a new total width; the same width again computes nothing.
    void SetWidth(int width);
    // The same for the row heights.
    void SetHeight(int height);
    // Replace a size list and forget the sizes computed from the one before, so that the next
    // SetHeight or SetWidth computes them again even for the same extent.
    void SetRows(std::unique_ptr<IFrameSizeList> list);
    void SetCols(std::unique_ptr<IFrameSizeList> list);

    std::int32_t ownIndex;
    std::int32_t lastIndex = 0; // set when closed
    std::vector<std::int32_t> columnWidths;
    std::vector<std::int32_t> rowHeights;
    std::int32_t childCount = 0;
    std::int32_t lastWidth = 0;
    std::int32_t lastHeight = 0;
    // ROWS and COLS as the page wrote them; the frameset layout reads the size lists from them.
    std::string rowsText;
    std::string colsText;
    // Absent lists behave as empty ones: one size that takes the whole extent. Set through
    // SetRows and SetCols.
    std::unique_ptr<IFrameSizeList> rows;
    std::unique_ptr<IFrameSizeList> cols;
};

} // namespace marvik

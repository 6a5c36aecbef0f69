#pragma once

#include "control/document/CContainerElement.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace marvik {

class CTableGrid;

// A TABLE. Without ALIGN (alignment 7) it takes its paragraph's alignment when it ends.
class CTableElement : public CContainerElement {
public:
    enum TableAlignment {
        TableAlignLeft = 0,
        TableAlignRight = 1,
        TableAlignCentre = 2,
        TableAlignNone = 7,
    };
    enum RowStart {
        RowStartNone = 0,
        RowStartExplicit = 1, // after a TR
        RowStartImplicit = 2, // after an implicit cell
    };

    CTableElement(const ElementArgs& args, int ownIndex);
    ~CTableElement() override;

    bool IsFloat() const override { return IsFloatLeft() || IsFloatRight(); }
    bool IsFloatLeft() const override { return tableAlignment == TableAlignLeft; }
    bool IsFloatRight() const override { return tableAlignment == TableAlignRight; }
    bool GetFloatPlaced() const override { return floatPlaced != 0; }
    bool IsTable() const override { return true; }
    bool IsCentred() const override
    {
        return tableAlignment == TableAlignCentre || CHtmlElement::IsCentred();
    }

    std::int32_t border = 0;
    std::int32_t cellSpacing = 2;
    std::int32_t cellPadding = 1;
    std::int32_t rowCounter = 0; // the number the next TR gets
    std::int32_t rowCount = 0;
    std::int32_t columnCount = 0;
    std::int32_t captionHeight = 0;
    std::int32_t floatPlaced = 0;
    std::int32_t tableAlignment = TableAlignNone;
    std::int32_t captionPosition = 0; // 0 above, 1 below
    // Filled by the table layout.
    std::vector<std::int32_t> columnMinimum;
    std::vector<std::int32_t> columnMaximum;
    std::vector<std::int32_t> columnWidth;
    std::vector<std::int32_t> columnX;
    std::vector<std::int32_t> rowHeight;
    std::vector<std::int32_t> rowY;
    std::int32_t rowStart = RowStartNone;
    // Kept by the builder while the table is built: where its cells lie. Gone once it ends.
    std::unique_ptr<CTableGrid> grid;
};

} // namespace marvik

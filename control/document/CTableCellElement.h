#pragma once

#include "control/document/CContainerElement.h"
#include "platform/base/Rect.h"

#include <cstdint>

namespace marvik {

// A table cell (TH, TD or an implicit cell). While the cell is open its rectangle's right and
// bottom hold COLSPAN and ROWSPAN; placing the cell turns them into the column and row ends.
class CTableCellElement : public CContainerElement {
public:
    using CContainerElement::CContainerElement;

    bool IsTableCell() const override { return true; }

    std::int32_t rowIndex = 0; // index of the cell's TR
    std::int32_t innerHeight = 0; // set when the table is placed
    platform::base::Rect cellRect { 0, 0, 1, 1 }; // column, row, column end, row end
};

template <> inline constexpr bool NeedsDestruction<CTableCellElement> = false; // plain members only

} // namespace marvik

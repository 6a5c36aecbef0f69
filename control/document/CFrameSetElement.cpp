/*
 * Caches the column widths and row heights that a frameset's size lists yield for an extent. An
 * extent is worked out again only when it differs from the last one or its cached sizes are empty,
 * and replacing a list empties them to force that.
 */
#include "control/document/CFrameSetElement.h"

#include "control/document/IFrameSizeList.h"

namespace marvik {

namespace {

std::vector<std::int32_t> computeSizes(const IFrameSizeList* list, int total)
{
    if (!list)
        return { total };
    return list->ComputeSizes(total);
}

} // namespace

CFrameSetElement::CFrameSetElement(const ElementArgs& args, int ownIndex)
    : CFrameBaseElement(args)
    , ownIndex(ownIndex)
{
}

CFrameSetElement::~CFrameSetElement() = default;

void CFrameSetElement::SetWidth(int width)
{
    // lastWidth starts at 0, so the emptiness test lets a first call with width 0 compute.
    if (width == lastWidth && !columnWidths.empty())
        return;
    lastWidth = width;
    columnWidths = computeSizes(cols.get(), width);
}

void CFrameSetElement::SetHeight(int height)
{
    if (height == lastHeight && !rowHeights.empty())
        return;
    lastHeight = height;
    rowHeights = computeSizes(rows.get(), height);
}

void CFrameSetElement::SetRows(std::unique_ptr<IFrameSizeList> list)
{
    rows = std::move(list);
    rowHeights.clear();
}

void CFrameSetElement::SetCols(std::unique_ptr<IFrameSizeList> list)
{
    cols = std::move(list);
    columnWidths.clear();
}

} // namespace marvik

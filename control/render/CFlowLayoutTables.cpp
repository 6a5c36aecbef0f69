// The tables of the flow layout: a TABLE hands its layout to CTableLayout, which adds the table's
// item to the line; once the line is placed each of its tables gets its cells, inserted right
// after its item.
#include "control/render/CFlowLayout.h"

#include "control/render/CDisplayList.h"
#include "control/render/CTableLayout.h"

#include <algorithm>
#include <memory>

namespace marvik {

void CFlowLayout::PlaceTable()
{
    // Too deep inside other tables: the content flows as text in its cell.
    if (m_tableDepth >= CTableLayout::MaxDepth)
        return;
    auto table = std::make_unique<CTableLayout>(*this);
    if (!table->Layout())
        return;
    const bool floating = table->IsFloating();
    // Measuring passes place no cells: their lists are of no further use.
    if (m_passKind != PassMeasure)
        m_tables.push_back(std::move(table));
    // A table that does not float has its line to itself.
    if (!floating || m_marker)
        FinishLine();
}

void CFlowLayout::PlaceLineTables()
{
    if (m_tables.empty())
        return;
    int inserted = 0;
    for (std::size_t at = 0; at < m_lineItems.size(); ++at) {
        if (!m_lineItems[at].table)
            continue;
        const int index = m_firstItem + static_cast<int>(at) + inserted;
        const CDisplayItem* item = m_list->GetAt(index);
        if (!item)
            break;
        // The latest layout of the item's table: a line that went back may have laid it out twice.
        const auto table = std::find_if(m_tables.rbegin(), m_tables.rend(),
            [&](const auto& layout) { return layout->GetTable() == item->element; });
        if (table == m_tables.rend())
            continue;
        inserted += (*table)->PlaceCells(index, item->rect.left, item->rect.top);
    }
    m_tables.clear();
}

} // namespace marvik

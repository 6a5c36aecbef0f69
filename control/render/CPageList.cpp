#include "control/render/CPageList.h"

#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayItem.h"
#include "control/render/CDisplayList.h"
#include "control/render/CPrintCopy.h"
#include "control/render/CPrintPage.h"
#include "control/render/CSortedItems.h"
#include "control/render/ILayoutHost.h"
#include "control/render/ILayoutPage.h"
#include "platform/win/Dc.h"

#include <algorithm>
#include <climits>

namespace marvik {

namespace {

int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX));
}

} // namespace

CPageList::CPageList(ILayoutHost& control)
    : m_control(control)
{
}

CPageList::~CPageList()
{
    RemoveAll();
}

void CPageList::RemoveAll()
{
    m_source.reset();
    m_rect = {};
    m_pages.clear();
    m_pageCount = 0;
}

void CPageList::SetSourcePage(std::unique_ptr<CPrintCopy> copy)
{
    m_source = std::move(copy);
}

CPrintPage* CPageList::GetAt(int index) const
{
    if (index < 0 || index >= GetSize())
        return nullptr;
    return m_pages[static_cast<std::size_t>(index)].get();
}

void CPageList::SetAt(int index, std::unique_ptr<CPrintPage> page)
{
    if (index < 0 || index >= GetSize())
        return;
    m_pages[static_cast<std::size_t>(index)] = std::move(page);
}

int CPageList::Paginate(platform::win::Dc* dc, int left, int top, int right, int bottom,
    ILayoutPage& source, int* totalPages)
{
    if (!dc)
        return PrintNoDc;
    if (dc->deviceCaps(platform::win::DeviceCap::RasterCaps) == 0)
        return PrintNoRaster;
    if (top < 0 || left < 0 || top >= bottom || left >= right)
        return PrintBadRect;

    m_pages.clear();
    m_pageCount = 0;
    m_rect = { left, top, right, bottom };
    int total = 0;
    Pass pass { source, std::int64_t { bottom } - top, 0, {} };

    static const CDisplayList empty;
    const CDisplayList* list = source.GetDisplayList();
    const CSortedItems sorted(list ? *list : empty);
    // The items still to place, in order: those that went on to the next page from the pages
    // before (split items, and the rest of a page that ended among them), then the sorted items
    // from next on. Every page walks them from the first.
    std::vector<const CDisplayItem*> carried;
    std::size_t next = 0;
    while (!carried.empty() || next < sorted.GetSize()) {
        auto& page = m_pages.emplace_back(std::make_unique<CPrintPage>(ClampToInt(pass.originY)));
        ++total;
        std::vector<const CDisplayItem*> kept;
        std::size_t i = 0;
        for (;;) {
            const CDisplayItem* item = nullptr;
            const bool fromCarried = i < carried.size();
            if (fromCarried)
                item = carried[i];
            else if (next < sorted.GetSize())
                item = sorted[next];
            const Placed placed = PlaceItem(item, pass);
            if (placed == Placed::Added || placed == Placed::Split) {
                page->items.push_back(item);
                if (placed == Placed::Split)
                    kept.push_back(item);
            }
            if (placed == Placed::EndBefore || placed == Placed::EndEmpty)
                break;
            if (fromCarried)
                ++i;
            else
                ++next;
            if (placed == Placed::EndAfter)
                break;
        }
        kept.insert(kept.end(), carried.begin() + static_cast<std::ptrdiff_t>(i), carried.end());
        carried = std::move(kept);
    }

    m_pageCount = total;
    if (totalPages)
        *totalPages = total;
    return PrintOk;
}

CPageList::Placed CPageList::PlaceItem(const CDisplayItem* item, Pass& pass)
{
    std::int64_t& originY = pass.originY;
    const std::int64_t height = pass.height;
    if (!item) {
        originY += height;
        return Placed::EndEmpty;
    }
    const std::int64_t top = item->rect.top - originY;
    const std::int64_t bottom = item->rect.bottom - originY;
    if (top > height) {
        originY += height;
        return Placed::EndBefore;
    }
    const CHtmlElement* element = pass.source.GetDocument().GetAt(item->element);
    const int kind = element ? element->kind : KindText;
    if (kind == KindPageBreak && item->textLength == 0) {
        originY += bottom;
        return Placed::EndAfter;
    }
    // The text that follows a page break belongs to the break's element: its first item starts
    // the next page, and then prints like any other text.
    if (kind == KindPageBreak && pass.brokenAt.insert(item->element).second && top > 0) {
        originY += top;
        return Placed::EndBefore;
    }
    if (bottom <= height)
        return Placed::Added;

    // The item crosses the bottom edge. One shorter than a page moves to the next page whole,
    // unless it is a table, a cell or a picture that starts above the bottom part the control's
    // percentage names; those are split.
    if (bottom - top < height) {
        int percent = 0;
        if (element && (element->IsTable() || element->IsTableCell()))
            percent = m_control.GetPrintPageBreakForTables();
        else if (element && (element->IsImage() || element->IsImageInput()))
            percent = m_control.GetPrintPageBreakForImages();
        else {
            originY += top;
            return Placed::EndBefore;
        }
        // Percentages are taken as they come: every page end above still moves the origin down.
        if (top > (100 - std::int64_t { percent }) * height / 100) {
            originY += top;
            return Placed::EndBefore;
        }
    }
    return Placed::Split;
}

} // namespace marvik

#pragma once

#include "platform/base/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

namespace platform::win {
class Dc;
}

namespace marvik {

class CDisplayItem;
class CPrintCopy;
class CPrintPage;
class ILayoutHost;
class ILayoutPage;

// Result codes of pagination and page rendering.
enum PrintResult : int {
    PrintOk = 0,
    PrintNoDc = -1, // no device context
    PrintBadRect = -2, // negative left or top, no width or height
    PrintNoPage = -3, // nothing to print
    PrintBadIndex = -4, // page index out of range
    PrintNoPageObject = -5, // no page object at the index
    PrintNoRaster = -6, // the context takes no pixels (RASTERCAPS 0)
};

// The printed pages of a view: the items of the print copy of its page dealt out to pages of the
// page rectangle's height, with the rectangle itself (in the context's logical units) and the copy,
// which the list owns until RemoveAll. The control's print settings come through control.
//
// Window thread only.
class CPageList {
public:
    explicit CPageList(ILayoutHost& control);
    ~CPageList();
    CPageList(const CPageList&) = delete;
    CPageList& operator=(const CPageList&) = delete;

    // Deals the source page's display items out to pages of height bottom - top, after sorting
    // them by CompareItems; replaces the pages there were. PrintNoDc, PrintNoRaster or
    // PrintBadRect, with the list as it was, when dc or the rectangle cannot take a page.
    int Paginate(platform::win::Dc* dc, int left, int top, int right, int bottom,
        ILayoutPage& source, int* totalPages);
    // Deletes the copy and every page, and empties the rectangle.
    void RemoveAll();

    // The list takes the copy, and deletes the one it held.
    void SetSourcePage(std::unique_ptr<CPrintCopy> copy);
    CPrintCopy* GetSourcePage() const { return m_source.get(); }
    const platform::base::Rect& GetPageRect() const { return m_rect; }
    int GetPageCount() const { return m_pageCount; }

    // The page array: null at an index the list holds no page object for.
    int GetSize() const { return static_cast<int>(m_pages.size()); }
    CPrintPage* GetAt(int index) const;
    void SetAt(int index, std::unique_ptr<CPrintPage> page);

private:
    // What placing an item did.
    enum class Placed {
        Added, // on this page, done with
        Split, // on this page, and its rest on the next
        EndBefore, // the page ends before the item, which starts the next
        EndAfter, // the page ends after the item, which is done with (a page break)
        EndEmpty, // no item left: the page ends
    };
    // One pagination's state: the page height, the current origin, and the page-break elements
    // whose text already started a page.
    struct Pass {
        ILayoutPage& source;
        std::int64_t height = 0;
        std::int64_t originY = 0;
        std::unordered_set<int> brokenAt;
    };
    Placed PlaceItem(const CDisplayItem* item, Pass& pass);

    ILayoutHost& m_control;
    std::vector<std::unique_ptr<CPrintPage>> m_pages;
    platform::base::Rect m_rect;
    int m_pageCount = 0;
    std::unique_ptr<CPrintCopy> m_source;
};

} // namespace marvik

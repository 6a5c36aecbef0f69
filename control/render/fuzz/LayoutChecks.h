#pragma once

// What every layout fuzzer holds a display list to: coordinates within the positions layout keeps
// to, ordered rectangles, and every item inside the list's bounding rectangle.
#include "control/document/CDocumentStore.h"
#include "control/document/CImageElement.h"
#include "control/render/CDisplayList.h"
#include "control/render/LayoutNumbers.h"

#include <cstdlib>
#include <mutex>

namespace marvik::fuzz {

inline void check(bool condition)
{
    if (!condition)
        std::abort();
}

inline void checkRect(const platform::base::Rect& r)
{
    for (const int v : { r.left, r.top, r.right, r.bottom })
        check(v >= -MaxPosition && v <= MaxPosition);
    check(r.left <= r.right && r.top <= r.bottom);
}

inline void checkList(const CDisplayList& list)
{
    const platform::base::Rect& bounds = list.GetBoundingRect();
    checkRect(bounds);
    for (int i = 0; i < list.GetCount(); ++i) {
        const platform::base::Rect& r = list.GetAt(i)->rect;
        checkRect(r);
        if (!r.isEmpty())
            check(bounds.united(r) == bounds);
    }
}

// A picture of a height in percent inside a cell takes it from the cell's inner height, which each
// pass leaves for the next: a second pass over such a page may change it.
inline bool HasPercentHeights(const CDocumentStore& document)
{
    std::lock_guard guard(document.GetLock());
    for (int i = 0; i < document.GetCount(); ++i) {
        const auto* image = dynamic_cast<const CImageElement*>(document.GetAt(i));
        if (image && image->heightPercent > 0)
            return true;
    }
    return false;
}

} // namespace marvik::fuzz

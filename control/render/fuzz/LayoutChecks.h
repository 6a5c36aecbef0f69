#pragma once

// What every layout fuzzer holds a display list to: coordinates within the positions layout keeps
// to, ordered rectangles, and every item inside the list's bounding rectangle.
#include "control/render/CDisplayList.h"
#include "control/render/LayoutNumbers.h"

#include <cstdlib>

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

} // namespace marvik::fuzz

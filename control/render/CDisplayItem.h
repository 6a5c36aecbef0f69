#pragma once

#include "platform/base/Rect.h"

namespace marvik {

// One laid-out box of a display list: the element it shows, where (document coordinates in
// pixels: x from the left edge of the frame's client area, y from the top of the document), and
// for text the run of the element's text it holds. The run's absolute offset is the element's own
// text offset plus the text start.
class CDisplayItem {
public:
    CDisplayItem() = default;
    CDisplayItem(const CDisplayItem&) = delete;
    CDisplayItem& operator=(const CDisplayItem&) = delete;
    virtual ~CDisplayItem() = default;

    // Extends the run by length characters; an item without a run yet starts it at start.
    void AddText(int start, int length)
    {
        if (textLength == 0)
            textStart = start;
        textLength += length;
    }

    int element = 0;
    platform::base::Rect rect;
    int textStart = 0;
    // 0: the item is not a text run.
    int textLength = 0;
};

} // namespace marvik

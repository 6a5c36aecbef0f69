#pragma once

#include "control/render/ILayoutPage.h"
#include "control/url/CUrl.h"

#include <string>

namespace marvik {

class ILayoutHost;

// The records the page view posts to its control window with WM_VIEW_REQUEST, WM_VIEW_HOVER and
// the WM_VIEW_MOUSE... messages. Each holds a use of the view's page from the post on, and lets go
// of it with the record: the event that carries the record deletes it, whether the control
// handles it, drops it or never gets it.
struct ViewRecord {
    ViewRecord() = default;
    virtual ~ViewRecord() { ReleasePage(); }
    ViewRecord(const ViewRecord&) = delete;
    ViewRecord& operator=(const ViewRecord&) = delete;

    // The frame of the view that posted the record.
    ILayoutHost* frame = nullptr;

    // Takes a use of the page for the record's life (CPageView::PostToControl does).
    void HoldPage(ILayoutPage& held)
    {
        ReleasePage();
        held.AddUse();
        page = &held;
    }
    ILayoutPage* GetPage() const { return page; }

private:
    void ReleasePage()
    {
        if (page)
            page->ReleaseUse();
        page = nullptr;
    }

    ILayoutPage* page = nullptr;
};

// Activate the frame, and follow the URL unless it is empty.
struct ViewRequest final : ViewRecord {
    // Made on a press, a scroll or a form command (true), or on a left-button release (false).
    bool mouseDown = true;
    // Empty (port 80) when there is nothing to load.
    CUrl url;
    // The frame to load it into.
    std::string target;
};

// What the mouse points at now.
struct HoverInfo final : ViewRecord {
    bool hasLink = false;
    std::string linkUrl;
    // The link's title.
    std::string secondText;
};

// A button or a move in the view, in its client coordinates.
struct MouseInfo final : ViewRecord {
    int x = 0;
    int y = 0;
    // 1 Shift, 2 Ctrl, 4 Alt.
    int shift = 0;
};

} // namespace marvik

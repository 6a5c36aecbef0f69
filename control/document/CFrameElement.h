#pragma once

#include "control/document/CFrameBaseElement.h"
#include "platform/base/Rect.h"

#include <cstdint>
#include <string>

namespace marvik {

class IFrameHost;

// A FRAME of a FRAMESET document and the place of the page shown in it.
class CFrameElement : public CFrameBaseElement {
public:
    enum Scrolling {
        ScrollingNo = 0,
        ScrollingYes = 1,
        ScrollingAuto = 2,
    };

    using CFrameBaseElement::CFrameBaseElement;

    // Moves the frame's page when the frame has one and its place changed.
    void SetRect(const platform::base::Rect& newRect);

    std::string src;
    std::string loadedUrl; // SRC at first, then the URL of the page loaded into the frame
    std::string name;
    std::int32_t marginWidth = -1;
    std::int32_t marginHeight = -1;
    std::int32_t scrolling = ScrollingAuto;
    std::int32_t noResize = 0;
    platform::base::Rect rect;
    IFrameHost* host = nullptr; // not owned; none until the frame page is attached
};

} // namespace marvik

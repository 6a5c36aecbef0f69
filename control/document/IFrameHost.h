#pragma once

#include "platform/base/Rect.h"

namespace marvik {

// The holder of the page shown in a FRAME; it moves the page's view when the frame moves.
class IFrameHost {
public:
    virtual void SetPageRect(const platform::base::Rect& rect) = 0;

protected:
    ~IFrameHost() = default;
};

} // namespace marvik

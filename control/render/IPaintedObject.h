#pragma once

#include "platform/base/Rect.h"

#include <memory>
#include <string>

namespace platform::win {
class Dc;
}

namespace marvik {

class CHtmlImage;

// An embedded object as painting sees it: the page's object table hands it out (LayoutObject), and
// the loading code's object implements it, so that painting needs nothing of the loading code.
//
// Window thread only, inside a paint or on a printing context, and only for an object whose load
// is over: while one loads, the page shows the control's "loading" picture in its place.
class IPaintedObject {
public:
    // Paints the object into a display item's box: the control's "loading" and "failed" pictures
    // in a sunken frame with the ALT text beside them, any other picture scaled to the box. Nothing
    // without a picture.
    virtual void DrawImage(
        platform::win::Dc& dc, const platform::base::Rect& box, const std::string& altText)
        = 0;
    // Tiles the picture over the rectangle (a page's background picture).
    virtual void Draw(platform::win::Dc& dc, const platform::base::Rect& rect) = 0;
    // Whether the last drawing drew nothing because its bitmaps would not fit the picture's budget.
    virtual bool IsOverBudget() const { return false; }
    // The load state: 0 connecting, 1 waiting for the response, 2 loading, 3 done, 4 failed.
    virtual int GetLoadState() const = 0;
    // The picture, or null.
    virtual const std::shared_ptr<CHtmlImage>& GetImage() const = 0;

protected:
    ~IPaintedObject() = default;
};

} // namespace marvik

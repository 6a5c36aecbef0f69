#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

namespace platform::forms {

// A box that shows a picture (picECG): Picture from LoadPicture, drawn at the box's top-left
// corner and clipped to the box, whose size stays as placed. What the picture leaves uncovered
// shows the box's BackColor.
class PictureBox : public Control {
public:
    PictureBox(Form& form, const QString& name, Control* container = nullptr);

    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& picture);

private:
    Picture picture_;
};

} // namespace platform::forms

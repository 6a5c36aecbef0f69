#pragma once

#include "platform/forms/Control.h"
#include "platform/forms/Picture.h"

namespace platform::forms {

// A picture on the form (imgLogo): Picture from LoadPicture; with Stretch the picture fills the
// control, else the control takes the picture's size. Raises Click, MouseDown and MouseMove, with
// X and Y in twips relative to the picture whatever the form's scale.
class Image : public Control {
public:
    Image(Form& form, const QString& name, Control* container = nullptr);

    const Picture& picture() const { return picture_; }
    void setPicture(const Picture& picture);
    bool Stretch() const;
    void setStretch(bool on);

    std::function<void()> Click;

protected:
    void mouseClicked() override { raise(Click); }
    bool reportsMouseInTwips() const override { return true; }

private:
    Picture picture_;
};

} // namespace platform::forms

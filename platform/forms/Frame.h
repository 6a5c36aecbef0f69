#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// A frame with a caption that holds other controls: pass it as their container (declare it before
// them). Option buttons inside one frame form one group. Raises Click and MouseMove.
class Frame : public Control {
public:
    Frame(Form& form, const QString& name, Control* container = nullptr);

    QString Caption() const;
    void setCaption(const QString& caption);

    std::function<void()> Click;

protected:
    void mouseClicked() override { raise(Click); }
};

} // namespace platform::forms

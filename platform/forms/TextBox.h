#pragma once

#include "platform/forms/Control.h"

namespace platform::forms {

// A one-line text box (txtQuesNum): Text, MaxLength (0 for no limit). Its KeyPress (Control) gets
// KeyAscii by reference: set it to 0 to swallow the key. Raises Change on every change of Text.
class TextBox : public Control {
public:
    TextBox(Form& form, const QString& name, Control* container = nullptr);

    QString Text() const;
    void setText(const QString& text);
    int MaxLength() const { return maxLength_; }
    void setMaxLength(int length);
    bool Locked() const;
    void setLocked(bool locked);

    std::function<void()> Change;

private:
    int maxLength_ = 0;
};

} // namespace platform::forms

#pragma once

class QWidget;

namespace marvik {

// What the store needs of a form field element (those answering IsFormField).
class IFormField {
public:
    enum TypeCode {
        TypeCheckBox = 0,
        TypeHidden = 1,
        TypeImageButton = 2,
        TypePassword = 3,
        TypeRadio = 4,
        TypeReset = 5,
        TypeSubmit = 6,
        TypeButton = 7,
        TypeText = 8,
        TypeDropDown = 9,
        TypeListBox = 10,
        TypeTextArea = 11,
        TypeSearchPrompt = 12,
    };

    virtual int GetTypeCode() const = 0;
    // The field's child window; null until the layout first places the field.
    virtual QWidget* GetFieldWindow() const = 0;

protected:
    ~IFormField() = default;
};

} // namespace marvik

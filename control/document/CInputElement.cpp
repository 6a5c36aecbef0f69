#include "control/document/CInputElement.h"

#include "control/document/FormEncoding.h"
#include "control/document/IFormFieldWindow.h"

namespace marvik {

CInputElement::CInputElement(const ElementArgs& args)
    : CFormField(args, TypeText)
{
}

bool CInputElement::NeedsWindow() const
{
    if (window || typeCode == TypeHidden)
        return false;
    return !(typeCode == TypeImageButton && size != 0);
}

int CInputElement::GetControlId() const
{
    return typeCode == TypeImageButton ? size : CFormField::GetControlId();
}

void CInputElement::Reset()
{
    if (!window)
        return;
    switch (typeCode) {
    case TypeCheckBox:
    case TypeRadio:
        window->SetChecked(checked != 0);
        break;
    case TypePassword:
    case TypeText:
        window->SetText(value);
        break;
    default:
        break;
    }
}

// A field without a window sends what Reset would put into a new one.
bool CInputElement::isChecked() const
{
    return window ? window->IsChecked() : checked != 0;
}

std::string CInputElement::GetSubmitValue() const
{
    switch (typeCode) {
    case TypeCheckBox:
    case TypeRadio:
        if (!isChecked())
            return {};
        return FormatFormPair(name, value.empty() ? "On" : value);
    case TypeHidden:
        return FormatFormPair(name, value);
    case TypePassword:
    case TypeText:
        return FormatFormPair(name, window ? window->GetText() : value);
    default:
        return {}; // buttons send only as the submitter
    }
}

std::string CInputElement::GetButtonCaption() const
{
    if (!value.empty())
        return value;
    switch (typeCode) {
    case TypeReset:
        return "Reset";
    case TypeSubmit:
    case TypeButton:
        return "Submit";
    default:
        return {};
    }
}

} // namespace marvik

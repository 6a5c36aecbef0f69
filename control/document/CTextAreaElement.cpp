#include "control/document/CTextAreaElement.h"

#include "control/document/FormEncoding.h"
#include "control/document/IFormFieldWindow.h"

namespace marvik {

namespace {

// Every line feed without a carriage return before it gets one; the edit window's line end.
std::string withCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace

CTextAreaElement::CTextAreaElement(const ElementArgs& args)
    : CFormField(args, TypeTextArea)
{
}

void CTextAreaElement::Reset()
{
    if (!window)
        return;
    defaultText = withCrLf(defaultText);
    window->SetText(defaultText);
}

std::string CTextAreaElement::GetSubmitValue() const
{
    return FormatFormPair(name, window ? window->GetText() : withCrLf(defaultText));
}

} // namespace marvik

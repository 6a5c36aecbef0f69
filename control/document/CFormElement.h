#pragma once

#include "control/document/CHtmlElement.h"

#include <cstdint>
#include <string>

namespace marvik {

// A FORM: where it is sent, how, and the range of elements that belong to it, from the FORM
// itself to the last element before its end.
class CFormElement : public CHtmlElement {
public:
    enum Method {
        MethodGet = 0,
        MethodPost = 1,
    };

    explicit CFormElement(const ElementArgs& args)
        : CHtmlElement(args)
    {
        breakCode = BreakParagraph; // a form starts a paragraph
    }

    virtual bool ContainsIndex(int index) const
    {
        return firstIndex <= index && index <= lastIndex;
    }

    std::string action;
    std::string target;
    std::int32_t firstIndex = 0; // the FORM's own index
    std::int32_t lastIndex = 0; // set when the form closes
    std::int32_t method = MethodGet;
};

} // namespace marvik

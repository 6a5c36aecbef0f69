#pragma once

#include "control/document/CFormField.h"

#include <string>

namespace marvik {

// An ISINDEX: a search line of its own, sent as the page's query, never with a FORM.
class CIsIndexElement : public CFormField {
public:
    explicit CIsIndexElement(const ElementArgs& args)
        : CFormField(args, TypeSearchPrompt)
    {
    }

    void Reset() override { }
    std::string GetSubmitValue() const override { return {}; }

    std::string prompt = "Search Keywords:";
};

} // namespace marvik

#pragma once

#include "app/core/HtmlControl.h"
#include "platform/forms/Form.h"

#include <vector>

// A form that sites the HTML control as the program's forms do; tests choose its ProgID and saved
// values before it is created.
class frmHtmlHost : public platform::forms::Form {
public:
    static inline QString progId;
    static inline std::vector<platform::com::SavedProperty> saved;

    static void reset()
    {
        progId = velmora::HtmlControl::kProgId;
        saved.clear();
    }

    frmHtmlHost()
        : Form("frmHtmlHost")
    {
        Move(0, 0, 6000, 4500);
        QuillonPro1.Move(300, 900, 3000, 1500);
    }

    velmora::HtmlControl QuillonPro1 { *this, "QuillonPro1", saved, progId };
};

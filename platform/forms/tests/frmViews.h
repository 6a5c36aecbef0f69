#pragma once

// A form in pixels with pictures, a label and rich-text views, recording their events, for the
// tests of pointer units, pictures and text views.

#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/PictureBox.h"
#include "platform/forms/RichTextView.h"

#include <string>
#include <vector>

namespace formstest {

using namespace platform::forms;

class frmViews : public Form {
public:
    frmViews();

    Label lblInfo { *this, "lblInfo" };
    Image imgQuestion { *this, "imgQuestion" };
    PictureBox picECG { *this, "picECG" };
    RichTextView txtQuestion { *this, "txtQuestion" };
    // The option boxes: the user can select nothing in them.
    ControlArray<RichTextView> txtAnswer { *this, "txtAnswer", 8 };
    RichTextView txtResults { *this, "txtResults" };

    // "imgQuestion_MouseDown 1 0 150,300": button, shift, X and Y as whole numbers.
    std::vector<std::string> log;

private:
    void note(const std::string& entry) { log.push_back(entry); }
    void noteMouse(const std::string& event, int button, int shift, float x, float y);
};

} // namespace formstest

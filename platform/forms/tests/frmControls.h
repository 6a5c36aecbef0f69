#pragma once

// A form with one of each control, recording their events, for the controls' tests.

#include "platform/forms/CheckBox.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/ControlArray.h"
#include "platform/forms/Form.h"
#include "platform/forms/Frame.h"
#include "platform/forms/Image.h"
#include "platform/forms/Label.h"
#include "platform/forms/ListBox.h"
#include "platform/forms/OptionButton.h"
#include "platform/forms/TextBox.h"

#include <functional>
#include <string>
#include <vector>

namespace formstest {

using namespace platform::forms;

class frmControls : public Form {
public:
    frmControls();

    Label lblInfo { *this, "lblInfo" };
    Frame Frame1 { *this, "Frame1" };
    ControlArray<OptionButton> optMode { *this, "optMode", 3, &Frame1 };
    ControlArray<OptionButton> optCount { *this, "optCount", 2 };
    ControlArray<CheckBox> chkTopic { *this, "chkTopic", 3 };
    TextBox txtNumber { *this, "txtNumber" };
    CommandButton cmdNext { *this, "cmdNext" };
    CommandButton cmdHelp { *this, "cmdHelp" };
    Image imgLogo { *this, "imgLogo" };
    ListBox lstKeys { *this, "lstKeys" };

    std::vector<std::string> log;
    // chkTopic_Click sets this box's value, as the pickers' group rules do.
    int cascadeTo = -1;
    // Runs at the end of Form_Load (tests reset it).
    static inline std::function<void(frmControls&)> onLoad;

protected:
    void Form_Load() override;
    void Form_MouseMove(int Button, int Shift, float X, float Y) override;

private:
    void note(const std::string& entry) { log.push_back(entry); }
};

} // namespace formstest

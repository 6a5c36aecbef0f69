/*
 * Checks the order in which a key press passes through the form and its focused text box, and how
 * far it gets when the form consumes it. Each case loads frmA, sets the preview flag and the codes
 * to swallow, presses one key, then compares the recorded events and the resulting text.
 */
#include "platform/forms/Forms.h"
#include "platform/forms/tests/TestForms.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

namespace formstest {
namespace {

namespace driver = testsupport::driver;

struct KeyCase {
    const char* what;
    bool keyPreview;
    // The value -1 matches no key, so nothing is swallowed.
    int swallowKeyCode; // the form's KeyDown sets this KeyCode to 0
    int swallowKeyAscii; // the form's KeyPress sets this KeyAscii to 0
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> expected;
    QString textAfter; // what reached the focused text box
};

// GoogleTest finds this overload by the argument's type and names the case in failure messages
// instead of dumping its bytes.
void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.what;
}

class KeyPreviewTest : public FormsRuntimeTest, public ::testing::WithParamInterface<KeyCase> { };

TEST_P(KeyPreviewTest, TheFormSeesTheKeyFirstAndTheControlGetsWhatIsNotConsumed)
{
    const KeyCase& c = GetParam();
    ShowForm<frmA>();
    frmA& form = *LoadedForm<frmA>();
    form.setKeyPreview(c.keyPreview);
    // Both swallow codes are static, so every case sets them, or one from the case before would
    // still apply.
    frmA::swallowKeyCode = c.swallowKeyCode;
    frmA::swallowKeyAscii = c.swallowKeyAscii;
    form.txtInput.SetFocus();
    // Discards what showing the form and moving the focus recorded, leaving only the key's own
    // events.
    takeEvents();
    driver::pressKey(form, &form.txtInput, c.key, c.modifiers);
    EXPECT_EQ(takeEvents(), c.expected);
    EXPECT_EQ(form.txtInput.Text(), c.textAfter);
}

// The second number of the form's KeyDown is a modifier mask: Shift 1, Control 2, Alt 4, so
// Control+Alt gives 6. A keypad 3 has KeyCode 99 and the main one 51, yet both type KeyAscii 51.
INSTANTIATE_TEST_SUITE_P(Keys, KeyPreviewTest,
    ::testing::Values(KeyCase { "no preview", false, -1, -1, Qt::Key_A, Qt::NoModifier,
                          { "frmA.txtInput_KeyDown 65", "frmA.txtInput_KeyPress 97" }, "a" },
        KeyCase { "preview", true, -1, -1, Qt::Key_A, Qt::NoModifier,
            { "frmA.KeyDown 65 0", "frmA.txtInput_KeyDown 65", "frmA.KeyPress 97",
                "frmA.txtInput_KeyPress 97" },
            "a" },
        KeyCase { "preview consumes KeyCode", true, 65, -1, Qt::Key_A, Qt::NoModifier,
            { "frmA.KeyDown 65 0" }, "" },
        KeyCase { "preview consumes KeyAscii", true, -1, 97, Qt::Key_A, Qt::NoModifier,
            { "frmA.KeyDown 65 0", "frmA.txtInput_KeyDown 65", "frmA.KeyPress 97" }, "" },
        KeyCase { "shifted letter", true, -1, -1, Qt::Key_A, Qt::ShiftModifier,
            { "frmA.KeyDown 65 1", "frmA.txtInput_KeyDown 65", "frmA.KeyPress 65",
                "frmA.txtInput_KeyPress 65" },
            "A" },
        KeyCase { "main keyboard digit", true, -1, -1, Qt::Key_3, Qt::NoModifier,
            { "frmA.KeyDown 51 0", "frmA.txtInput_KeyDown 51", "frmA.KeyPress 51",
                "frmA.txtInput_KeyPress 51" },
            "3" },
        KeyCase { "keypad digit", true, -1, -1, Qt::Key_3, Qt::KeypadModifier,
            { "frmA.KeyDown 99 0", "frmA.txtInput_KeyDown 99", "frmA.KeyPress 51",
                "frmA.txtInput_KeyPress 51" },
            "3" },
        KeyCase { "control and alt masks", true, -1, -1, Qt::Key_F2,
            Qt::ControlModifier | Qt::AltModifier,
            { "frmA.KeyDown 113 6", "frmA.txtInput_KeyDown 113" }, "" },
        KeyCase { "last keypad digit", true, -1, -1, Qt::Key_9, Qt::KeypadModifier,
            { "frmA.KeyDown 105 0", "frmA.txtInput_KeyDown 105", "frmA.KeyPress 57",
                "frmA.txtInput_KeyPress 57" },
            "9" },
        KeyCase { "page down has no character", true, -1, -1, Qt::Key_PageDown, Qt::NoModifier,
            { "frmA.KeyDown 34 0", "frmA.txtInput_KeyDown 34" }, "" }),
    [](const auto& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "no preview"
        // becomes no_preview. The results must stay unique within the suite.
        std::string name = info.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

} // namespace
} // namespace formstest

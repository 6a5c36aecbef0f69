#include "platform/base/Error.h"
#include "platform/forms/Forms.h"
#include "platform/forms/tests/TestForms.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

namespace formstest {
namespace {

namespace driver = testsupport::driver;

// Enter clicks the focused button, or else the form's enabled Default button unless the focused
// control takes Enter; Escape clicks the enabled Cancel button. The form's key preview comes first
// and may consume the key; no button is clicked twice.
struct ButtonKeyCase {
    const char* what;
    const char* focus; // "cmdTwo" or "txtInput"
    bool oneIsDefault;
    bool oneIsCancel;
    bool oneEnabled;
    int swallowKeyCode; // the form's KeyDown sets this KeyCode to 0
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> expected;
};

void PrintTo(const ButtonKeyCase& c, std::ostream* out)
{
    *out << c.what;
}

class ButtonKeysTest : public FormsRuntimeTest,
                       public ::testing::WithParamInterface<ButtonKeyCase> { };

TEST_P(ButtonKeysTest, EnterAndEscapeClickTheButtonTheyBelongTo)
{
    const ButtonKeyCase& c = GetParam();
    ShowForm<frmA>();
    frmA& form = *LoadedForm<frmA>();
    form.setKeyPreview(true);
    form.cmdTwo.Click = [&form] { record(form.Name(), "cmdTwo_Click"); };
    form.cmdOne.setDefault(c.oneIsDefault);
    form.cmdOne.setCancel(c.oneIsCancel);
    form.cmdOne.setEnabled(c.oneEnabled);
    frmA::swallowKeyCode = c.swallowKeyCode;
    Control& focus = std::string(c.focus) == "cmdTwo" ? static_cast<Control&>(form.cmdTwo)
                                                      : static_cast<Control&>(form.txtInput);
    focus.SetFocus();
    takeEvents();
    driver::pressKey(form, &focus, c.key, c.modifiers);
    EXPECT_EQ(takeEvents(), c.expected);
}

const std::vector<std::string> kEnterTyped = { "frmA.KeyDown 13 0", "frmA.txtInput_KeyDown 13",
    "frmA.KeyPress 13", "frmA.txtInput_KeyPress 13" };

INSTANTIATE_TEST_SUITE_P(Keys, ButtonKeysTest,
    ::testing::Values(
        // A focused button takes Return and the keypad's Enter as it takes Space.
        ButtonKeyCase { "Return on a focused button", "cmdTwo", false, false, true, -1,
            Qt::Key_Return, Qt::NoModifier, { "frmA.KeyDown 13 0", "frmA.cmdTwo_Click" } },
        ButtonKeyCase { "keypad Enter on a focused button", "cmdTwo", false, false, true, -1,
            Qt::Key_Enter, Qt::KeypadModifier, { "frmA.KeyDown 13 0", "frmA.cmdTwo_Click" } },
        ButtonKeyCase { "Space on a focused button", "cmdTwo", false, false, true, -1,
            Qt::Key_Space, Qt::NoModifier,
            { "frmA.KeyDown 32 0", "frmA.KeyPress 32", "frmA.cmdTwo_Click" } },
        ButtonKeyCase { "the focused button before the Default one", "cmdTwo", true, false, true,
            -1, Qt::Key_Return, Qt::NoModifier, { "frmA.KeyDown 13 0", "frmA.cmdTwo_Click" } },
        // Elsewhere Enter is the Default button's.
        ButtonKeyCase { "Return in a text box clicks the Default button", "txtInput", true, false,
            true, -1, Qt::Key_Return, Qt::NoModifier,
            { "frmA.KeyDown 13 0", "frmA.txtInput_KeyDown 13", "frmA.cmdOne_Click" } },
        ButtonKeyCase { "keypad Enter in a text box clicks the Default button", "txtInput", true,
            false, true, -1, Qt::Key_Enter, Qt::KeypadModifier,
            { "frmA.KeyDown 13 0", "frmA.txtInput_KeyDown 13", "frmA.cmdOne_Click" } },
        ButtonKeyCase { "without a Default button the text box has Enter", "txtInput", false, false,
            true, -1, Qt::Key_Return, Qt::NoModifier, kEnterTyped },
        ButtonKeyCase { "a disabled Default button is not clicked", "txtInput", true, false, false,
            -1, Qt::Key_Return, Qt::NoModifier, kEnterTyped },
        ButtonKeyCase { "an Enter the preview consumed clicks nothing", "txtInput", true, false,
            true, 13, Qt::Key_Return, Qt::NoModifier, { "frmA.KeyDown 13 0" } },
        ButtonKeyCase { "a consumed Enter on a focused button clicks nothing", "cmdTwo", false,
            false, true, 13, Qt::Key_Return, Qt::NoModifier, { "frmA.KeyDown 13 0" } },
        // Escape is the Cancel button's, wherever the focus is.
        ButtonKeyCase { "Escape clicks the Cancel button", "txtInput", false, true, true, -1,
            Qt::Key_Escape, Qt::NoModifier,
            { "frmA.KeyDown 27 0", "frmA.txtInput_KeyDown 27", "frmA.cmdOne_Click" } },
        ButtonKeyCase { "Escape on another button clicks the Cancel button", "cmdTwo", false, true,
            true, -1, Qt::Key_Escape, Qt::NoModifier,
            { "frmA.KeyDown 27 0", "frmA.cmdOne_Click" } },
        ButtonKeyCase { "without a Cancel button Escape is typed", "txtInput", false, false, true,
            -1, Qt::Key_Escape, Qt::NoModifier,
            { "frmA.KeyDown 27 0", "frmA.txtInput_KeyDown 27", "frmA.KeyPress 27",
                "frmA.txtInput_KeyPress 27" } }),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// A form's BorderStyle as the window system shows it: no title bar for a splash, a title bar with
// the close box alone for a fixed dialog, the usual frame otherwise; another value is refused.
TEST_F(FormsRuntimeTest, BorderStyleChoosesTheWindowsFrame)
{
    ShowForm<frmA>();
    frmA& form = *LoadedForm<frmA>();
    EXPECT_EQ(form.BorderStyle(), vbSizable);
    const struct {
        int style;
        Qt::WindowFlags present;
        Qt::WindowFlags absent;
    } cases[] = {
        { vbBSNone, Qt::FramelessWindowHint, Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint },
        { vbFixedDialog, Qt::WindowTitleHint | Qt::WindowCloseButtonHint,
            Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint | Qt::FramelessWindowHint },
        { vbSizable, Qt::Window, Qt::FramelessWindowHint | Qt::CustomizeWindowHint },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        form.setBorderStyle(c.style);
        EXPECT_EQ(form.BorderStyle(), c.style);
        EXPECT_EQ(form.windowFlags() & c.present, c.present);
        EXPECT_FALSE(form.windowFlags() & c.absent);
        EXPECT_TRUE(form.isVisible()) << "a shown form stays shown";
    }
    EXPECT_THROW(form.setBorderStyle(7), platform::base::Error);
}

} // namespace
} // namespace formstest

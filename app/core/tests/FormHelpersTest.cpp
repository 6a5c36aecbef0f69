/*
 * Exercises the helpers that forms share: placement on the screen, button highlighting, key state,
 * the loaded-form check, help and the mouse pointer. Forms are really loaded and shown, and the
 * driver sends clicks and keys to them, so the helpers run through the same events as in use.
 * Highlighting is the most entangled part, because a message box takes the focus away and gives it
 * back, and a flag in the test state decides whether that return counts. The fixture's presenter
 * and help recorder stand in for the user and the help viewer.
 */
#include "app/core/FormHelpers.h"
#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmPleaseWait.h"
#include "app/core/modLibrary.h"
#include "app/core/tests/ProgramFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

class FormHelpersTest : public ProgramTest { };

// A form with a label and one command button, which asks before it goes back to the main menu
// and lights up when it has the focus, as the program's buttons do.
class frmOneButton : public Form {
public:
    frmOneButton()
        : Form(QStringLiteral("frmOneButton"))
    {
        lblCaption.setCaption(QStringLiteral("One button"));
        cmdMainMenu.setCaption(QStringLiteral("&Main Menu"));
        cmdMainMenu.Move(600, 1200, 1600, 500);
        // Answering No leaves the form loaded, which the highlight test needs in order to look at
        // the button after the box.
        cmdMainMenu.Click = [this] {
            if (ConfirmMainMenu())
                Unload();
        };
        // The highlight is driven by the focus alone, so focus returning after a box passes
        // through here as well.
        cmdMainMenu.GotFocus = [this] { HighlightCommandButton(*this, &cmdMainMenu, false); };
    }

    Label lblCaption { *this, "lblCaption" };
    CommandButton cmdMainMenu { *this, "cmdMainMenu" };

protected:
    void Form_Load() override { FormSetup(*this); }
};

// Selection and colour must both have changed. This is not the opposite of normal(): a button with
// only one of the two changed satisfies neither.
bool highlighted(const CommandButton& button)
{
    return button.Selected() && button.ForeColor() == 255;
}

bool normal(const CommandButton& button)
{
    return !button.Selected() && button.ForeColor() == 0;
}

} // namespace

TEST_F(FormHelpersTest, PlacementCentresOnlyOnScreensWiderThan12000Twips)
{
    const struct {
        // At 15 twips a pixel, 800 gives 12000, which is not wider than the limit, so the form
        // stays at -40. For 801 the left is -37.5, within the tolerance of -40, so it is the top
        // of 150 that proves the centring. For 1024 by 768 the result is 1635 and 1410.
        int widthPixels, heightPixels;
        float left, top;
    } cases[] = {
        { 800, 600, -40, -40 }, // exactly 12000 twips
        { 801, 600, (12015 - 12090) / 2.0f, (9000 - 8700) / 2.0f },
        { 1024, 768, (15360 - 12090) / 2.0f, (11520 - 8700) / 2.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.widthPixels);
        // The size has to be set before FormSetup, which computes the position from it.
        Screen.setSizeForTesting(c.widthPixels, c.heightPixels);
        auto& form = LoadForm<frmPleaseWait>(); // far smaller than the design size
        FormSetup(form);
        // Positions land on whole pixels of 15 twips.
        EXPECT_NEAR(form.Left(), c.left, 15);
        EXPECT_NEAR(form.Top(), c.top, 15);
        // Unloaded so that the next screen size starts with a newly loaded form, not one already
        // placed.
        UnloadForm<frmPleaseWait>();
    }
}

TEST_F(FormHelpersTest, HighlightFollowsTheFocusAndSkipsOnceAfterABox)
{
    ShowForm<frmOneButton>();
    auto& form = *LoadedForm<frmOneButton>();
    form.cmdMainMenu.SetFocus();
    EXPECT_TRUE(highlighted(form.cmdMainMenu));

    // Answered No: the focus comes back to the button, and that one request is swallowed.
    presenter.answer(vbNo);
    // The click asks through ConfirmMainMenu; the queued No keeps the form open and returns the
    // focus to the button.
    driver::click(form.cmdMainMenu);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_TRUE(highlighted(form.cmdMainMenu));
    // The flag is already used up here, so a later focus change is not skipped too.
    EXPECT_FALSE(testState().gbSkipHighlight);

    HighlightCommandButton(form, &form.lblCaption, false);
    EXPECT_TRUE(normal(form.cmdMainMenu)) << "a control that is no button clears every highlight";
    // With the last argument true, even a button that was passed in ends up without a highlight.
    HighlightCommandButton(form, &form.cmdMainMenu, true);
    EXPECT_TRUE(normal(form.cmdMainMenu));
}

TEST_F(FormHelpersTest, TabbingFromAButtonToAnOptionClearsTheHighlight)
{
    writeBank(pretestBank(1));
    ASSERT_TRUE(OpenDatabases());
    ShowForm<frmMM>();
    auto& menu = *LoadedForm<frmMM>();
    menu.cmdNext.SetFocus();
    EXPECT_TRUE(highlighted(menu.cmdNext));
    EXPECT_TRUE(normal(menu.cmdHelp));
    // The Tab key moves the focus to an option, which is no command button, so no button may stay
    // lit.
    driver::pressKey(menu, &menu.cmdNext, Qt::Key_Tab);
    EXPECT_EQ(menu.ActiveControl(), &menu.optTestOptions(0));
    for (CommandButton* button : { &menu.cmdNext, &menu.cmdHelp, &menu.cmdExit })
        EXPECT_TRUE(normal(*button)) << button->Name().toStdString();
}

TEST_F(FormHelpersTest, KeyNamesAreExactAndLowerCase)
{
    ShowForm<frmPleaseWait>();
    QWidget* target = LoadedForm<frmPleaseWait>();
    const struct {
        Qt::Key key;
        const char* name;
    } keys[] = { { Qt::Key_Tab, "tab" }, { Qt::Key_Shift, "shift" }, { Qt::Key_Down, "down" },
        { Qt::Key_Right, "right" }, { Qt::Key_Up, "up" }, { Qt::Key_Left, "left" } };
    // Each name is tested before, during and after the press, so a key stuck from an earlier pass
    // would show up.
    for (const auto& k : keys) {
        SCOPED_TRACE(k.name);
        EXPECT_FALSE(IsKeyDown(k.name));
        driver::keyDown(target, k.key);
        EXPECT_TRUE(IsKeyDown(k.name));
        const QString name = QString::fromLatin1(k.name);
        // Capitalises the first letter, "tab" to "Tab", while the key is still down: the match is
        // case-sensitive.
        EXPECT_FALSE(IsKeyDown(name.left(1).toUpper() + name.mid(1)));
        driver::keyUp(target, k.key);
        EXPECT_FALSE(IsKeyDown(k.name));
    }
    driver::keyDown(target, Qt::Key_Enter);
    // A name outside the six above gives false even while its key is held.
    EXPECT_FALSE(IsKeyDown("enter"));
    driver::keyUp(target, Qt::Key_Enter);
}

TEST_F(FormHelpersTest, FormLoadedUntilUnloaded)
{
    EXPECT_FALSE(IsFormLoaded("frmPleaseWait"));
    ShowForm<frmPleaseWait>();
    EXPECT_TRUE(IsFormLoaded("frmPleaseWait"));
    // Form names are compared with case, as key names are.
    EXPECT_FALSE(IsFormLoaded("frmpleasewait"));
    UnloadForm<frmPleaseWait>();
    EXPECT_FALSE(IsFormLoaded("frmPleaseWait"));
}

TEST_F(FormHelpersTest, HelpOpensTheProgramsHelpFileAtContextOne)
{
    ShowForm<frmPleaseWait>();
    ShowHelp(*LoadedForm<frmPleaseWait>());
    ASSERT_EQ(help.calls().size(), 1u);
    EXPECT_EQ(help.calls()[0].form, LoadedForm<frmPleaseWait>());
    EXPECT_EQ(
        help.calls()[0].file, QString::fromStdString((folder() / "PRAVORN5281.chm").string()));
    EXPECT_EQ(help.calls()[0].command, 15);
    EXPECT_EQ(help.calls()[0].context, 1);
}

TEST_F(FormHelpersTest, HandPointerOnlyWhenAllowed)
{
    SetHandCursor("on");
    EXPECT_EQ(Screen.MousePointer(), vbDefault) << "buttons never show the hand";
    // Set by hand because "on" left the default pointer; otherwise "off" would have nothing to
    // reset.
    Screen.setMousePointer(vbCustom);
    SetHandCursor("off");
    EXPECT_EQ(Screen.MousePointer(), vbDefault);
}

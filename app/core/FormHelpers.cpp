/*
 * Places and decorates forms by fixed twip measures laid out on a 12090 by 8700 design size, so
 * the headings and the button band fit forms of that size. It keeps no state of its own: the flags
 * that steer the button highlight and the hand pointer live in the shared testState(), and
 * HighlightCommandButton also clears the one it obeys. Picture and help files are found through
 * programFile.
 */
#include "app/core/FormHelpers.h"

#include "app/core/TestState.h"
#include "platform/base/Error.h"
#include "platform/base/ProgramFolder.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/HelpLauncher.h"
#include "platform/forms/Image.h"
#include "platform/forms/KeyState.h"
#include "platform/forms/Label.h"
#include "platform/forms/Picture.h"
#include "platform/forms/Screen.h"

namespace velmora {

using namespace platform::forms;

namespace {

constexpr float kDesignWidth = 12090;
constexpr float kDesignHeight = 8700;
constexpr float kCentringWidth = 12000;
// The low byte is red, as in kRed, so this value is half blue and half green: teal.
constexpr long kLowerMenuColour = 0x808000;
constexpr float kBandTop = 7600;
constexpr float kButtonTop = 7800;
constexpr float kButtonWidth = 1600;
constexpr float kButtonHeight = 500;
constexpr long kRed = 255;
constexpr long kBlack = 0;

// Builds on the program's folder, so the result does not depend on the current working folder.
QString programFile(const char* name)
{
    return QString::fromStdString((platform::base::programFolder() / name).string());
}

// Goes by the name, not the type: "cmd" anywhere in it, in any case, counts. A button named
// otherwise is never touched by the highlight.
bool isCommandButton(const Control& control)
{
    return control.Name().toLower().contains(QStringLiteral("cmd"));
}

} // namespace

void FormSetup(Form& form)
{
    const float width = Screen.Width();
    // A screen 15360 wide and 11520 high puts the form at (1635, 1410). Exactly 12000 still takes
    // the other branch.
    if (width > kCentringWidth) {
        form.setLeft((width - kDesignWidth) / 2);
        form.setTop((Screen.Height() - kDesignHeight) / 2);
    } else {
        form.setLeft(-40);
        form.setTop(-40);
    }
    try {
        form.setIcon(LoadPicture(programFile("pravo5281.ico")));
    } catch (const platform::base::Error&) {
        // A missing icon leaves the form with the default one.
    }
}

void CentreAndRaise(Form& form)
{
    form.setLeft(Screen.Width() / 2 - form.Width() / 2);
    form.setTop(Screen.Height() / 2 - form.Height() / 2);
    form.ZOrder(0);
}

void PlaceHeading(Label& title, Label& testMode)
{
    title.setFontName(QStringLiteral("Arial"));
    title.setFontSize(18);
    title.setFontBold(true);
    // The title ends at 9000 and the test mode begins at 9300, so the two do not overlap.
    title.Move(3600, 480, 5400, 600);
    testMode.setAlignment(vbRightJustify);
    testMode.Move(9300, 600, 2400, 400);
}

void PlaceLowerMenu(Label& band, std::initializer_list<CommandButton*> left,
    std::initializer_list<CommandButton*> right)
{
    band.setBackColor(kLowerMenuColour);
    band.Move(0, kBandTop, kDesignWidth, kDesignHeight - kBandTop);
    float x = 600;
    for (CommandButton* button : left) {
        button->Move(x, kButtonTop, kButtonWidth, kButtonHeight);
        x += kButtonWidth + 200;
    }
    // Works back from the right end so that the last button stops 690 short of it. Two buttons
    // start at 12090 - 690 - 3200 - 100 = 8100 and 9800, and the second ends at 11400.
    x = kDesignWidth - 690 - kButtonWidth * static_cast<float>(right.size())
        - 100 * static_cast<float>(right.size() - 1);
    for (CommandButton* button : right) {
        button->Move(x, kButtonTop, kButtonWidth, kButtonHeight);
        x += kButtonWidth + 100;
    }
}

void ShowLogo(Form& form)
{
    // A form without imgLogo, or with a control of another type under that name, is left as it is.
    if (auto* logo = dynamic_cast<Image*>(form.FindControl(QStringLiteral("imgLogo"))))
        logo->setPicture(LoadPicture(programFile("images/logo.bmp")));
}

void HighlightCommandButton(Form& form, const Control* control, bool clearAll)
{
    TestState& s = testState();
    // The flag is good for one call: it is cleared here, and that call changes neither colours nor
    // focus.
    if (s.gbSkipHighlight) {
        s.gbSkipHighlight = false;
        return;
    }
    for (Control* each : form.Controls()) {
        auto* button = dynamic_cast<CommandButton*>(each);
        if (!button || !isCommandButton(*button))
            continue;
        // The index is compared too because the elements of a control array share one name.
        const bool named = !clearAll && control && button->Name() == control->Name()
            && button->Index() == control->Index();
        button->setSelected(named);
        button->setForeColor(named ? kRed : kBlack);
        if (named && button->Enabled() && button->Visible())
            button->SetFocus();
    }
}

void SetHandCursor(const QString& state)
{
    if (state == QStringLiteral("on")) {
        // MouseMove comes in a stream, so the test for vbCustom keeps the cursor file from being
        // loaded again on each move. With gbHandCursor off, the pointer stays as it was.
        if (Screen.MousePointer() != vbCustom && testState().gbHandCursor) {
            Screen.setMousePointer(vbCustom);
            Screen.setMouseIcon(LoadPicture(programFile("images/hand.cur")));
        }
        return;
    }
    if (Screen.MousePointer() != vbDefault)
        Screen.setMousePointer(vbDefault);
}

void HandCursorOn(int, int, float, float)
{
    SetHandCursor(QStringLiteral("on"));
}

void HandCursorOff(int, int, float, float)
{
    SetHandCursor(QStringLiteral("off"));
}

void ShowHelp(Form& form)
{
    HtmlHelp(&form, programFile("PRAVORN5281.chm"), 15, 1);
}

bool IsFormLoaded(const QString& name)
{
    for (int i = 0; i < Forms.Count(); ++i) {
        if (Forms.Item(i)->Name() == name)
            return true;
    }
    return false;
}

bool IsKeyDown(const QString& name)
{
    static const struct {
        const char* name;
        int key;
    } keys[] = { { "tab", vbKeyTab }, { "shift", vbKeyShift }, { "down", vbKeyDown },
        { "right", vbKeyRight }, { "up", vbKeyUp }, { "left", vbKeyLeft } };
    for (const auto& k : keys) {
        if (name == QLatin1String(k.name))
            return KeyIsDown(k.key);
    }
    // A name outside the table ends here without the keyboard being asked.
    return false;
}

} // namespace velmora

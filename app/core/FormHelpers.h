#pragma once

#include <QString>

#include <initializer_list>

namespace platform::forms {
class CommandButton;
class Control;
class Form;
class Label;
} // namespace platform::forms

// What every form does alike: its placement and icon, the logo, the highlight that follows the
// focus over the command buttons, the pointer, help, and two look-ups forms use.
namespace velmora {

// Centres the form by its design size on a screen wider than 12000 twips, else puts it at
// (-40, -40); gives it the program's icon when the icon file is there.
void FormSetup(platform::forms::Form& form);

// Puts the form in the middle of the screen by its own size (not the design size, and whatever the
// screen's width) and brings it to the front: what a form does when it stops being the active one.
void CentreAndRaise(platform::forms::Form& form);

// Lays out the heading of a selection form: its title in large bold Arial at the top, the test
// mode right-aligned at the top right.
void PlaceHeading(platform::forms::Label& title, platform::forms::Label& testMode);

// Lays out the coloured band along the bottom of a design-size form and the buttons it carries:
// left ones side by side from its left end, right ones side by side up to its right end.
void PlaceLowerMenu(platform::forms::Label& band,
    std::initializer_list<platform::forms::CommandButton*> left,
    std::initializer_list<platform::forms::CommandButton*> right);

// Puts "images/logo.bmp" into the form's image control imgLogo.
void ShowLogo(platform::forms::Form& form);

// Highlights the command button named like control (and gives it the focus when it can take it)
// and makes every other command button normal; with clearAll, or for a control that is no command
// button, all are normal. The first request after gbSkipHighlight was set is swallowed instead.
void HighlightCommandButton(
    platform::forms::Form& form, const platform::forms::Control* control, bool clearAll);

// "on": the hand pointer, when the hand may be shown and is not shown already. Anything else:
// the default pointer.
void SetHandCursor(const QString& state);
// MouseMove handlers of the many controls that show the hand or the default pointer.
void HandCursorOn(int Button, int Shift, float X, float Y);
void HandCursorOff(int Button, int Shift, float X, float Y);

// Opens the program's help file at its first topic for the form.
void ShowHelp(platform::forms::Form& form);

// True when a form of that name (exact) is loaded.
bool IsFormLoaded(const QString& name);

// True while the named key is held: "tab", "shift", "down", "right", "up" or "left" (exactly so,
// in lower case); any other name is false.
bool IsKeyDown(const QString& name);

} // namespace velmora

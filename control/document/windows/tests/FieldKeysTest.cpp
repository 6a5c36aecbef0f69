// The keys of the field windows: what each posts to the page view and what it leaves to the
// control, the shared Shift flag, and the clipboard keys.
#include "control/document/windows/tests/FieldWindowTest.h"
#include "platform/win/Clipboard.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QtTest/QTest>

#include <functional>

namespace marvik::testing {
namespace {

// Indexes the windows that makeFields creates from kFields, so both lists must keep the same
// order: Combo is 5 and its row in kFields is the sixth, with control id 1005.
enum Field { Line, Password, Area, ScrollingArea, IsIndex, Combo, List, Button, CheckBox, Radio };

// What makeFields needs to create one window. The control id also starts the expected commands, as
// in "1001:-1".
struct FieldSpec {
    FormWindowClass windowClass;
    std::uint32_t style;
    int controlId;
};

// Each id occurs once, so an expected command names its field without doubt: "120:-3" can only
// come from the search line.
const FieldSpec kFields[] = {
    { FormWindowClass::Edit, kLineStyle, 1001 },
    { FormWindowClass::Edit, kPasswordStyle, 1002 },
    { FormWindowClass::Edit, kAreaStyle, 1003 },
    { FormWindowClass::Edit, kScrollingAreaStyle, 1004 },
    { FormWindowClass::IsIndexEdit, kIsIndexStyle, 120 },
    { FormWindowClass::ComboBox, kComboStyle, 1005 },
    { FormWindowClass::ListBox, kListStyle, 1006 },
    { FormWindowClass::Button, kButtonStyle, 1007 },
    { FormWindowClass::CheckButton, kCheckBoxStyle, 1008 },
    { FormWindowClass::CheckButton, kRadioStyle, 1009 },
};

// What a user sees of a window: an edit's text with "|" at the caret ("/" for a line break), the
// current item of a list, whether a check button is checked; and whether the focus left it.
std::string state(QWidget* widget)
{
    std::string text;
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        text = line->text().toStdString();
        // The caret position counts UTF-16 units while the string is UTF-8; the two agree as long
        // as the tests use plain ASCII text. "ab" with the caret at 1 becomes "a|b".
        text.insert(line->cursorPosition(), "|");
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(widget)) {
        text = area->toPlainText().toStdString();
        text.insert(area->textCursor().position(), "|");
        // One character replaces one, so the caret mark keeps its place: "a", line break, "b" with
        // the caret at 3 becomes "a/b|".
        std::replace(text.begin(), text.end(), '\n', '/');
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        text = "current " + std::to_string(combo->currentIndex());
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        text = "current " + std::to_string(list->currentRow());
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // A push button has nothing to compare but the focus, so its text stays empty.
        text = button->isCheckable() ? (button->isChecked() ? "checked" : "unchecked") : "";
    }
    // If Qt's own focus chain took a Tab, the result would be "a|b (focus lost)", which no row
    // expects.
    if (!widget->hasFocus())
        text += " (focus lost)";
    return text;
}

// The windows are not made in a common set-up but by each test or table row, so that each row
// begins with known texts, carets and selections.
class FieldKeysTest : public FieldWindowTest {
protected:
    // One window of each kind, in a column, with a text or items to act on: lines "ab" with the
    // caret after "a", text areas "a", line break, "b" with the caret at the end, lists of three
    // with the first current.
    void makeFields()
    {
        int top = 5;
        for (const FieldSpec& spec : kFields) {
            const bool tall = spec.style == kAreaStyle || spec.style == kScrollingAreaStyle
                || spec.style == kListStyle;
            CFormWindow* window = make(spec.windowClass, spec.style, spec.controlId,
                { 5, top, 205, top + (tall ? 60 : 24) });
            // Each field is followed by a gap of 4 pixels, so none overlaps the next: the first
            // line starts at 5, the password line at 33, the text area at 61 and the one after it
            // at 125.
            top += tall ? 64 : 28;
            windows.push_back(window);
            // Text and items are offered to every kind alike. A list ignores the text and an edit
            // ignores the items, through the empty defaults of CFormWindow.
            window->SetText(
                spec.style == kAreaStyle || spec.style == kScrollingAreaStyle ? "a\r\nb" : "ab");
            for (const char* item : { "one", "two", "three" })
                window->AddItem(item);
            // A QComboBox chooses its first item by itself, but a QListWidget starts with none
            // selected.
            window->SetCurrentSelection(0);
            // Between the two letters, a move and an insertion both show: Left gives "|ab" and a
            // typed x gives "ax|b".
            if (auto* line = qobject_cast<QLineEdit*>(window->GetWidget()))
                line->setCursorPosition(1);
            // setPlainText leaves the caret at the start, where Up would have nowhere to go. From
            // the end it leads from "a/b|" to "a|/b".
            if (auto* area = qobject_cast<QPlainTextEdit*>(window->GetWidget()))
                area->moveCursor(QTextCursor::End);
        }
    }
    QWidget* widget(Field field) const { return windows[field]->GetWidget(); }

    // In the order of Field. The pointers own nothing: each window goes when its widget is
    // deleted, and the vector must be cleared then.
    std::vector<CFormWindow*> windows;
};

using Keys = std::function<void(const std::function<QWidget*(Field)>& w)>;

// A click of one key on the field the row is about.
Keys click(Field field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The row keeps the field and looks the widget up only when it runs. The widgets are made anew
    // for each row, so a pointer stored in the table would point to nothing valid.
    return [=](const auto& w) { QTest::keyClick(w(field), key, modifiers); };
}

} // namespace

TEST_F(FieldKeysTest, KeysPostCommandsOrReachTheControl)
{
    struct Case {
        const char* what;
        Field field; // has the focus; its state is compared
        Keys keys;
        // Control id and command code, as "1001:-1" for the next field asked for by the line;
        // empty when the key must post nothing.
        const char* posted;
        // In the notation of state(). Together with the posted command it tells a key that was
        // taken from one that also reached the control.
        const char* state;
    };
    constexpr Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // Shift+Tab is written as Qt reports it, as Key_Backtab. Given the Shift modifier,
    // QTest::keyClick also sends a press of Shift before the key and a release after it; that
    // press sets the shared flag, so the Tab posts -2, and the release clears it again.
    const Case cases[] = {
        // A line posts the navigation keys and keeps the others.
        { "Tab in a line", Line, click(Line, Qt::Key_Tab), "1001:-1", "a|b" },
        { "Shift+Tab in a line", Line, click(Line, Qt::Key_Backtab, shift), "1001:-2", "a|b" },
        { "Enter in a line inserts nothing", Line, click(Line, Qt::Key_Return), "1001:-3", "a|b" },
        { "Enter on the keypad", Line, click(Line, Qt::Key_Enter, Qt::KeypadModifier), "1001:-3",
            "a|b" },
        { "Up in a line", Line, click(Line, Qt::Key_Up), "1001:-4", "a|b" },
        { "Down in a line", Line, click(Line, Qt::Key_Down), "1001:-5", "a|b" },
        { "Page Up in a line", Line, click(Line, Qt::Key_PageUp), "1001:-6", "a|b" },
        { "Page Down in a line", Line, click(Line, Qt::Key_PageDown), "1001:-7", "a|b" },
        { "Left in a line", Line, click(Line, Qt::Key_Left), "", "|ab" },
        { "a letter in a line", Line, click(Line, Qt::Key_X), "", "ax|b" },
        { "Enter in a password line", Password, click(Password, Qt::Key_Return), "1002:-3", "a|b" },
        // A text area posts only Tab and Shift+Tab.
        { "Tab in a text area", Area, click(Area, Qt::Key_Tab), "1003:-1", "a/b|" },
        { "Shift+Tab in a text area", Area, click(Area, Qt::Key_Backtab, shift), "1003:-2",
            "a/b|" },
        { "Enter in a text area breaks the line", Area, click(Area, Qt::Key_Return), "", "a/b/|" },
        { "Up in a text area", Area, click(Area, Qt::Key_Up), "", "a|/b" },
        { "Page Up in a text area", Area, click(Area, Qt::Key_PageUp), "", "a|/b" },
        { "Enter in a text area that does not wrap", ScrollingArea,
            click(ScrollingArea, Qt::Key_Return), "", "a/b/|" },
        // The search line posts only Enter and keeps even Tab.
        { "Tab in the search line", IsIndex, click(IsIndex, Qt::Key_Tab), "", "a|b" },
        { "Shift+Tab in the search line", IsIndex, click(IsIndex, Qt::Key_Backtab, shift), "",
            "a|b" },
        { "Enter in the search line", IsIndex, click(IsIndex, Qt::Key_Return), "120:-3", "a|b" },
        { "Down in the search line", IsIndex, click(IsIndex, Qt::Key_Down), "", "a|b" },
        // Lists post Tab and Enter and move through their items with the arrows.
        { "Tab in a drop-down list", Combo, click(Combo, Qt::Key_Tab), "1005:-1", "current 0" },
        { "Shift+Tab in a drop-down list", Combo, click(Combo, Qt::Key_Backtab, shift), "1005:-2",
            "current 0" },
        { "Enter in a drop-down list", Combo, click(Combo, Qt::Key_Return), "1005:-3",
            "current 0" },
        { "Down in a drop-down list", Combo, click(Combo, Qt::Key_Down), "", "current 1" },
        { "Tab in a list box", List, click(List, Qt::Key_Tab), "1006:-1", "current 0" },
        { "Enter in a list box", List, click(List, Qt::Key_Return), "1006:-3", "current 0" },
        { "Down in a list box", List, click(List, Qt::Key_Down), "", "current 1" },
        // Buttons post the arrows too; Enter submits without a click, Space clicks.
        { "Tab on a button", Button, click(Button, Qt::Key_Tab), "1007:-1", "" },
        { "Shift+Tab from a button", Button, click(Button, Qt::Key_Backtab, shift), "1007:-2", "" },
        { "Enter on a button", Button, click(Button, Qt::Key_Return), "1007:-3", "" },
        { "Up on a button", Button, click(Button, Qt::Key_Up), "1007:-4", "" },
        { "Down on a button", Button, click(Button, Qt::Key_Down), "1007:-5", "" },
        { "Page Up on a button", Button, click(Button, Qt::Key_PageUp), "1007:-6", "" },
        { "Page Down on a button", Button, click(Button, Qt::Key_PageDown), "1007:-7", "" },
        { "Space on a button", Button, click(Button, Qt::Key_Space), "1007:0", "" },
        { "Left on a button does nothing", Button, click(Button, Qt::Key_Left), "", "" },
        { "Right on a check box does nothing", CheckBox, click(CheckBox, Qt::Key_Right), "",
            "unchecked" },
        { "Down on a check box", CheckBox, click(CheckBox, Qt::Key_Down), "1008:-5", "unchecked" },
        { "Space on a check box", CheckBox, click(CheckBox, Qt::Key_Space), "1008:0", "checked" },
        { "Space on a radio button", Radio, click(Radio, Qt::Key_Space), "1009:0", "unchecked" },
        { "Tab on a radio button", Radio, click(Radio, Qt::Key_Tab), "1009:-1", "unchecked" },
        // The Shift flag is one for all field windows.
        { "Shift released in one field, then Tab in another", Combo,
            [=](const auto& w) {
                // QTest sends a key to the widget it is given, whether or not that has the focus,
                // so three windows can take part while the focus rests on the drop-down list. The
                // button sets the flag and the line clears it, so the Tab posts -1.
                QTest::keyPress(w(Button), Qt::Key_Shift);
                QTest::keyRelease(w(Line), Qt::Key_Shift, shift);
                QTest::keyClick(w(Combo), Qt::Key_Tab);
            },
            "1005:-1", "current 0" },
        { "Shift pressed in one field, then Tab in another", List,
            [=](const auto& w) {
                QTest::keyPress(w(Line), Qt::Key_Shift);
                QTest::keyClick(w(List), Qt::Key_Tab, shift);
            },
            "1006:-2", "current 0" },
        { "Shift released in the search line keeps the flag", Button,
            [=](const auto& w) {
                // The line sets the flag, and the search line does not touch it when Shift comes
                // up there. The Tab on the button carries no modifier, yet it posts -2.
                QTest::keyPress(w(Line), Qt::Key_Shift);
                QTest::keyRelease(w(IsIndex), Qt::Key_Shift, shift);
                QTest::keyClick(w(Button), Qt::Key_Tab);
            },
            "1007:-2", "" },
    };
    for (const Case& c : cases) {
        // Making the ordinary edits clears the shared Shift and Ctrl flags, so no row inherits a
        // flag from the one before it. The last row, for one, ends with the Shift flag set.
        makeFields();
        widget(c.field)->setFocus();
        // Ends the whole test when the focus cannot be set, as state() would then report a lost
        // focus that no key had caused.
        ASSERT_TRUE(widget(c.field)->hasFocus()) << c.what;
        c.keys([this](Field f) { return widget(f); });
        EXPECT_EQ(posted(), c.posted) << c.what;
        EXPECT_EQ(state(widget(c.field)), c.state) << c.what;
        // Deleting the widget deletes its field window too, so the window must not be deleted as
        // well. The vector then holds dead pointers; since makeFields appends, leaving them in
        // would make the next row find them under its Field indexes.
        for (CFormWindow* window : windows)
            delete window->GetWidget();
        windows.clear();
    }
}

TEST_F(FieldKeysTest, MakingAnEditClearsTheSharedShiftFlag)
{
    makeFields();
    QTest::keyPress(widget(Button), Qt::Key_Shift);
    // The search line is built with KeepFlags, so making it leaves the shared flags as they are.
    make(FormWindowClass::IsIndexEdit, kIsIndexStyle, 121, { 300, 5, 400, 29 });
    QTest::keyClick(widget(Button), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(posted(), "1007:-2");
    make(FormWindowClass::Edit, kLineStyle, 1010, { 300, 35, 400, 59 });
    QTest::keyClick(widget(Button), Qt::Key_Tab);
    EXPECT_EQ(posted(), "1007:-1");
}

// Ctrl+C, V and X through the clipboard. Each row starts with "xy" on the clipboard; a row that
// selects selects all of the field's text first.
TEST_F(FieldKeysTest, ClipboardKeys)
{
    struct Case {
        const char* what;
        Field field;
        bool selectAll;
        Keys keys;
        // As GetText gives it, so a text area's line breaks are CR LF here, and a password line
        // answers with its real text, not with asterisks.
        const char* text; // the field's text after
        // Line breaks copied from a text area are expected as a single "\n" here, though the
        // field's own text has CR LF.
        const char* clipboard; // after
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // The control never sees the letter go down, as under a container that keeps it.
    const auto keptFromControl = [=](Field field, Qt::Key letter) -> Keys {
        // Ctrl going down sets the flag and saves the text. The letter coming up finds the flag
        // set and does the work itself: with V the line still holds the saved "ab", so it pastes
        // and gets "axyb".
        return [=](const auto& w) {
            QTest::keyPress(w(field), Qt::Key_Control);
            QTest::keyRelease(w(field), letter, ctrl);
            // The letter has cleared the flag already, so this release finds nothing to do.
            QTest::keyRelease(w(field), Qt::Key_Control);
        };
    };
    // With a full Ctrl+V the control pastes when V goes down, so the text is "axyb" when V comes
    // up. That differs from the saved "ab", and the second paste is left out; without the
    // comparison the line would end as "axyxyb". Copy and cut need no such check: a second copy
    // gives the same, and a second cut finds no selection and leaves the clipboard alone.
    const Case cases[] = {
        { "Ctrl+V pastes once", Line, false, click(Line, Qt::Key_V, ctrl), "axyb", "xy" },
        { "Ctrl+V in a text area pastes once", Area, false, click(Area, Qt::Key_V, ctrl),
            "a\r\nbxy", "xy" },
        { "Ctrl+V in the search line pastes once", IsIndex, false, click(IsIndex, Qt::Key_V, ctrl),
            "axyb", "xy" },
        { "Ctrl+C copies", Line, true, click(Line, Qt::Key_C, ctrl), "ab", "ab" },
        { "Ctrl+X cuts", Line, true, click(Line, Qt::Key_X, ctrl), "", "ab" },
        { "V coming up pastes what the control did not", Line, false,
            keptFromControl(Line, Qt::Key_V), "axyb", "xy" },
        { "V coming up in a text area", Area, false, keptFromControl(Area, Qt::Key_V), "a\r\nbxy",
            "xy" },
        { "V coming up in the search line", IsIndex, false, keptFromControl(IsIndex, Qt::Key_V),
            "axyb", "xy" },
        { "C coming up copies", Area, true, keptFromControl(Area, Qt::Key_C), "a\r\nb", "a\nb" },
        { "X coming up cuts", Line, true, keptFromControl(Line, Qt::Key_X), "", "ab" },
        { "a password line gives nothing away", Password, true, click(Password, Qt::Key_X, ctrl),
            "ab", "xy" },
        { "nor when X comes up", Password, true, keptFromControl(Password, Qt::Key_X), "ab", "xy" },
        { "V after Ctrl came up does nothing", Line, false,
            [=](const auto& w) {
                // The click sets the flag and clears it again, so the V that comes up afterwards
                // counts as an ordinary key.
                QTest::keyClick(w(Line), Qt::Key_Control);
                QTest::keyRelease(w(Line), Qt::Key_V);
            },
            "ab", "xy" },
        { "the search line keeps a Ctrl flag of its own", IsIndex, false,
            [=](const auto& w) {
                // The line sets the shared Ctrl flag, but the search line looks at its own, which
                // is still false, and does not paste.
                QTest::keyPress(w(Line), Qt::Key_Control);
                QTest::keyRelease(w(IsIndex), Qt::Key_V, ctrl);
            },
            "ab", "xy" },
        { "the edits share theirs", Area, true,
            [=](const auto& w) {
                // The text area finds the flag that the line has set. The copy is of the area's
                // own selection, because the window where the letter comes up does the work.
                QTest::keyPress(w(Line), Qt::Key_Control);
                QTest::keyRelease(w(Area), Qt::Key_C, ctrl);
            },
            "a\r\nb", "a\nb" },
    };
    for (const Case& c : cases) {
        makeFields();
        // The clipboard outlives the windows of a row, so it is filled again each time; otherwise
        // what one row copied would be pasted by the next.
        platform::win::setClipboardText("xy");
        widget(c.field)->setFocus();
        // Copy and cut do nothing without a selection. The pasting rows leave it out, as the paste
        // would replace the selected text instead of going in at the caret.
        if (c.selectAll) {
            // Only rows about lines and text areas select, so whatever is not a QLineEdit here is
            // a QPlainTextEdit. A row that set selectAll for a list or a button would make the
            // unchecked cast below invalid.
            if (auto* line = qobject_cast<QLineEdit*>(widget(c.field)))
                line->selectAll();
            else
                static_cast<QPlainTextEdit*>(widget(c.field))->selectAll();
        }
        c.keys([this](Field f) { return widget(f); });
        EXPECT_EQ(windows[c.field]->GetText(), c.text) << c.what;
        EXPECT_EQ(platform::win::clipboardText(), c.clipboard) << c.what;
        for (CFormWindow* window : windows)
            delete window->GetWidget();
        windows.clear();
    }
}

} // namespace marvik::testing

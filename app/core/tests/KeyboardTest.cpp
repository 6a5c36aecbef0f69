// Keys on the set-up forms as a student presses them: Return and the keypad's Enter click the
// focused button once, as Space does; Enter on a box of a picker clicks Next, the form's Default
// button, once Next is enabled; a form without a Default button leaves Enter to the control.
#include "app/core/SelectionQuery.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmNumQuest.h"
#include "app/core/frmNursingTopics.h"
#include "app/core/frmSelectContent.h"
#include "app/core/tests/PickerTest.h"
#include "platform/forms/Forms.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

#include <functional>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

// Counts the clicks a button raises; the form's own handler still runs.
class ClickCount {
public:
    // The button keeps a lambda that points at this counter, so the counter must outlive any later
    // click. runRows closes the form while its counter is still in scope.
    explicit ClickCount(CommandButton& button)
    {
        // The capture copies the present handler before the assignment replaces it, so the wrapper
        // calls the old handler and not itself. The count goes up first, so it is already right
        // when the handler unloads the form.
        button.Click = [this, handler = button.Click] {
            ++count;
            if (handler)
                handler();
        };
    }
    int count = 0;
};

// One key pressed on a form: where the focus is, whose clicks are counted, and what follows.
template <class F> struct KeyRow {
    const char* what;
    // May be null. It runs once the form is shown and before the focus is set, for instance to
    // tick a box so that Next is enabled.
    std::function<void(F&)> prepare;
    // A function and not a reference, because the form does not exist yet when the table of rows
    // is built.
    std::function<Control&(F&)> focus;
    std::function<CommandButton&(F&)> counted;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int clicks;
    // Must be set: runRows calls it without a null test, and an empty std::function throws. It
    // gets no form, since the key may have unloaded the one the row began with.
    std::function<void()> check;
};

class KeyboardTest : public PickerTest {
protected:
    // Gives every row a newly shown form. The counter is attached after prepare and the focus
    // change, so clicks made by prepare are not counted and the result belongs to the key alone.
    template <class F> void runRows(const std::vector<KeyRow<F>>& rows)
    {
        for (const KeyRow<F>& row : rows) {
            SCOPED_TRACE(row.what);
            ShowForm<F>();
            F& form = *LoadedForm<F>();
            if (row.prepare)
                row.prepare(form);
            Control& focus = row.focus(form);
            focus.SetFocus();
            ClickCount count(row.counted(form));
            driver::pressKey(form, &focus, row.key, row.modifiers);
            EXPECT_EQ(count.count, row.clicks);
            // From the key press on, the form may be unloaded, so the checks look forms up again
            // with LoadedForm.
            row.check();
            closeAll();
        }
    }

    // Unloads from the end of the collection and reads the count again on each pass. Each Unload
    // has to take its form out of Forms for the loop to end.
    static void closeAll()
    {
        while (Forms.Count() > 0)
            Forms[Forms.Count() - 1]->Unload();
        destroyUnloaded();
    }
};

// Qt reports the main Return key as Key_Return without a modifier, and the keypad's Enter as
// Key_Enter with KeypadModifier, so the rows pair key and modifier that way.
constexpr auto kNone = Qt::NoModifier;
constexpr auto kKeypad = Qt::KeypadModifier;

} // namespace

TEST_F(KeyboardTest, MainMenu)
{
    // The Exit row queues its answer in prepare, because the question comes up while the key press
    // is still being handled.
    const std::vector<KeyRow<frmMM>> rows = {
        { "Return on Help", nullptr, [](frmMM& f) -> Control& { return f.cmdHelp; },
            [](frmMM& f) -> CommandButton& { return f.cmdHelp; }, Qt::Key_Return, kNone, 1,
            [this] { EXPECT_EQ(help.calls().size(), 1u); } },
        { "keypad Enter on Exit asks once", [this](frmMM&) { presenter.answer(vbNo); },
            [](frmMM& f) -> Control& { return f.cmdExit; },
            [](frmMM& f) -> CommandButton& { return f.cmdExit; }, Qt::Key_Enter, kKeypad, 1,
            [this] {
                // One queued answer and one recorded box show that the key raised a single click;
                // the answer No leaves the menu loaded.
                EXPECT_EQ(presenter.boxes().size(), 1u);
                EXPECT_NE(LoadedForm<frmMM>(), nullptr);
            } },
        { "Return on Next opens the content form", nullptr,
            [](frmMM& f) -> Control& { return f.cmdNext; },
            [](frmMM& f) -> CommandButton& { return f.cmdNext; }, Qt::Key_Return, kNone, 1,
            [] {
                EXPECT_EQ(LoadedForm<frmMM>(), nullptr);
                EXPECT_NE(LoadedForm<frmSelectContent>(), nullptr);
            } },
        { "Enter on an option clicks nothing: the menu has no Default button", nullptr,
            [](frmMM& f) -> Control& { return f.optTestOptions(1); },
            [](frmMM& f) -> CommandButton& { return f.cmdNext; }, Qt::Key_Return, kNone, 0,
            [] { EXPECT_NE(LoadedForm<frmMM>(), nullptr); } },
    };
    runRows(rows);
}

TEST_F(KeyboardTest, TopicPicker)
{
    // Box 1 is ticked through a click, so the form's own handler runs and enables Next. The same
    // box then takes the key in the rows that use box.
    const auto tickOne = [](frmNursingTopics& f) { driver::click(f.chkTopic(1)); };
    const auto box = [](frmNursingTopics& f) -> Control& { return f.chkTopic(1); };
    const auto next = [](frmNursingTopics& f) -> CommandButton& { return f.cmdNext; };
    // The last row clicks Clear All in prepare, which leaves Next disabled whatever the form
    // showed on opening; the Clear All row checks that effect by itself.
    const std::vector<KeyRow<frmNursingTopics>> rows = {
        { "Return on Select All", nullptr,
            [](frmNursingTopics& f) -> Control& { return f.cmdSelectAll; },
            [](frmNursingTopics& f) -> CommandButton& { return f.cmdSelectAll; }, Qt::Key_Return,
            kNone, 1,
            [] {
                // The number of ticked boxes is compared with the size of the control array, so
                // the check holds for any number of topics.
                const auto& boxes = LoadedForm<frmNursingTopics>()->chkTopic;
                EXPECT_EQ(ticked(boxes).size(), static_cast<std::size_t>(boxes.Count()));
            } },
        { "keypad Enter on Clear All", tickOne,
            [](frmNursingTopics& f) -> Control& { return f.cmdClearAll; },
            [](frmNursingTopics& f) -> CommandButton& { return f.cmdClearAll; }, Qt::Key_Enter,
            kKeypad, 1,
            [] {
                EXPECT_TRUE(ticked(LoadedForm<frmNursingTopics>()->chkTopic).empty());
                EXPECT_FALSE(LoadedForm<frmNursingTopics>()->cmdNext.Enabled());
            } },
        { "Return on a ticked box clicks Next", tickOne, box, next, Qt::Key_Return, kNone, 1,
            [] {
                EXPECT_EQ(LoadedForm<frmNursingTopics>(), nullptr);
                EXPECT_NE(LoadedForm<frmNumQuest>(), nullptr);
            } },
        { "keypad Enter on a ticked box clicks Next", tickOne, box, next, Qt::Key_Enter, kKeypad, 1,
            [] { EXPECT_NE(LoadedForm<frmNumQuest>(), nullptr); } },
        { "Enter while Next is disabled clicks nothing",
            [](frmNursingTopics& f) { driver::click(f.cmdClearAll); }, box, next, Qt::Key_Return,
            kNone, 0,
            [] {
                EXPECT_NE(LoadedForm<frmNursingTopics>(), nullptr);
                EXPECT_EQ(LoadedForm<frmNumQuest>(), nullptr);
            } },
    };
    runRows(rows);
}

TEST_F(KeyboardTest, QuestionCount)
{
    // Set once before the first form is shown; the rows share this state.
    testState().giTestContentType = kNeeds;
    // The last row clicks option 3 in prepare because runRows puts the focus in txtQuesNum right
    // after it.
    const std::vector<KeyRow<frmNumQuest>> rows = {
        { "Return on Help", nullptr, [](frmNumQuest& f) -> Control& { return f.cmdHelp; },
            [](frmNumQuest& f) -> CommandButton& { return f.cmdHelp; }, Qt::Key_Return, kNone, 1,
            [this] { EXPECT_EQ(help.calls().size(), 1u); } },
        { "keypad Enter on Previous goes back to the picker", nullptr,
            [](frmNumQuest& f) -> Control& { return f.cmdPrevious; },
            [](frmNumQuest& f) -> CommandButton& { return f.cmdPrevious; }, Qt::Key_Enter, kKeypad,
            1,
            [] {
                EXPECT_EQ(LoadedForm<frmNumQuest>(), nullptr);
                // Does not name the picker: one form is left, and the line above shows that it is
                // not the question count form.
                EXPECT_EQ(Forms.Count(), 1);
            } },
        { "Enter in the own number's box: no Default button, the box keeps it",
            [](frmNumQuest& f) { driver::click(f.optQuesNum(3)); },
            [](frmNumQuest& f) -> Control& { return f.txtQuesNum; },
            [](frmNumQuest& f) -> CommandButton& { return f.cmdNext; }, Qt::Key_Return, kNone, 0,
            [] { EXPECT_NE(LoadedForm<frmNumQuest>(), nullptr); } },
    };
    runRows(rows);
}

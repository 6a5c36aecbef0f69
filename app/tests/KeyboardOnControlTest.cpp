#include "app/core/TestState.h"
#include "app/review/frmStudyAids.h"
#include "app/testing/frmQuestions.h"
#include "app/tests/ControlFixture.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Forms.h"
#include "testsupport/FormDriver.h"

#include <QApplication>
#include <QTest>

#include <functional>

using namespace velmora;
using platform::forms::Control;
using platform::forms::Form;
using platform::forms::LoadedForm;
using platform::forms::ShowForm;
namespace driver = testsupport::driver;

namespace {

// After a step that shows a page anew, shows a box or disables the button that has the focus, the
// keyboard is on a control of the active form: a key pressed where the focus is reaches the form.
class KeyboardOnControlTest : public ProgramOnControlTest {
protected:
    // Whether the focus is on a control of the form that can take it, or inside one.
    static bool onAControl(const Form& form)
    {
        const QWidget* focus = QApplication::focusWidget();
        if (!focus || !focus->isVisible() || !focus->isEnabled())
            return false;
        for (const Control* control : form.Controls()) {
            if (control->widget() == focus || control->widget()->isAncestorOf(focus))
                return true;
        }
        return false;
    }

    // A key pressed and released where the window system sends it: the focus, else the active
    // window; with neither the key is lost.
    static void pressKey(Qt::Key key)
    {
        QWidget* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (target)
            QTest::keyClick(target, key);
    }

    static frmStudyAids& showStudyAids()
    {
        testState().gbShowAllStudyAids = false;
        testState().gsWeakCategories = { QString() };
        ShowForm<frmStudyAids>();
        frmStudyAids& form = *LoadedForm<frmStudyAids>();
        EXPECT_TRUE(waitLoaded(form.QuillonPro1));
        return form;
    }

    // A test (mode 2) of these keys, shown on its first question.
    static frmQuestions& startTest(const std::vector<QString>& keys)
    {
        TestState& s = testState();
        const int n = static_cast<int>(keys.size());
        s.giTestMode = 2;
        s.giNumQuestions = n;
        s.giCurQuestion = 1;
        for (TextArray* array : { &s.gsQuestionKeys, &s.gsUserAnswers, &s.gsCorrectAnswers,
                 &s.gsQuestionProcess, &s.gsQuestionNeeds })
            ReDim(*array, n);
        for (int i = 1; i <= n; ++i)
            s.gsQuestionKeys[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i - 1)];
        ShowForm<frmQuestions>();
        return *LoadedForm<frmQuestions>();
    }
};

TEST_F(KeyboardOnControlTest, KeysReachTheFormAfterEachStep)
{
    const struct {
        const char* what;
        // Takes the step on the form it shows; returns the form.
        std::function<Form&()> step;
        Qt::Key key;
        // What the form did with the key.
        std::function<bool()> reached;
    } rows[] = {
        { "All Study Aids clicked",
            []() -> Form& {
                frmStudyAids& form = showStudyAids();
                driver::click(form.cmdShowAllStudyAids);
                EXPECT_TRUE(waitLoaded(form.QuillonPro1));
                return form;
            },
            Qt::Key_F1, [this] { return help.calls().size() == 1; } },
        { "All Study Aids pressed with Return",
            []() -> Form& {
                frmStudyAids& form = showStudyAids();
                form.cmdShowAllStudyAids.SetFocus();
                pressKey(Qt::Key_Return);
                EXPECT_TRUE(waitLoaded(form.QuillonPro1));
                return form;
            },
            Qt::Key_F1, [this] { return help.calls().size() == 1; } },
        { "the box after printing",
            [this]() -> Form& {
                frmStudyAids& form = showStudyAids();
                presenter.answer(platform::forms::vbOK);
                driver::click(form.cmdPrint);
                EXPECT_EQ(presenter.boxes().size(), 1u);
                return form;
            },
            Qt::Key_F1, [this] { return help.calls().size() == 1; } },
        { "the next item's page, after the box for the unanswered one",
            [this]() -> Form& {
                frmQuestions& form = startTest({ QStringLiteral("002011"), QStringLiteral("001011"),
                    QStringLiteral("001001") });
                EXPECT_TRUE(waitLoaded(form.QuillonQuestion));
                presenter.answer(platform::forms::vbYes);
                driver::click(form.cmdNext);
                EXPECT_EQ(testState().giCurQuestion, 2);
                EXPECT_TRUE(waitLoaded(form.QuillonQuestion));
                return form;
            },
            Qt::Key_2, [] { return testState().gsUserAnswers[2] == "N1:2"; } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        Form& form = row.step();
        waitFor([&] { return onAControl(form); });
        EXPECT_TRUE(onAControl(form));
        pressKey(row.key);
        EXPECT_TRUE(waitFor([&] { return row.reached(); }));
        while (platform::forms::Forms.Count() > 0)
            platform::forms::Forms[0]->Unload();
        destroyUnloaded();
        help = {};
        presenter.clear();
    }
}

} // namespace

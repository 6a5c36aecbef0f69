/*
 * Checks that two controls can live side by side and that neither leaves anything behind. The
 * menu's widget count is taken first as the baseline; a question form is then opened, and a word
 * in its stem is pressed ten times, each press opening a pop-up that is inspected and closed.
 * After that the question form moves to its second page and must still load it and report the
 * pointer. Finally the form is closed, the widget count must be back at the baseline, and the
 * module must be ready to unload.
 */
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/review/frmGlossaryTerm.h"
#include "app/testing/frmQuestions.h"
#include "app/tests/ControlFixture.h"
#include "platform/com/ModuleLoader.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Forms.h"
#include "platform/forms/RichTextView.h"
#include "testsupport/FormDriver.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

using namespace velmora;
using platform::forms::LoadedForm;

namespace {

class TwoControlsTest : public ProgramOnControlTest { };

// The middle of a character of a text view, in the view's pixels.
QPoint middleOf(platform::forms::RichTextView& view, int position)
{
    auto& edit = *static_cast<QTextEdit*>(view.widget());
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    const QRect before = edit.cursorRect(cursor);
    // The caret is measured on both sides of the character and the two are averaged: carets at x
    // 40 and 48 give 44. Both must lie on one line. The caret's rectangle is in viewport pixels,
    // so the viewport's offset is added at the end.
    cursor.setPosition(position + 1);
    const QRect after = edit.cursorRect(cursor);
    return QPoint((before.x() + after.x()) / 2, before.center().y()) + edit.viewport()->pos();
}

// A glossary word in a classic stem opens the pop-up with a control of its own beside the question
// form's; the pop-up's goes with it, and the question form's shows the next page and still reports
// the pointer.
TEST_F(TwoControlsTest, ThePopUpsControlComesAndGoesBesideTheQuestionFormsOwn)
{
    platform::forms::ShowForm<frmMM>();
    QCoreApplication::processEvents();
    // Forms already unloaded are destroyed before counting, or the baseline would include widgets
    // that disappear later.
    destroyUnloaded();
    const qsizetype menuWidgets = QApplication::allWidgets().size();

    TestState& s = testState();
    s.giTestMode = 1;
    s.giNumQuestions = 2;
    s.giCurQuestion = 1;
    for (TextArray* array : { &s.gsQuestionKeys, &s.gsUserAnswers, &s.gsCorrectAnswers,
             &s.gsQuestionProcess, &s.gsQuestionNeeds })
        ReDim(*array, 2);
    s.gsQuestionKeys[1] = QStringLiteral("001004"); // "dysphagia" in its stem
    s.gsQuestionKeys[2] = QStringLiteral("001011"); // a check-box page
    platform::forms::ShowForm<frmQuestions>();
    frmQuestions& form = *LoadedForm<frmQuestions>();
    ASSERT_TRUE(form.QuillonQuestion.Live());
    const int word = form.txtQuestion.Text().indexOf(QStringLiteral("dysphagia"));
    ASSERT_GE(word, 0);

    for (int opening = 1; opening <= 10; ++opening) {
        QString shown;
        bool live = false;
        // Queued before the press, so that it runs in the first event loop to turn afterwards,
        // while the pop-up is open. It writes to locals of this pass, which is why events are
        // processed before the pass ends. Without a pop-up, live stays false and the check below
        // fails.
        QTimer::singleShot(0, [&] {
            frmGlossaryTerm* popUp = LoadedForm<frmGlossaryTerm>();
            if (!popUp)
                return;
            live = popUp->QuillonPro1.Live();
            waitLoaded(popUp->QuillonPro1);
            shown = popUp->QuillonPro1.GetText(QString(), 0, 2000);
            testsupport::driver::click(popUp->cmdClose);
        });
        testsupport::driver::pressMouse(form.txtQuestion, middleOf(form.txtQuestion, word + 2));
        QCoreApplication::processEvents();
        destroyUnloaded();
        ASSERT_TRUE(live) << "opening " << opening;
        EXPECT_TRUE(shown.contains(QStringLiteral("ysphagia"), Qt::CaseInsensitive))
            << "opening " << opening << ": " << shown.toStdString();
        EXPECT_EQ(LoadedForm<frmGlossaryTerm>(), nullptr);
    }

    s.gsUserAnswers[1] = QStringLiteral("3");
    form.cmdNext_Click();
    ASSERT_EQ(s.giCurQuestion, 2);
    HtmlControl& control = form.QuillonQuestion;
    EXPECT_EQ(control.LoadStatus(), 0);
    EXPECT_TRUE(control.GetText(QString(), 0, 300).contains(QStringLiteral("indwelling")));
    QPoint reported(-1, -1);
    control.onMouseMove([&](int, int, int x, int y) { reported = { x, y }; });
    QWidget* window = control.ControlWindow();
    QWidget* view = nullptr;
    // More than one child may carry this name; the one shown in the window is wanted.
    for (QWidget* child : window->findChildren<QWidget*>(QStringLiteral("QuillonPageWnd"))) {
        if (child->isVisibleTo(window))
            view = child;
    }
    ASSERT_NE(view, nullptr);
    const QPoint at(view->width() - 40, 30);
    QMouseEvent move(
        QEvent::MouseMove, at, view->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    waitFor([&] { return reported.x() >= 0; });
    // The control reports the pointer in its own window's pixels, not the view's: with the view at
    // (2, 2), a move at (460, 30) is reported as (462, 32).
    EXPECT_EQ(reported, view->mapTo(window, at));

    presenter.answer(platform::forms::vbYes);
    form.cmdMainMenu.Click();
    QCoreApplication::processEvents();
    destroyUnloaded();
    ASSERT_EQ(LoadedForm<frmQuestions>(), nullptr);
    EXPECT_EQ(QApplication::allWidgets().size(), menuWidgets);
    const platform::com::LoadedModule* module = nullptr;
    ASSERT_EQ(platform::com::ModuleLoader::load(MARVIK3_MODULE, &module), platform::com::S_OK);
    // S_OK means that no object of the module is still alive.
    EXPECT_EQ(module->canUnloadNow(), platform::com::S_OK);
}

} // namespace

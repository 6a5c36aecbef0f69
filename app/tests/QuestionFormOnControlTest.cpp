/*
 * Checks the question form against the live control for each kind of item: what the page shows,
 * how answers get from the page's fields into the test state, where the focus goes, and how the
 * control is sized. startTest fills the shared state and only then shows the form, which reads its
 * first question from there. Tests then act on the windows inside the control and compare the
 * stored answers or the layout. A classic item often follows the one under test, so that moving on
 * has somewhere to go.
 */
#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/testing/frmQuestions.h"
#include "app/tests/ControlFixture.h"
#include "platform/com/LateBound.h"
#include "platform/dao/Database.h"
#include "platform/forms/Forms.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <set>

using namespace velmora;

namespace {

// Items of the sample bank, one of each kind of page.
const QString kCheckBoxes = QStringLiteral("001011"); // boxes 1 to 5
const QString kFillIn = QStringLiteral("002011");
const QString kMicroLitre = QStringLiteral("020011"); // a fill-in with "&#956;l" in its text
const QString kHotSpot = QStringLiteral("003011");
const QString kClassic = QStringLiteral("001001");

class QuestionFormOnControlTest : public ProgramOnControlTest {
protected:
    // A test (mode 2) of these keys, shown on its first question.
    static frmQuestions& startTest(const std::vector<QString>& keys)
    {
        // The state has to be complete before ShowForm, because showing the form displays question
        // giCurQuestion from these arrays.
        TestState& s = testState();
        const int n = static_cast<int>(keys.size());
        s.giTestMode = 2;
        s.giNumQuestions = n;
        s.giCurQuestion = 1;
        // Each array is resized for this test, so answers from an earlier one do not carry over.
        for (TextArray* array : { &s.gsQuestionKeys, &s.gsUserAnswers, &s.gsCorrectAnswers,
                 &s.gsQuestionProcess, &s.gsQuestionNeeds })
            ReDim(*array, n);
        // Questions are numbered from 1 and the vector from 0, so keys[0] lands in element 1.
        for (int i = 1; i <= n; ++i)
            s.gsQuestionKeys[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i - 1)];
        platform::forms::ShowForm<frmQuestions>();
        return *platform::forms::LoadedForm<frmQuestions>();
    }

    static QString answer(int question)
    {
        return testState().gsUserAnswers[static_cast<std::size_t>(question)];
    }
};

TEST_F(QuestionFormOnControlTest, OnLoadTheControlShowsItsEmptyPageOnWhite)
{
    frmQuestions& form = startTest({ kClassic });
    HtmlControl& control = form.QuillonQuestion;
    ASSERT_TRUE(control.Live()) << control.PanelText().toStdString();
    EXPECT_TRUE(waitLoaded(control));
    EXPECT_EQ(control.GetText(QString(), 0, 100).trimmed().toStdString(), "");
    EXPECT_EQ(control.DismissPage(QStringLiteral("Quillon://Internal/315")), 1);
}

TEST_F(QuestionFormOnControlTest, BoxesClickedInThePageAreWhatTheFormReads)
{
    frmQuestions& form = startTest({ kCheckBoxes, kClassic });
    QWidget* window = form.QuillonQuestion.ControlWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(form.QuillonQuestion.LoadStatus(), 0);
    // The page's background is the saved white.
    const QImage shot = window->grab().toImage();
    // Sampled near the right edge at half height; the mask leaves out the alpha byte.
    EXPECT_EQ(shot.pixel(shot.width() - 20, shot.height() / 2) & 0xffffff, 0xffffffu);

    std::vector<QCheckBox*> boxes;
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        if (box->isVisibleTo(window))
            boxes.push_back(box);
    }
    // The clicks below index up to element 4, so the count is asserted and not merely expected.
    ASSERT_EQ(boxes.size(), 5u);
    for (int n : { 1, 2, 5 })
        QTest::mouseClick(boxes[static_cast<std::size_t>(n - 1)], Qt::LeftButton);
    // Gives the page time to handle the clicks before its fields are read.
    waitFor([] { return false; }, 50);
    // Boxes left clear do not appear at all, and the entries are joined by line breaks with none
    // at the end.
    EXPECT_EQ(form.ReadFormAnswers().toStdString(), "1=On\r\n2=On\r\n5=On");
}

TEST_F(QuestionFormOnControlTest, EnterInTheFillInSubmitsAndTheQueuedNextStoresTheText)
{
    frmQuestions& form = startTest({ kFillIn, kClassic });
    HtmlControl& control = form.QuillonQuestion;
    QLineEdit* input = shownField<QLineEdit>(control.ControlWindow());
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->hasFocus()) << "the focus is in the page's input";
    // A blank and an ampersand are characters that a form submission would encode; the stored
    // answer must hold them as typed.
    QTest::keyClicks(input, QStringLiteral("a b&c"));
    QTest::keyClick(input, Qt::Key_Return);
    // The key press only queues the move, so the question number changes once the event loop has
    // run.
    ASSERT_TRUE(waitFor([] { return testState().giCurQuestion == 2; }));
    // Only the user's submission (4160) queues Next; the submission itself was cancelled.
    EXPECT_EQ(answer(1).toStdString(), "N2:a b&c");
    // A submission that had been followed would leave a page with the field's name in its address
    // among the cached ones.
    for (const QString& url : control.CachedPages())
        EXPECT_FALSE(url.contains(QStringLiteral("ANSWER="), Qt::CaseInsensitive))
            << url.toStdString();
}

TEST_F(QuestionFormOnControlTest, TheMicroLitreShowsAsItsPicture)
{
    frmQuestions& form = startTest({ kMicroLitre, kClassic });
    HtmlControl& control = form.QuillonQuestion;
    EXPECT_EQ(control.LoadStatus(), 0);
    EXPECT_TRUE(control.Visible());
    // The status can report the page as loaded before the picture has been painted, so the window
    // is looked at repeatedly for up to two seconds.
    EXPECT_TRUE(waitFor(
        [&] { return showsPicture(control.ControlWindow(), folder() / "images" / "mu-l.gif"); },
        2000));
}

TEST_F(QuestionFormOnControlTest, AHotSpotItemSizesTheControlToItsTextAndEnterMovesToNext)
{
    frmQuestions& form = startTest({ kHotSpot, kClassic });
    HtmlControl& control = form.QuillonQuestion;
    // The whole text is fetched because its length in characters decides the height: 99 gives 40,
    // 100 and 246 give 50, and 247 gives 65.
    const int length = control.GetText(QString(), 0, control.GetTextSize(QString())).size();
    ASSERT_GT(length, 0);
    EXPECT_EQ(control.Height(), length < 100 ? 40.0f : length <= 246 ? 50.0f : 65.0f) << length;
    // The picture starts exactly where the control ends, so a wrong height would show as a gap or
    // an overlap.
    EXPECT_EQ(form.imgQuestion.Top(), control.Top() + control.Height());

    control.SetFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The outcome of the wait is not used; the check after it reports a focus that never arrived.
    waitFor([&] { return form.ActiveControl() == &form.cmdNext; });
    EXPECT_EQ(form.ActiveControl(), &form.cmdNext);
}

// The page of a hot-spot item is cut to its text, 40, 50 or 65 pixels by its length: every stem
// of the bank shows whole in its box, without a scroll bar, one-line and two-line stems alike.
TEST_F(QuestionFormOnControlTest, EveryHotSpotStemOfTheBankFitsItsBox)
{
    std::vector<QString> keys;
    // The asterisk is the wildcard of DAO queries, where other SQL dialects use a percent sign.
    platform::dao::Recordset items = gdbQuestions().OpenRecordset(
        "select key from v1questions where AnswerChar like 'N3:*' order by key");
    for (; !items.Eof(); items.MoveNext())
        keys.push_back(QString::fromStdString(items.Fields("key").text()));
    // With no items the loop below would check nothing and the test would still pass.
    ASSERT_FALSE(keys.empty());

    frmQuestions& form = startTest(keys);
    HtmlControl& control = form.QuillonQuestion;
    QWidget* window = control.ControlWindow();
    ASSERT_NE(window, nullptr);
    std::set<int> boxes;
    for (int question = 1; question <= static_cast<int>(keys.size()); ++question) {
        const std::string key = keys[static_cast<std::size_t>(question - 1)].toStdString();
        // The number is set by hand and the item shown directly, so no answer is needed and no box
        // for an unanswered item can come up.
        testState().giCurQuestion = question;
        form.ShowQuestion();
        ASSERT_TRUE(waitLoaded(control)) << key;
        const int box = static_cast<int>(control.Height());
        boxes.insert(box);
        // PageHeight is called by name on the control's object and gives the height of the
        // laid-out text, which is read as a long and compared with the box.
        platform::com::Variant laidOut;
        ASSERT_EQ(platform::com::invokeMethodByName(control.Object(), u"PageHeight", {}, &laidOut),
            platform::com::S_OK);
        EXPECT_LE(laidOut.lVal, box) << key << ": the text's height in a box of " << box;
        for (const QScrollBar* bar : window->findChildren<QScrollBar*>()) {
            // Scroll bars may exist while hidden, so only a visible vertical one counts as a
            // failure.
            EXPECT_FALSE(bar->isVisibleTo(window) && bar->orientation() == Qt::Vertical)
                << key << ": a scroll bar in a box of " << box;
        }
    }
    // Guards the sample itself: unless both heights occur, the loop has not tried short and longer
    // stems. The height of 65 is not required.
    EXPECT_TRUE(boxes.contains(40) && boxes.contains(50)) << "one-line and two-line stems";
}

} // namespace

namespace {

// Keys pressed in the windows the page makes pass the form's key preview first; Tab there is the
// control's, never the form's tab order.
TEST_F(QuestionFormOnControlTest, KeysInThePagesFieldsPassTheFormFirst)
{
    frmQuestions& form = startTest({ kCheckBoxes, kFillIn, kClassic });
    QWidget* window = form.QuillonQuestion.ControlWindow();
    QCheckBox* box = shownField<QCheckBox>(window);
    ASSERT_NE(box, nullptr);
    box->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), box);
    // The key goes to the first box, yet the answer must name box 3. That can only come from the
    // form's handling of the digit, not from the box that has the focus.
    QTest::keyClick(box, Qt::Key_3);
    waitFor([&] { return form.ActiveControl() == &form.cmdNext; });
    EXPECT_EQ(answer(1).toStdString(), "N1:3") << "the digit toggled box 3 through the form";
    EXPECT_EQ(form.ActiveControl(), &form.cmdNext);

    testState().gsUserAnswers[1] = QStringLiteral("N1:1,2,5");
    std::vector<std::string> focus;
    // The form's own handlers are kept and called from the recording ones, so listening does not
    // change how the form behaves.
    const auto gotFocus = form.QuillonQuestion.GotFocus;
    const auto lostFocus = form.QuillonQuestion.LostFocus;
    form.QuillonQuestion.GotFocus = [&] {
        focus.push_back("GotFocus");
        if (gotFocus)
            gotFocus();
    };
    form.QuillonQuestion.LostFocus = [&] {
        focus.push_back("LostFocus");
        if (lostFocus)
            lostFocus();
    };
    // The handlers are in place before this call, so the focus entering the new item's field is
    // the first event recorded.
    form.cmdNext_Click();
    ASSERT_EQ(testState().giCurQuestion, 2);
    QLineEdit* input = shownField<QLineEdit>(window);
    ASSERT_NE(input, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), input);
    for (Qt::Key key : { Qt::Key_Tab, Qt::Key_Backtab }) {
        // The focused widget is looked up for each key, since the key before may have moved the
        // focus to another of the control's windows.
        QTest::keyClick(QApplication::focusWidget(), key);
        waitFor([] { return false; }, 50);
        EXPECT_EQ(form.ActiveControl(), &form.QuillonQuestion) << key;
        EXPECT_TRUE(window->isAncestorOf(QApplication::focusWidget())) << key;
    }
    // The site's focus events follow the focus: into the page's field as the item is shown, none
    // while it moves between the control's windows, out to a button and back into the field.
    window->setFocus();
    form.cmdNext.SetFocus();
    input->setFocus();
    // The comparison is exact: an event raised by the Tab keys or by the move to the control's own
    // window would make the list longer and fail it.
    EXPECT_EQ(focus, (std::vector<std::string> { "GotFocus", "LostFocus", "GotFocus" }));
}

} // namespace

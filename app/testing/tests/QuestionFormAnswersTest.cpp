// The question form's classic answers: the option texts and where they stand, choosing an option,
// the correct option marked, the feedback line and the rationale with their colour, and the ECG
// strip.
#include "app/core/Databases.h"
#include "app/core/FormHelpers.h"
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"
#include "app/testing/OptionLayout.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "platform/com/Bstr.h"
#include "platform/dao/Database.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/OleColor.h"
#include "testsupport/FormDriver.h"
#include "testsupport/Pixels.h"

#include <QImage>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

constexpr long kGreen = 0x008000;
constexpr long kDarkRed = 0x000080;
constexpr long kBlue = 0xFF0000;

const QString kFillIn = QStringLiteral("<html><body><form>Dose: <input type=\"text\" "
                                       "name=\"ANSWER1\"> mL</form></body></html>");
const QString kRationale = QStringLiteral("Raising the legs improves venous return.");

QTextEdit& editOf(const RichTextView& view)
{
    return *static_cast<QTextEdit*>(view.widget());
}

// Where a control lies on its form's window, whatever frame holds it.
QRect onForm(const Control& control)
{
    const QWidget* widget = control.widget();
    return QRect(widget->mapTo(widget->window(), QPoint()), widget->size());
}

int selectedOption(frmQuestions& form)
{
    for (int i = 0; i < form.optAnswer.Count(); ++i) {
        if (form.optAnswer(i).Value())
            return i;
    }
    return -1;
}

// The first option's top by where the stem's last line starts (twips).
TEST(OptionLayoutTest, TheFirstOptionMovesDownInStepsAsTheStemGrows)
{
    const struct {
        int lastLineTop;
        int top;
    } cases[] = {
        { 0, 115 },
        { 246, 115 },
        { 247, 130 },
        { 692, 130 },
        { 693, 145 },
        { 694, 150 },
        { 979, 150 },
        { 980, 165 },
        { 1229, 165 },
        { 1230, 175 },
        { 4000, 175 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstOptionTop(c.lastLineTop), c.top) << c.lastLineTop;
}

// Under a stem of one line and of five, the options and their texts stand at the top its last
// line gives, 36 pixels apart.
TEST_F(QuestionFormTest, TheOptionsStandUnderTheStemThirtySixApart)
{
    openBank({ { "001001", "Which action comes first?" },
        { "001002",
            "A client reports:<br>nausea since the morning,<br>a dry mouth,<br>dark urine,<br>"
            "and dizziness on standing. Which action comes first?" } });
    startTest(kTest, { "001001", "001002" });
    frmQuestions& form = show();
    const struct {
        int question;
        int lines;
    } cases[] = { { 1, 1 }, { 2, 5 } };
    int previousTop = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.question);
        testState().giCurQuestion = c.question;
        form.ShowQuestion();
        ASSERT_EQ(form.txtQuestion.LineCount(), c.lines);
        const int top = FirstOptionTop(form.txtQuestion.LineTop(c.lines - 1));
        EXPECT_GT(top, previousTop) << "a taller stem pushes the options down";
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(form.optAnswer(i).Top(), top + 36 * i) << i;
            EXPECT_EQ(form.txtAnswer(i).Top(), top + 36 * i) << i;
        }
        previousTop = top;
    }
}

// Each option shows its row without the letter in front; an option without a row is hidden with
// its button; a box left empty is covered by its spare box. A key's rows come in the order they
// were inserted, also when another key's rows were inserted between them.
TEST_F(QuestionFormTest, OptionTextsComeFromTheKeysRowsWithoutTheirLetter)
{
    platform::dao::testing::TableRows interleaved { "v1answers", { "key", "answertext" }, {} };
    const char* const rows[][2] = { { "001004", "A. Left side" }, { "001003", "A. Sodium" },
        { "001004", "B. Right side" }, { "001003", "B. Potassium" }, { "001004", "C. Supine" },
        { "001003", "C. Calcium" }, { "001004", "D. Prone" }, { "001003", "D. Magnesium" } };
    for (const auto& row : rows)
        interleaved.rows.push_back({ platform::dao::Value(row[0]), platform::dao::Value(row[1]) });
    openBank(
        {
            { "001001", "Which action comes first?", "1", "Because.",
                { "A. Elevate the legs", "B. Give O<sub>2</sub> at 2 L/min", "C. Check the pulse",
                    "D. Call for help" } },
            { "001002", "Which finding is expected?", "2", "Because.",
                { "A. Pallor", "B. Fever", "C. Rash" } },
            { "001003", "Which level is low?", "2", "Because.", {} },
            { "001004", "Which position is safest?", "1", "Because.", {} },
            { "001005", "Which step is next?", "4", "Because.",
                { "A. Wash hands", "B. Glove", "C.", "D. Explain" } },
        },
        { interleaved });
    const struct {
        const char* key;
        QString texts[4]; // a null text for an option that is hidden
        int spare; // the spare box shown, -1 for none
    } cases[] = {
        { "001001",
            { "Elevate the legs", "Give O2 at 2 L/min", "Check the pulse", "Call for help" }, -1 },
        { "001002", { "Pallor", "Fever", "Rash", QString() }, -1 },
        { "001003", { "Sodium", "Potassium", "Calcium", "Magnesium" }, -1 },
        { "001004", { "Left side", "Right side", "Supine", "Prone" }, -1 },
        { "001005", { "Wash hands", "Glove", "", "Explain" }, 6 },
    };
    startTest(kTest, { "001001", "001002", "001003", "001004", "001005" });
    frmQuestions& form = show();
    for (int question = 1; question <= 5; ++question) {
        const auto& c = cases[question - 1];
        SCOPED_TRACE(c.key);
        testState().giCurQuestion = question;
        form.ShowQuestion();
        for (int i = 0; i < 4; ++i) {
            const bool shown = !c.texts[i].isNull();
            EXPECT_EQ(form.txtAnswer(i).Text(), shown ? c.texts[i] : QString()) << i;
            EXPECT_EQ(form.txtAnswer(i).Visible(), shown) << i;
            EXPECT_EQ(form.optAnswer(i).Visible(), shown) << i;
        }
        for (int spare = 4; spare < 8; ++spare) {
            EXPECT_EQ(form.txtAnswer(spare).Visible(), spare == c.spare) << spare;
            if (spare != c.spare)
                continue;
            EXPECT_EQ(form.txtAnswer(spare).Left(), form.txtAnswer(spare - 4).Left());
            EXPECT_EQ(form.txtAnswer(spare).Top(), form.txtAnswer(spare - 4).Top());
        }
        if (question != 1)
            continue;
        // "<sub>" keeps its meaning in an option: the 2 of O2 is a subscript.
        QTextCursor cursor(editOf(form.txtAnswer(1)).document());
        cursor.setPosition(6);
        cursor.setPosition(7, QTextCursor::KeepAnchor);
        EXPECT_EQ(cursor.selectedText(), "2");
        EXPECT_EQ(cursor.charFormat().verticalAlignment(), QTextCharFormat::AlignSubScript);
    }
}

// What a choice does, by mode and situation; the correct answer is "4".
TEST_F(QuestionFormTest, AChoiceIsStoredAndAnsweredByMode)
{
    openBank({ { "001001", "Which action comes first?", "4", kRationale },
        { "001002", kFillIn, "N2:40" } });
    enum How { Option, Text, Spare };
    const struct {
        const char* situation;
        int mode;
        bool reviewing;
        const char* key;
        const char* stored;
        How how;
        int index; // of the option, or of the box clicked
        bool activatePending;
        bool silentSelect;
        const char* storedAfter;
        int selectedAfter;
        const char* caption; // null: unchanged
        long colour; // -1: unchanged
        bool toNext;
    } cases[] = {
        { "Test, the text of option 3", kTest, false, "001001", "", Text, 2, false, false, "3", 2,
            nullptr, -1, true },
        { "Test, the spare box over option 2", kTest, false, "001001", "", Spare, 5, false, false,
            "2", 1, nullptr, -1, true },
        { "Review, a wrong option", kReview, false, "001001", "", Option, 1, false, false, "2", 1,
            "   Correct Answer: 4          Your Answer: 2", kDarkRed, true },
        { "Review, the right option", kReview, false, "001001", "", Option, 3, false, false, "4", 3,
            "   Correct Answer: 4          Your Answer: 4", kGreen, true },
        { "Review, a changed choice", kReview, false, "001001", "4", Option, 0, false, false, "1",
            0, "   Correct Answer: 4          Your Answer: 1", kDarkRed, true },
        { "reviewing a finished test", kTest, true, "001001", "2", Option, 2, false, false, "2", 1,
            nullptr, -1, false },
        { "reviewing a finished test, unanswered", kTest, true, "001001", "", Option, 2, false,
            false, "", -1, nullptr, -1, false },
        { "while the activation is pending", kReview, false, "001001", "", Option, 1, true, false,
            "", 1, nullptr, -1, false },
        { "during a silent select", kReview, false, "001001", "", Option, 1, false, true, "", 1,
            nullptr, -1, false },
        // A fill-in item holds a single blank once it has been shown.
        { "an alternate item", kReview, false, "001002", "", Option, 1, false, false, " ", 1,
            nullptr, -1, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        startTest(c.mode, { c.key });
        testState().gbReviewAnswers = c.reviewing;
        store(QString::fromLatin1(c.stored));
        frmQuestions& form = show();
        form.txtNoFocus.SetFocus();
        HighlightCommandButton(form, nullptr, true);
        const QString captionBefore = form.lblRationale1.Caption();
        const long colourBefore = form.lblRationale1.BackColor();
        const bool rationaleBefore = form.txtRationale.Visible();
        form.bActivatePending = c.activatePending;
        form.bSilentSelect = c.silentSelect;

        switch (c.how) {
        case Option:
            form.optAnswer(c.index).setValue(true);
            break;
        case Text:
            driver::click(form.txtAnswer(c.index));
            break;
        case Spare:
            form.txtAnswer.Click(c.index);
            break;
        }
        form.bActivatePending = false;
        form.bSilentSelect = false;

        EXPECT_EQ(storedAnswer(), c.storedAfter);
        EXPECT_EQ(selectedOption(form), c.selectedAfter);
        const bool feedback = c.caption != nullptr;
        EXPECT_EQ(form.lblRationale1.Caption(), feedback ? c.caption : captionBefore);
        EXPECT_EQ(form.lblRationale1.BackColor(), feedback ? c.colour : colourBefore);
        EXPECT_EQ(form.txtRationale.Visible(), feedback || rationaleBefore);
        if (feedback) {
            EXPECT_EQ(form.txtRationale.Text(), kRationale);
        }
        EXPECT_EQ(form.ActiveControl() == &form.cmdNext, c.toNext);
        EXPECT_EQ(form.cmdNext.Selected(), c.toNext);
        EXPECT_EQ(form.cmdNext.ForeColor(), c.toNext ? 255 : 0);
        close();
    }
}

// An option or an option text taking the focus leaves every button normal.
TEST_F(QuestionFormTest, AnOptionTakingTheFocusLeavesEveryButtonNormal)
{
    openBank({ { "001001", "Which action comes first?" } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    for (Control* control :
        { static_cast<Control*>(&form.optAnswer(0)), static_cast<Control*>(&form.optAnswer(3)),
            static_cast<Control*>(&form.txtAnswer(1)) }) {
        SCOPED_TRACE(control->Index());
        form.cmdHelp.SetFocus();
        ASSERT_TRUE(form.cmdHelp.Selected());
        control->SetFocus();
        ASSERT_EQ(form.ActiveControl(), control);
        EXPECT_FALSE(form.cmdHelp.Selected());
        EXPECT_EQ(form.cmdHelp.ForeColor(), 0);
    }
}

// When the rationale cannot be read, a choice in Review mode stays stored without feedback and
// Next still takes the focus.
TEST_F(QuestionFormTest, AChoiceWhoseRationaleCannotBeReadStaysStored)
{
    openBank({ { "001001", "Which action comes first?", "4", kRationale } });
    startTest(kReview, { "001001" });
    frmQuestions& form = show();
    const QString captionBefore = form.lblRationale1.Caption();
    CloseDatabases();
    presenter.answer(vbOK);
    form.optAnswer(1).setValue(true);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].title, "Querying database");
    EXPECT_EQ(storedAnswer(), "2");
    EXPECT_EQ(form.lblRationale1.Caption(), captionBefore);
    EXPECT_FALSE(form.txtRationale.Visible());
    EXPECT_EQ(form.ActiveControl(), &form.cmdNext);
    EXPECT_TRUE(form.cmdNext.Selected());
}

// The feedback line of a stored answer: "NONE" for an unanswered question (two lead blanks for
// the empty answer, three for a bookmarked "N"); the rationale with each line break a paragraph.
TEST_F(QuestionFormTest, TheRationaleShowsTheFeedbackLineForTheStoredAnswer)
{
    openBank({ { "001001", "Which action comes first?", "3",
        "Elevate the legs.\rThis improves venous return.\r\nMonitor the pressure." } });
    startTest(kTest, { "001001" });
    testState().gbReviewAnswers = true;
    frmQuestions& form = show();
    const struct {
        const char* stored;
        const char* caption;
        long colour;
    } cases[] = {
        { "", "  Correct Answer: 3          Your Answer: NONE", kDarkRed },
        { "n", "   Correct Answer: 3          Your Answer: NONE", kDarkRed },
        { "N", "   Correct Answer: 3          Your Answer: NONE", kDarkRed },
        { " ", "   Correct Answer: 3          Your Answer:  ", kDarkRed },
        { "2", "   Correct Answer: 3          Your Answer: 2", kDarkRed },
        { "3", "   Correct Answer: 3          Your Answer: 3", kGreen },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store(QString::fromLatin1(c.stored));
        form.txtRationale.setVisible(false);
        form.frameRationale.setVisible(false);
        form.lblRemoveBorder.setVisible(false);
        form.ShowRationale();
        EXPECT_EQ(form.lblRationale1.Caption(), c.caption);
        EXPECT_EQ(form.lblRationale1.BackColor(), c.colour);
        // The carriage return that each break keeps reads as a blank at the paragraph's end.
        EXPECT_EQ(form.txtRationale.Text().split(u'\n'),
            QStringList({ "Elevate the legs. ", "This improves venous return. ",
                "Monitor the pressure." }));
        EXPECT_TRUE(form.txtRationale.Visible());
        EXPECT_TRUE(form.frameRationale.Visible());
        EXPECT_TRUE(form.lblRemoveBorder.Visible());
    }
}

// Green for a right answer given, red for a wrong one and for none, each with text that reads
// clearly on it. A hot-spot answer marked correct counts whatever was given; the mark typed into a
// fill-in answer does not.
TEST_F(QuestionFormTest, TheFeedbackLabelIsGreenExactlyForARightAnswer)
{
    openBank({ { "001001", "Which action comes first?" } });
    startTest(kTest, { "001001" });
    frmQuestions& form = load();
    const struct {
        const char* correct;
        const char* given;
        const char* stored;
        long colour;
    } cases[] = {
        { "3", "3", "3", kGreen },
        { "N1:1,3", "n1:1,3", "n1:1,3", kGreen },
        { "3", "2", "2", kDarkRed },
        { "3", "", "", kDarkRed },
        { "3", " ", " ", kDarkRed },
        { "N3:10,20;110,80", "N3: 10,80 [correct]", "N3: 10,80 [correct]", kGreen },
        { "N3:10,20;110,80", "N3: 111,80", "N3: 10,80 [correct]", kGreen },
        { "3", "", "N3: 1,1 [correct]", kDarkRed },
        { "N2:40", "N2:[correct]", "N2:[correct]", kDarkRed },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.correct << " | " << c.given << " | " << c.stored);
        store(QString::fromLatin1(c.stored));
        form.ColorRationaleLabel(QString::fromLatin1(c.correct), QString::fromLatin1(c.given));
        EXPECT_EQ(form.lblRationale1.BackColor(), c.colour);
        EXPECT_GE(testsupport::pixels::contrastRatio(toQColor(form.lblRationale1.ForeColor()),
                      toQColor(form.lblRationale1.BackColor())),
            4.5);
    }
}

// A stored choice comes back selected without being handled; without one (outside the review of a
// finished test) the feedback is cleared.
TEST_F(QuestionFormTest, RestoringAnAnswerSelectsItWithoutHandlingIt)
{
    openBank({ { "001001", "Which action comes first?" } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    const struct {
        bool reviewing;
        const char* stored;
        int selected;
        bool cleared;
    } cases[] = {
        { false, "2", 1, false },
        { true, "4", 3, false },
        { false, "", -1, true },
        { false, " ", -1, true },
        { false, "N", -1, true },
        { true, "", -1, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.reviewing << " '" << c.stored << "'");
        testState().gbReviewAnswers = c.reviewing;
        store(QString::fromLatin1(c.stored));
        form.ClearAnswersBoxes();
        form.txtRationale.setText(QStringLiteral("An earlier rationale."));
        form.txtRationale.setVisible(true);
        form.lblRationale1.setCaption(QStringLiteral("An earlier line"));
        form.lblRationale1.setBackColor(kDarkRed);
        form.lblRationale1.setForeColor(0xFFFFFF);
        form.txtNoFocus.SetFocus();

        form.RestoreAnswer();
        EXPECT_EQ(selectedOption(form), c.selected);
        EXPECT_EQ(storedAnswer(), c.stored);
        EXPECT_FALSE(form.bSilentSelect);
        EXPECT_EQ(form.ActiveControl(), &form.txtNoFocus) << "the choice was not handled";
        EXPECT_EQ(form.txtRationale.Text(), c.cleared ? "" : "An earlier rationale.");
        EXPECT_EQ(form.txtRationale.Visible(), !c.cleared);
        EXPECT_EQ(form.lblRationale1.Caption(), c.cleared ? "" : "An earlier line");
        EXPECT_EQ(form.lblRationale1.BackColor(), c.cleared ? 0xFFFFFF : kDarkRed);
        EXPECT_GE(testsupport::pixels::contrastRatio(toQColor(form.lblRationale1.ForeColor()),
                      toQColor(form.lblRationale1.BackColor())),
            4.5)
            << "a line written there later stays readable";
    }
}

// The correct option and its text turn blue, the others black; a correct answer that names no
// option changes no colour.
TEST_F(QuestionFormTest, TheCorrectOptionIsMarkedBlue)
{
    openBank({ { "001001", "Which action comes first?", "3" },
        { "001002", "Which finding is expected?", "1" } });
    // A bank whose answer names no option (the schema refuses one, so the check is set aside).
    platform::dao::Database& bank = gdbQuestions();
    bank.Execute("PRAGMA ignore_check_constraints = ON");
    bank.Execute("UPDATE v1questions SET AnswerChar = '5' WHERE key = '001002'");
    const struct {
        const char* key;
        int blue; // -1: no option marked
    } cases[] = { { "001001", 2 }, { "001002", -1 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        startTest(kTest, { c.key });
        frmQuestions& form = show();
        long before[4];
        for (int i = 0; i < 4; ++i)
            before[i] = form.optAnswer(i).ForeColor();
        form.MarkCorrectOption();
        for (int i = 0; i < 4; ++i) {
            const long expected = c.blue < 0 ? before[i] : i == c.blue ? kBlue : 0;
            EXPECT_EQ(form.optAnswer(i).ForeColor(), expected) << i;
            EXPECT_EQ(colourOf(form.txtAnswer(i), 0), toQColor(expected)) << i;
            EXPECT_EQ(colourOf(form.txtAnswer(i), form.txtAnswer(i).Text().size() - 1),
                toQColor(expected))
                << i << ": the whole text";
        }
        close();
    }
}

// A digit key chooses its option and the choice is handled once, as a click on the option is; a
// digit beyond the options does nothing.
TEST_F(QuestionFormTest, ADigitKeyChoosesItsOptionOnce)
{
    openBank({ { "001001", "Which action comes first?", "4", kRationale } });
    // How often the rationale's view changes while the action is handled.
    const auto changesDuring = [](frmQuestions& form, const std::function<void()>& action) {
        int changes = 0;
        const auto connection = QObject::connect(
            &editOf(form.txtRationale), &QTextEdit::textChanged, [&changes] { ++changes; });
        action();
        QObject::disconnect(connection);
        return changes;
    };
    startTest(kReview, { "001001" });
    frmQuestions& clicked = show();
    const int onceHandled = changesDuring(clicked, [&] { driver::click(clicked.optAnswer(2)); });
    ASSERT_GT(onceHandled, 0);
    ASSERT_EQ(storedAnswer(), "3");
    close();

    const struct {
        Qt::Key key;
        const char* stored;
        int selected;
        bool handled;
    } cases[] = { { Qt::Key_3, "3", 2, true }, { Qt::Key_5, "", -1, false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        startTest(kReview, { "001001" });
        frmQuestions& form = show();
        form.txtNoFocus.SetFocus();
        const int changes
            = changesDuring(form, [&] { driver::pressKey(form, form.ActiveControl(), c.key); });
        EXPECT_EQ(changes, c.handled ? onceHandled : 0);
        EXPECT_EQ(storedAnswer(), c.stored);
        EXPECT_EQ(selectedOption(form), c.selected);
        EXPECT_EQ(form.ActiveControl() == &form.cmdNext, c.handled);
        close();
    }
}

// A question with a strip in v1ecg shows it; without a row, or when its file is missing or no
// picture, no strip is shown.
TEST_F(QuestionFormTest, TheEcgStripIsShownWhenItsPictureLoads)
{
    QImage strip(90, 24, QImage::Format_RGB32);
    strip.fill(Qt::white);
    ASSERT_TRUE(strip.save(QString::fromStdString((folder() / "images" / "strip.png").string())));
    std::ofstream(folder() / "images" / "broken.gif") << "no picture here";
    openBank(
        {
            { "001001", "Which rhythm is shown?" },
            { "001002", "Which action comes first?" },
            { "001003", "Which rhythm is shown?" },
            { "001004", "Which rhythm is shown?" },
        },
        { { "v1ecg", { "key", "ECG" },
            { { "001001", "strip.png" }, { "001003", "missing.gif" },
                { "001004", "broken.gif" } } } });
    const struct {
        const char* key;
        bool shown;
    } cases[] = {
        { "001001", true },
        { "001002", false },
        { "001003", false },
        { "001004", false },
    };
    startTest(kTest, { "001001", "001002", "001003", "001004" });
    frmQuestions& form = show();
    for (int question = 1; question <= 4; ++question) {
        const auto& c = cases[question - 1];
        SCOPED_TRACE(c.key);
        testState().giCurQuestion = question;
        form.ShowQuestion();
        EXPECT_EQ(form.bEcgShown, c.shown);
        EXPECT_EQ(form.picECG.Visible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(form.picECG.picture().widthPixels(), strip.width());
        }
    }
}

// An alternate item's page is waited for by reading its load state: at once when it is loaded,
// else until it is, at most 1001 times; the spare boxes are not touched.
TEST_F(QuestionFormTest, AnAlternateItemWaitsForItsPageAFixedNumberOfReadsAtMost)
{
    openBank({ { "001001", kFillIn, "N2:40" } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    const struct {
        const char* states;
        int reads;
    } cases[] = {
        { "0", 1 },
        { "3,4,0", 3 },
        { "3", 1001 },
        { "5", 1001 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.states);
        for (int i = 0; i < 4; ++i) {
            form.vOptionTexts[static_cast<std::size_t>(i + 1)] = QStringLiteral("An option");
            form.txtAnswer(i).setText(QString());
        }
        takeControlLog(form);
        testsupport::fakeScript(form.QuillonQuestion.Object())
            ->ScriptLoadStatus(platform::com::Bstr::fromCp1252(c.states).get());
        form.LoadAnswerTexts();
        const std::vector<std::string> log = takeControlLog(form);
        const auto reads = std::ranges::count_if(
            log, [](const std::string& line) { return line.starts_with("LoadStatus "); });
        EXPECT_EQ(reads, c.reads);
        for (int spare = 4; spare < 8; ++spare) {
            EXPECT_FALSE(form.txtAnswer(spare).Visible()) << spare;
            EXPECT_EQ(form.txtAnswer(spare).Text(), "") << spare;
        }
    }
}

// As painted after a wrong answer: the feedback label dark red; while a finished test is reviewed
// the correct option's text is blue and the others black; in Review mode no option is marked.
TEST_F(QuestionFormTest, AWrongAnswerIsPaintedWithARedLabelAndTheCorrectOptionBlue)
{
    using namespace testsupport::pixels;
    openBank({ { "001001", "Which action comes first?", "4", kRationale } });
    const struct {
        const char* situation;
        int mode;
        bool reviewing;
        const char* png;
        int blue; // the option painted blue, -1 for none
    } cases[] = {
        { "reviewing a finished test", kTest, true, "questions-review-wrong.png", 3 },
        { "Review mode", kReview, false, "questions-review-mode-wrong.png", -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.situation);
        startTest(c.mode, { "001001" });
        testState().gbReviewAnswers = c.reviewing;
        if (c.reviewing)
            store(QStringLiteral("2"));
        frmQuestions& form = show();
        if (!c.reviewing)
            form.optAnswer(1).setValue(true);
        ASSERT_EQ(storedAnswer(), "2");
        const QImage image = driver::renderedPng(form, c.png);
        ASSERT_FALSE(image.isNull());

        const QRect label = onForm(form.lblRationale1);
        const auto darkRed = [](const QColor& pixel) { return pixel == QColor(128, 0, 0); };
        EXPECT_GT(countPixels(image, label, darkRed), label.width() * label.height() / 2);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const QRect text = onForm(form.txtAnswer(i));
            if (i == c.blue) {
                EXPECT_GT(countPixels(image, text, isBlue), 20);
                EXPECT_EQ(countPixels(image, text, isDark), 0);
            } else {
                EXPECT_GT(countPixels(image, text, isDark), 20);
                EXPECT_EQ(countPixels(image, text, isBlue), 0);
            }
        }
        close();
    }
}

} // namespace

/*
 * Starts the whole program on the copied folder, once with a registry that lacks the viewer and
 * once for a 30-question pretest carried through to the printed report. The tests work the forms
 * as a user would and read the outcome from the shared test state, the recorded message boxes and
 * the PDF. Correct answers are looked up in the question bank for whatever items were drawn, so
 * the expected score rests on the number of deliberate mistakes alone.
 */
#include "app/core/Databases.h"
#include "app/core/TestBuilder.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/modLibrary.h"
#include "app/core/tests/SeededRandom.h"
#include "app/review/frmGlossary.h"
#include "app/review/frmTestResults.h"
#include "app/testing/frmQuestions.h"
#include "app/tests/ControlFixture.h"
#include "platform/com/Registry.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Forms.h"
#include "testsupport/FormDriver.h"
#include "testsupport/PdfTools.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <cstdlib>
#include <fstream>

using namespace velmora;
using platform::forms::LoadedForm;
namespace driver = testsupport::driver;

namespace {

// The program started on the copy in debug mode (no wait at the splash).
class ProgramRunTest : public ControlTest {
protected:
    void SetUp() override
    {
        // The base setup comes first because the marker file is written into the folder it has
        // checked.
        ControlTest::SetUp();
        testState() = TestState {};
        std::ofstream(folder() / "debug.txt") << "debug\n";
    }

    void TearDown() override
    {
        ControlTest::TearDown();
        // The random source outlives the test, so it is cleared to keep the fixed seed out of
        // later ones.
        SetBuilderRandomSource({});
        // The copy is shared by the process; a marker left behind would be there for later tests
        // too.
        std::filesystem::remove(folder() / "debug.txt");
    }
};

// The item's answer key (AnswerChar) in the question bank.
QString answerKey(const QString& key)
{
    platform::dao::Recordset rs;
    // Eof is asked only after the open has returned 1. A failed query and a missing item both give
    // an empty string.
    if (OpenQuestionRecordset(
            QStringLiteral("select AnswerChar from v1Questions where key = '%1'").arg(key), rs)
            != 1
        || rs.Eof())
        return {};
    return QString::fromStdString(rs.Fields("AnswerChar").text()).trimmed();
}

// Whether the control's window shows anything but its background: the page was painted.
bool painted(QWidget* window)
{
    const QImage shot = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A pixel counts as dark below grey 100, and more than 50 of them are needed, so a light
    // background alone does not pass.
    int dark = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (qGray(shot.pixel(x, y)) < 100)
                ++dark;
        }
    }
    return dark > 50;
}

// A registry that does not name the viewer: the forms that show pages put the panel in its place
// and work on without it.
TEST_F(ProgramRunTest, WithoutTheViewerTheProgramRunsToTheMainMenu)
{
    const std::filesystem::path empty = folder().parent_path() / "no-viewer.json";
    // This replaces the value from SetUp and has to come before Main starts the program; the next
    // test's SetUp puts the usual registry back.
    setenv(platform::com::Registry::kEnvironmentVariable, empty.c_str(), 1);
    ASSERT_TRUE(Main());
    frmMM* menu = LoadedForm<frmMM>();
    ASSERT_NE(menu, nullptr);
    driver::click(menu->optTestOptions(4));
    menu->cmdNext.Click();
    frmGlossary* glossary = LoadedForm<frmGlossary>();
    ASSERT_NE(glossary, nullptr);
    HtmlControl& viewer = glossary->QuillonPro1;
    EXPECT_FALSE(viewer.Live());
    EXPECT_TRUE(viewer.PanelText().startsWith(QString::fromLatin1(HtmlControl::kNotAvailable)))
        << viewer.PanelText().toStdString();
    // Without the viewer the control still answers calls with plain values, here a status and a
    // return code, so the form's code can run on.
    EXPECT_EQ(viewer.LoadStatus(), PageIsNotInCache);
    EXPECT_EQ(viewer.Navigate(QStringLiteral("file:///x.htm"), 0, 0, {}, {}, {}), 1);

    // The answer is queued before the click because the box is asked for while Click runs.
    presenter.answer(platform::forms::vbYes);
    glossary->cmdMainMenu.Click();
    // Pending events and the destruction of unloaded forms come before the lookup, so that null
    // means the glossary has really gone.
    QCoreApplication::processEvents();
    destroyUnloaded();
    EXPECT_EQ(LoadedForm<frmGlossary>(), nullptr);
    ASSERT_NE(LoadedForm<frmMM>(), nullptr);
    EXPECT_TRUE(LoadedForm<frmMM>()->Visible());
    EXPECT_EQ(presenter.boxes().size(), 1u) << "only the question before the main menu";
}

// A short pretest from the main menu to the printed results, answered as a student would: two
// classic items wrong on purpose, every other item right, each alternate page answered in the
// control once it is loaded and painted.
TEST_F(ProgramRunTest, APretestFromTheMainMenuToThePrintedResults)
{
    // A draw of 30 that holds a check-box, a fill-in and a hot-spot item.
    SetBuilderRandomSource(seededRandom(6));
    ASSERT_TRUE(Main());
    frmMM* menu = LoadedForm<frmMM>();
    ASSERT_NE(menu, nullptr);
    // The click with Shift brings up the debug frame, where the number of questions can be typed.
    driver::pressMouse(menu->optTestOptions(0), Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_TRUE(menu->frameDebug.Visible());
    menu->txtNumberOfQs.SetFocus();
    QTest::keyClicks(menu->txtNumberOfQs.widget(), QStringLiteral("30"));
    driver::click(menu->cmdNext);
    QCoreApplication::processEvents();

    frmQuestions* form = LoadedForm<frmQuestions>();
    ASSERT_NE(form, nullptr);
    TestState& s = testState();
    ASSERT_EQ(s.giTestMode, 0);
    ASSERT_EQ(s.giNumQuestions, 30);
    // Collects the two-character prefixes of the drawn items. If the bank or the draw changes so
    // that a kind is missing, the test stops here instead of passing with a branch below never
    // run.
    QString kinds;
    for (int i = 1; i <= 30; ++i) {
        const QString key = answerKey(s.gsQuestionKeys[static_cast<std::size_t>(i)]);
        if (key.startsWith(u'N'))
            kinds += key.left(2);
    }
    ASSERT_TRUE(kinds.contains(QStringLiteral("N1")) && kinds.contains(QStringLiteral("N2"))
        && kinds.contains(QStringLiteral("N3")))
        << kinds.toStdString();

    HtmlControl& control = form->QuillonQuestion;
    QWidget* window = control.ControlWindow();
    ASSERT_NE(window, nullptr);
    int wrong = 0;
    // Queued once, ahead of the loop, because the box appears while the last question is being
    // left. The box count after the loop shows that no other box took the answer.
    presenter.answer(platform::forms::vbOK); // the completion box
    for (int question = 1; question <= 30; ++question) {
        // Confirms that the previous pass moved on by exactly one question.
        ASSERT_EQ(s.giCurQuestion, question);
        const QString key = answerKey(s.gsQuestionKeys[static_cast<std::size_t>(question)]);
        SCOPED_TRACE(key.toStdString() + " at " + std::to_string(question));
        // Everything after the first colon: "N1:1,2,5" gives "1,2,5", while a classic key such as
        // "3" has no colon and gives an empty string.
        const QString value = key.section(u':', 1);
        if (key.startsWith(u'N')) {
            EXPECT_EQ(control.LoadStatus(), 0);
            EXPECT_TRUE(waitFor([&] { return painted(window); }));
        }
        if (key.startsWith(QStringLiteral("N1"))) {
            std::vector<QCheckBox*> boxes;
            for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
                // Pages kept in the cache leave their hidden boxes under the same window; counting
                // those would shift the numbering.
                if (box->isVisibleTo(window))
                    boxes.push_back(box);
            }
            for (const QString& n : value.split(u','))
                QTest::mouseClick(boxes.at(n.toUInt() - 1), Qt::LeftButton);
        } else if (key.startsWith(QStringLiteral("N2"))) {
            QLineEdit* input = shownField<QLineEdit>(window);
            ASSERT_NE(input, nullptr);
            // The blanks on both sides are deliberate: the final score of 28 is reached only if
            // they do not make the answer wrong.
            QTest::keyClicks(input, QStringLiteral("  ") + value + QStringLiteral("  "));
            QTest::keyClick(input, Qt::Key_Return);
            // Return submits the page by itself, so this branch skips the click on Next below.
            // After question 30 there is no further number to wait for, so the results form ends
            // the wait instead.
            ASSERT_TRUE(waitFor(
                [&] { return s.giCurQuestion != question || LoadedForm<frmTestResults>(); }));
            continue;
        } else if (key.startsWith(QStringLiteral("N3"))) {
            // The value holds two opposite corners. For "10,20;30,60" the sum is (40,80), and half
            // of it, (20,40), is the centre that gets clicked.
            const QStringList corners = value.split(u';');
            const QPoint from(
                corners[0].section(u',', 0, 0).toInt(), corners[0].section(u',', 1).toInt());
            const QPoint to(
                corners[1].section(u',', 0, 0).toInt(), corners[1].section(u',', 1).toInt());
            driver::pressMouse(form->imgQuestion, (from + to) / 2);
        } else {
            int option = key.toInt();
            if (wrong < 2) {
                // Moves to the next option and wraps round: 1 becomes 2 and 4 becomes 1. The
                // result stays within 1 to 4 and is never the right one.
                option = option % 4 + 1;
                ++wrong;
            }
            // Keys count options from 1, the control array from 0.
            driver::click(form->optAnswer(option - 1));
        }
        driver::click(form->cmdNext);
        QCoreApplication::processEvents();
    }

    frmTestResults* results = LoadedForm<frmTestResults>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->lblTestResults.Caption().toStdString(), "Pretest Results");
    // 30 questions less the two deliberate mistakes is 28, and 28 / 30 is 93.3 percent, shown as
    // 93.
    EXPECT_EQ(results->lblResultsOutOF.Caption().toStdString(), "You scored 28 out of 30 (93%)");
    // The chapter rows of the report's first part (under its heading, up to the next empty line)
    // hold every question once.
    int questions = 0;
    int correct = 0;
    // A row is indented by exactly three blanks and ends in three columns: questions, correct
    // answers, and a number or N/A. The end anchor makes digits inside a chapter's name harmless.
    const QRegularExpression row(QStringLiteral("^   \\S.*\\s(\\d+)\\s+(\\d+)\\s+(\\d+|N/A)$"));
    // The first three lines are skipped as heading, and the first empty line after them ends the
    // part, so later parts of the report are not added to the sums.
    for (const QString& line : results->txtResults.Text().split(u'\n').mid(3)) {
        if (line.trimmed().isEmpty())
            break;
        const QRegularExpressionMatch match = row.match(line);
        if (match.hasMatch()) {
            questions += match.captured(1).toInt();
            correct += match.captured(2).toInt();
        }
    }
    EXPECT_EQ(questions, 30);
    EXPECT_EQ(correct, 28);
    ASSERT_EQ(presenter.boxes().size(), 1u);

    driver::click(results->cmdPrint);
    // The PDF is read straight after the click, so the print job has to be complete by the time
    // the click returns.
    const QString page = testsupport::pdf::text(pdfPath(), 1);
    EXPECT_TRUE(page.contains(QStringLiteral("Pretest Results"))) << page.left(200).toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("You scored 28 out of 30 (93%)")))
        << page.left(300).toStdString();
    EXPECT_EQ(presenter.boxes().size(), 1u) << "no other box";
}

} // namespace

// The question form's alternate item answers: the page's form string read back and decoded, typed
// values normalised, answers judged and stored with the Review feedback, the feedback captions,
// and digit keys that tick and untick check boxes. What the page's form sends is scripted on the
// fake control; the pages shown are the texts the control was given.
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"
#include "app/review/frmTestResults.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "testsupport/FormDriver.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

constexpr long kGreen = 0x008000;
constexpr long kDarkRed = 0x000080;
constexpr long kWhite = 0xFFFFFF;

const QString kRationale = QStringLiteral("The apex lies at the fifth intercostal space.");

class ItemAnswersTest : public QuestionFormTest {
protected:
    void SetUp() override
    {
        QuestionFormTest::SetUp();
        addHotSpotPicture();
    }

    // The feedback cleared, so that what shows afterwards is what the call under test showed.
    static void clearFeedback(frmQuestions& form)
    {
        form.lblRationale1.setCaption(QString());
        form.lblRationale1.setBackColor(kWhite);
        form.txtRationale.setText(QString());
        form.txtRationale.setVisible(false);
        form.frameRationale.setVisible(false);
        form.lblFix.setVisible(false);
        form.cmdRationale.setVisible(false);
        form.cmdRationale.setCaption(QStringLiteral(" Show R&ationale"));
        form.cmdCheckAnswer.setVisible(true);
        form.ShowHotSpots(QStringLiteral("off"));
    }
};

// The pairs of the page's first form, one a line; "&", "+" and "=" typed into a value arrive
// encoded and stay characters of it; "%XX" is the Windows-1252 character of the byte; a "%"
// without two hexadecimal digits after it stays as it is.
TEST_F(ItemAnswersTest, TheFormStringIsReadBackOnePairALine)
{
    openBank({ { "001001", kItemFillIn, "N2:40" } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    const struct {
        const char16_t* sent;
        const char16_t* read;
    } cases[] = {
        { u"1=On&3=On", u"1=On\r\n3=On" },
        { u"ANSWER=a+b%26c", u"ANSWER=a b&c" },
        { u"ANSWER=A%26B", u"ANSWER=A&B" },
        { u"ANSWER=x%3D5", u"ANSWER=x=5" },
        { u"ANSWER=1%2B1", u"ANSWER=1+1" },
        { u"ANSWER=50%25", u"ANSWER=50%" },
        { u"%41%4a", u"AJ" },
        { u"%E9t%E9+%80", u"\u00e9t\u00e9 \u20ac" },
        { u"100%", u"100%" },
        { u"%zz", u"%zz" },
        { u"%4", u"%4" },
        { u"%%41", u"%A" },
        { u"", u"" },
    };
    for (const auto& c : cases) {
        const QString sent = QString::fromUtf16(c.sent);
        SCOPED_TRACE(sent.toStdString());
        scriptForm(form, sent);
        takeControlLog(form);
        EXPECT_EQ(form.ReadFormAnswers(), QString::fromUtf16(c.read));
        EXPECT_EQ(takeControlLog(form), std::vector<std::string> { "GetFormString 0 0 \"\"" });
    }
    EXPECT_EQ(frmQuestions::sURLDecode(QStringLiteral("a+b%2Bc")), "a b+c");
}

TEST(TypedAnswerTest, TypedValuesAreComparedWithoutCaseBlanksLeadingZeroOrSeparators)
{
    const struct {
        const char* typed;
        const char* normal;
    } cases[] = {
        { "0.5", ".5" },
        { ".5", ".5" },
        { " .5 ", ".5" },
        { "0 .5", ".5" },
        { "1,000", "1000" },
        { "5 ML", "5ml" },
        { "0.05", ".05" },
        { ".50", ".50" },
        { "10.5", "10.5" },
        { "0.5-0.75", ".5-.75" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(frmQuestions::NormalizeTypedAnswer(QString::fromLatin1(c.typed)), c.normal)
            << c.typed;
}

// An answer read from the page or the marker is judged and stored; one not given leaves the stored
// answer as it was. In Review it is answered at once with the feedback and the rationale, in a
// Test it is not.
TEST_F(ItemAnswersTest, AnAnswerIsJudgedAndStored)
{
    openBank({ { "001001", kItemCheckBoxes, "N1: 1, 3", kRationale },
        { "001002", kItemFillIn, "N2:0.5", kRationale },
        { "001003", kItemFillIn, "N2:1000", kRationale },
        { "001004", kItemFillIn, "N2:40", kRationale },
        { "001005", kItemHotSpot, kItemHotSpotKey, kRationale },
        { "001006", kItemFillIn, "N2:,", kRationale } });
    const QString rectangle = QStringLiteral(" The green rectangle shows the correct answer.");
    const struct {
        const char* key;
        const char* stored;
        QString sent; // the page's form string, or
        std::optional<QPoint> click; // a click on the picture
        const char* storedAfter;
        QString feedback; // null: none in Review either
        long colour;
    } cases[] = {
        { "001001", "", "1=On&3=On", {}, "N1: 1, 3",
            "   Correct Answer: 1,3          Your Answer: 1,3", kGreen },
        { "001001", "", "1=On&2=On&3=On", {}, "N1:1,2,3",
            "   Correct Answer: 1,3          Your Answer: 1,2,3", kDarkRed },
        { "001001", "N1:2", "3=On&1=On", {}, "N1:3,1",
            "   Correct Answer: 1,3          Your Answer: 3,1", kDarkRed },
        { "001001", "N1:2", "", {}, "N1:2", QString(), 0 },
        { "001002", " ", "ANSWER=.5", {}, "N2:0.5",
            "   Correct Answer: 0.5          Your Answer: .5", kGreen },
        { "001002", " ", "ANSWER=0.5", {}, "N2:0.5",
            "   Correct Answer: 0.5          Your Answer: 0.5", kGreen },
        { "001002", " ", "ANSWER=0+.5", {}, "N2:0.5",
            "   Correct Answer: 0.5          Your Answer: 0 .5", kGreen },
        { "001003", " ", "ANSWER=1%2C000", {}, "N2:1000",
            "   Correct Answer: 1000          Your Answer: 1,000", kGreen },
        { "001004", " ", "ANSWER=x%3D5", {}, "N2:x=5",
            "   Correct Answer: 40          Your Answer: x=5", kDarkRed },
        { "001004", " ", "ANSWER=40+ML", {}, "N2:40 ML",
            "   Correct Answer: 40          Your Answer: 40 ML", kDarkRed },
        { "001004", " ", "ANSWER=4+0", {}, "N2:40",
            "   Correct Answer: 40          Your Answer: 4 0", kGreen },
        { "001004", " ", "ANSWER=41", {}, "N2:41", "   Correct Answer: 40          Your Answer: 41",
            kDarkRed },
        { "001004", " ", "ANSWER=", {}, " ", QString(), 0 },
        { "001004", "N2:41", "", {}, "N2:41", QString(), 0 },
        // Nothing typed is no answer, also where the key comes to nothing once normalised.
        { "001006", " ", "ANSWER=", {}, " ", QString(), 0 },
        { "001005", "", {}, QPoint(10, 80), "N3: 10,80 [correct]", " You answered correctly.",
            kGreen },
        { "001005", "", {}, QPoint(10, 20), "N3: 10,20 [correct]", " You answered correctly.",
            kGreen },
        { "001005", "", {}, QPoint(111, 80), "N3: 111,80", rectangle, kDarkRed },
        { "001005", "", {}, QPoint(10, 19), "N3: 10,19", rectangle, kDarkRed },
        { "001005", "N3: 5,5", {}, std::nullopt, "N3: 5,5", QString(), 0 },
    };
    for (const int mode : { kTest, kReview }) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " " << c.key << " '"
                                            << c.sent.toStdString() << "' " << c.storedAfter);
            startTest(mode, { QString::fromLatin1(c.key) });
            store(QString::fromLatin1(c.stored));
            frmQuestions& form = show();
            clearFeedback(form);
            // Only a click made here counts (Review draws a stored one back).
            form.showClickedHere.setVisible(false);
            if (c.click) {
                driver::pressMouse(form.imgQuestion, *c.click);
                ASSERT_TRUE(form.showClickedHere.Visible());
            }
            scriptForm(form, c.sent);
            takeControlLog(form);

            form.RecordItemAnswer();

            EXPECT_EQ(storedAnswer(), c.storedAfter);
            const bool feedback = mode == kReview && !c.feedback.isNull();
            EXPECT_EQ(form.lblRationale1.Caption(), feedback ? c.feedback : QString());
            EXPECT_EQ(form.lblRationale1.BackColor(), feedback ? c.colour : kWhite);
            EXPECT_EQ(form.txtRationale.Visible(), feedback);
            EXPECT_EQ(form.frameRationale.Visible(), feedback);
            if (feedback) {
                EXPECT_EQ(form.txtRationale.Text(), kRationale);
            }
            // A click read back is recorded once: the check is no longer offered.
            EXPECT_EQ(form.cmdCheckAnswer.Visible(), !c.click && !feedback);
            const std::vector<std::string> log = takeControlLog(form);
            EXPECT_EQ(std::ranges::count(log, "GetFormString 0 0 \"\""), c.sent.isNull() ? 0 : 1);
            close();
        }
    }
}

// The feedback of an alternate item: the correct and given answers from the stored strings when
// either is missing, the correct rectangle of a hot-spot item, the rationale (each carriage return
// a line break) coloured by the stored answer. Without anything stored the rationale is loaded only
// while a finished test is reviewed; without the question's row the captions stand alone.
TEST_F(ItemAnswersTest, TheFeedbackShowsBothAnswersAndTheRationale)
{
    const QString twoLines = QStringLiteral("Look at the apex.\rIt is the lowest point.");
    openBank({ { "001001", kItemHotSpot, kItemHotSpotKey, twoLines },
        { "001002", kItemCheckBoxes, "N1: 1, 3", kRationale },
        { "001003", kItemFillIn, "N2:0.5", kRationale } });
    const QString rectangle = QStringLiteral(" The green rectangle shows the correct answer.");
    const QStringList hotRationale { "Look at the apex.", "It is the lowest point." };
    const QStringList rationale { kRationale };
    const struct {
        const char* key;
        const char* stored;
        bool reviewing;
        const char* correct;
        const char* given;
        QString caption;
        QStringList text; // empty: no rationale loaded
        long colour;
        bool rectangle;
        bool missingRow = false;
    } cases[] = {
        { "001001", "N3: 111,80", false, "", "", rectangle, hotRationale, kDarkRed, true },
        { "001001", "", true, "", "", rectangle + " Your answer: NONE", hotRationale, kDarkRed,
            true },
        { "001001", "", false, "", "", rectangle + " Your answer: NONE", {}, kWhite, true },
        { "001001", "N3: 10,80 [correct]", false, "", "", " You answered correctly.", hotRationale,
            kGreen, true },
        { "001002", "N1:2", false, "", "", "   Correct Answer:  1, 3          Your Answer: 2",
            rationale, kDarkRed, false },
        { "001002", "N1: 1, 3", false, "", "",
            "   Correct Answer:  1, 3          Your Answer:  1, 3", rationale, kGreen, false },
        { "001002", "", true, "", "", "   Correct Answer:  1, 3          Your Answer: NONE",
            rationale, kDarkRed, false },
        { "001003", "N2:5 ml", false, "", "", "   Correct Answer: 0.5          Your Answer: 5 ml",
            rationale, kDarkRed, false },
        { "001003", "N2:0.5", false, ".5", "", "   Correct Answer: 0.5          Your Answer: 0.5",
            rationale, kGreen, false },
        { "001003", "N2:0.5", false, "0.5", ".5", "   Correct Answer: 0.5          Your Answer: .5",
            rationale, kGreen, false },
        { "001003", " ", false, "", "", "   Correct Answer: 0.5          Your Answer: NONE",
            rationale, kDarkRed, false },
        { "001003", "N2:7", true, "", "", "   Correct Answer: 0.5          Your Answer: 7", {},
            kWhite, false, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " '" << c.stored << "' " << c.reviewing);
        startTest(kTest, { QString::fromLatin1(c.key) });
        testState().gbReviewAnswers = c.reviewing;
        frmQuestions& form = show();
        store(QString::fromLatin1(c.stored));
        clearFeedback(form);
        if (c.missingRow)
            testState().gsQuestionKeys[1] = QStringLiteral("009999");

        form.ShowItemAnswer(QString::fromLatin1(c.correct), QString::fromLatin1(c.given));

        EXPECT_EQ(form.lblRationale1.Caption(), c.caption);
        EXPECT_EQ(form.lblRationale1.BackColor(), c.colour);
        EXPECT_EQ(form.txtRationale.Visible(), !c.text.isEmpty());
        if (!c.text.isEmpty()) {
            EXPECT_EQ(form.txtRationale.Text().split(u'\n'), c.text);
        }
        EXPECT_EQ(form.cmdCheckAnswer.Visible(), c.text.isEmpty());
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(form.showCorrectLoc(i).Visible(), c.rectangle) << i;
        EXPECT_EQ(form.cmdRationale.Visible(), c.rectangle);
        const bool marked = QString::fromLatin1(c.stored).contains(QStringLiteral("[correct]"));
        EXPECT_EQ(form.cmdRationale.Caption(),
            c.rectangle && !marked ? " Hide R&ationale" : " Show R&ationale");
        EXPECT_TRUE(form.frameRationale.Visible());
        EXPECT_TRUE(form.lblFix.Visible());
        close();
    }
}

// A digit key ticks its box when the page shows it unticked and unticks it when ticked; the list
// stored is ascending, and the page is shown again with its ticks. The answer is not judged. While
// a finished test is reviewed the keys change nothing.
TEST_F(ItemAnswersTest, DigitKeysTickAndUntickTheBoxes)
{
    const QString reordered = QStringLiteral(
        "<form><input type=checkbox name=\"2\">b<input type=checkbox name=\"1\">a<input "
        "type=checkbox name=\"3\">c</form>");
    openBank({ { "001001", kItemCheckBoxes, "N1:1,3" }, { "001002", reordered, "N1:1,2" } });
    // The page as shown with these boxes ticked.
    const auto ticked = [](QString page, std::initializer_list<int> boxes) {
        for (int box : boxes)
            page.replace(QStringLiteral("name=\"%1\">").arg(box),
                QStringLiteral("name=\"%1\" checked>").arg(box));
        return page;
    };
    const struct {
        const char* key;
        const char* stored;
        bool reviewing;
        std::vector<std::pair<Qt::Key, QString>> presses; // key, the form string it finds
        const char* storedAfter;
        QString shown; // null: no page shown
    } cases[] = {
        { "001001", "N1:3", false, { { Qt::Key_2, "3=On" } }, "N1:2,3",
            ticked(kItemCheckBoxes, { 2, 3 }) },
        { "001001", "N1:3", false, { { Qt::Key_3, "3=On" } }, "", kItemCheckBoxes },
        { "001001", "N", false, { { Qt::Key_2, "" } }, "N1:2", ticked(kItemCheckBoxes, { 2 }) },
        { "001001", "N1:1,3", false, { { Qt::Key_2, "1=On&3=On" } }, "N1:1,2,3",
            ticked(kItemCheckBoxes, { 1, 2, 3 }) },
        // A box ticked with the mouse and not yet read is unticked.
        { "001001", "", false, { { Qt::Key_2, "2=On" } }, "", kItemCheckBoxes },
        { "001001", "N", false, { { Qt::Key_2, "2=On" } }, "", kItemCheckBoxes },
        { "001002", "", false, { { Qt::Key_1, "" }, { Qt::Key_2, "1=On" } }, "N1:1,2",
            ticked(reordered, { 1, 2 }) },
        { "001001", "N1:3", true, { { Qt::Key_2, "3=On" } }, "N1:3", QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " '" << c.stored << "' " << c.reviewing);
        startTest(kTest, { QString::fromLatin1(c.key) });
        testState().gbReviewAnswers = c.reviewing;
        store(QString::fromLatin1(c.stored));
        frmQuestions& form = show();
        ASSERT_EQ(testState().giNumAnswerBoxes, 3);
        takeControlLog(form);
        for (const auto& [key, sent] : c.presses) {
            scriptForm(form, sent);
            form.txtNoFocus.SetFocus();
            driver::pressKey(form, &form.txtNoFocus, key);
        }
        EXPECT_EQ(storedAnswer(), c.storedAfter);
        const std::vector<QString> pages = pagesShown(form);
        if (c.shown.isNull()) {
            EXPECT_TRUE(pages.empty());
        } else {
            ASSERT_EQ(pages.size(), c.presses.size());
            EXPECT_EQ(pages.back(), c.shown);
        }
        EXPECT_TRUE(presenter.boxes().empty());
        EXPECT_TRUE(form.IsLoaded());
        EXPECT_FALSE(App.Ended());
        EXPECT_EQ(form.ActiveControl(), &form.cmdNext);
        close();
    }
}

// What the page sends once the form has shown it again with its ticks, as the control sends it:
// the ticked boxes of the last page shown, in page order.
QString ticksOfLastPage(const std::vector<QString>& pages)
{
    if (pages.empty())
        return {};
    QStringList sent;
    static const QRegularExpression ticked(QStringLiteral("name=\"(\\d)\" checked>"));
    for (auto match = ticked.globalMatch(pages.back()); match.hasNext();)
        sent.push_back(match.next().captured(1) + QStringLiteral("=On"));
    return sent.join(u'&');
}

// The same boxes ticked are judged alike and stored alike in every mode, whether digit keys ticked
// them before Next or the mouse did before Check Answer (Next where there is none), and whether
// the key is written with blanks or without: the right boxes store the key itself and count, the
// wrong ones store the boxes ticked and do not. Review tells the verdict at the end of the review,
// a test in its score.
TEST_F(ItemAnswersTest, TheSameTicksAreJudgedAlikeInEveryModeAndRoute)
{
    const QString scoredRight = QStringLiteral("You scored 1 out of 1 (100%)");
    const QString scoredWrong = QStringLiteral("You scored 0 out of 1 (0%)");
    const QString allCorrect
        = QStringLiteral("All of the questions have been answered correctly.  Click YES to go to "
                         "the Main Menu.  Click NO to return to the first question.  ");
    const QString retryOffered = QStringLiteral(
        "You have answered all the Review questions.  Click YES to go to the Main Menu.  Click NO "
        "to retry the questions you answered incorrectly.  Click CANCEL to return to the Review.");
    const struct {
        std::vector<Qt::Key> digits;
        QString clicked; // what the page sends after the mouse ticked its boxes
        bool right;
    } routes[] = {
        { { Qt::Key_1, Qt::Key_3 }, {}, true },
        { { Qt::Key_3, Qt::Key_2, Qt::Key_1 }, {}, false },
        { {}, "1=On&3=On", true },
        { {}, "1=On&2=On&3=On", false },
    };
    for (const QString& key : { QStringLiteral("N1:1,3"), QStringLiteral("N1: 1, 3") }) {
        openBank({ { "001001", kItemCheckBoxes, key, kRationale } });
        for (const int mode : { kReview, kTest, kPretest }) {
            for (const auto& route : routes) {
                SCOPED_TRACE(testing::Message()
                    << key.toStdString() << " mode " << mode << " " << route.digits.size()
                    << " digits '" << route.clicked.toStdString() << "'");
                testState() = TestState {};
                startTest(mode, { "001001" });
                frmQuestions& form = show();
                scriptForm(form, QString());
                takeControlLog(form);
                for (const Qt::Key digit : route.digits) {
                    form.txtNoFocus.SetFocus();
                    driver::pressKey(form, &form.txtNoFocus, digit);
                    scriptForm(form, ticksOfLastPage(pagesShown(form)));
                }
                if (!route.clicked.isNull()) {
                    scriptForm(form, route.clicked);
                    if (mode == kReview) {
                        ASSERT_TRUE(form.cmdCheckAnswer.Visible());
                        driver::click(form.cmdCheckAnswer);
                    }
                }
                presenter.answer(mode == kReview ? (route.right ? vbNo : vbCancel) : vbOK);
                driver::click(form.cmdNext);

                EXPECT_EQ(testState().gsUserAnswers[1], route.right ? key : "N1:1,2,3");
                ASSERT_EQ(presenter.boxes().size(), 1u);
                if (mode == kReview) {
                    EXPECT_EQ(presenter.boxes()[0].text.toStdString(),
                        (route.right ? allCorrect : retryOffered).toStdString());
                    presenter.clear();
                    close();
                    continue;
                }
                presenter.clear();
                destroyUnloaded();
                const frmTestResults* results = LoadedForm<frmTestResults>();
                ASSERT_NE(results, nullptr);
                EXPECT_EQ(
                    results->lblResultsOutOF.Caption(), route.right ? scoredRight : scoredWrong);
                UnloadForm<frmTestResults>();
                destroyUnloaded();
            }
        }
    }
}

} // namespace

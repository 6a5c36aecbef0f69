// The question form's debug tools: the correct answer entered and Next run, the jump to any key of
// the bank through the small list form, and the list of the test's keys with its duplicate check.
#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"
#include "app/testing/frmGoTo.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "testsupport/FormDriver.h"

#include <QListWidget>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;

namespace {

const QString kCompleted = QStringLiteral(
    "You have completed your test.  Click OK to review your results or CANCEL to return to the "
    "test.");

// An item of every kind, and a classic item to move on to.
std::vector<BankItem> bankOfEveryKind()
{
    return { { "002004", kItemHotSpot, kItemHotSpotKey }, { "001001", "Which action comes first?" },
        { "002003", kItemFillIn, "N2:0.5" }, { "001002", kItemCheckBoxes, "N1: 1, 3" },
        { "001009", "Which finding does the nurse report?" } };
}

std::vector<QString> entriesOf(const ListBox& list)
{
    std::vector<QString> entries;
    for (int i = 0; i < list.ListCount(); ++i)
        entries.push_back(list.List(i));
    return entries;
}

// The middle of the list's row that reads entry, relative to the list.
QPoint rowOf(const ListBox& list, const QString& entry)
{
    auto* widget = static_cast<QListWidget*>(list.widget());
    const QList<QListWidgetItem*> found = widget->findItems(entry, Qt::MatchExactly);
    if (found.isEmpty()) {
        ADD_FAILURE() << "no entry " << entry.toStdString();
        return {};
    }
    widget->scrollToItem(found.front());
    return widget->viewport()->mapTo(widget, widget->visualItemRect(found.front()).center());
}

// What the jump list looked like while it was shown.
struct GoToSeen {
    bool active = false;
    bool modal = false;
    QString caption;
    std::vector<QString> entries;
    float left = 0;
    float top = 0;
    bool listFocused = false;
};

class DebugTest : public QuestionFormTest {
protected:
    void SetUp() override
    {
        QuestionFormTest::SetUp();
        addHotSpotPicture();
        openBank(bankOfEveryKind());
        testState().gbDebug = true;
    }

    // Presses Go to; act does what the user does in the jump list while it is shown.
    GoToSeen goTo(frmQuestions& form, const std::function<void(frmGoTo&)>& act)
    {
        GoToSeen seen;
        QTimer::singleShot(0, [&] {
            frmGoTo* list = LoadedForm<frmGoTo>();
            if (!list)
                return;
            // Active, as on the desktop: the list has the focus, with no entry chosen yet.
            seen = { QTest::qWaitForWindowActive(list, 10000), list->isModal(), list->Caption(),
                entriesOf(list->lstGoTo), list->Left(), list->Top(),
                list->lstGoTo.widget()->hasFocus() };
            act(*list);
            // Whatever act did, the modal show must end.
            if (LoadedForm<frmGoTo>())
                list->Unload();
        });
        driver::click(form.butGoTo);
        destroyUnloaded();
        EXPECT_EQ(LoadedForm<frmGoTo>(), nullptr) << "the jump list closed";
        return seen;
    }
};

// The correct answer of each kind is stored as Next leaves the item: a classic option chosen, the
// key of a check-box or fill-in item written into its page, a click on the hot-spot rectangle's
// first corner. On the last question Next ends the test, and Cancel stays on it.
TEST_F(DebugTest, EnterCorrectAnswerAnswersAndMovesOn)
{
    const struct {
        const char* key;
        const char* sent; // what the page's form sends, as the page shown is ticked or filled
        const char* stored;
        std::vector<const char*> inPage; // of the page shown with the answer
    } cases[] = {
        { "001001", "", "3", {} },
        { "001002", "1=On&3=On", "N1: 1, 3", { "name=\"1\" checked>", "name=\"3\" checked>" } },
        { "002003", "ANSWER1=0.5", "N2:0.5", { "value=\"0.5\"" } },
        { "002004", "", "N3: 10,20 [correct]", {} },
    };
    for (const auto& c : cases) {
        for (const bool last : { false, true }) {
            SCOPED_TRACE(testing::Message() << c.key << (last ? " last" : " first of two"));
            std::vector<QString> keys { QString::fromLatin1(c.key) };
            if (!last)
                keys.push_back(QStringLiteral("001009"));
            startTest(kTest, keys);
            frmQuestions& form = show();
            scriptForm(form, QString::fromLatin1(c.sent));
            pagesShown(form);
            if (last)
                presenter.answer(vbCancel);

            driver::click(form.butDebug);
            EXPECT_EQ(testState().gsUserAnswers[1], c.stored);
            const std::vector<QString> pages = pagesShown(form);
            ASSERT_EQ(pages.size(), c.inPage.empty() ? 0u : 1u);
            for (const char* part : c.inPage)
                EXPECT_TRUE(pages[0].contains(QLatin1String(part))) << part;
            ASSERT_EQ(LoadedForm<frmQuestions>(), &form);
            if (last) {
                ASSERT_EQ(presenter.boxes().size(), 1u);
                EXPECT_EQ(presenter.boxes()[0].text, kCompleted);
                EXPECT_EQ(testState().giCurQuestion, 1);
            } else {
                EXPECT_TRUE(presenter.boxes().empty());
                EXPECT_EQ(testState().giCurQuestion, 2);
                EXPECT_EQ(form.lblID.Caption(), "001009");
                EXPECT_EQ(form.lblQuestCount.Caption(), "Question 2 of 2");
            }
            if (last && QString::fromLatin1(c.key) == "002004") {
                // The marker centred on the corner (10, 20) of the picture.
                EXPECT_TRUE(form.showClickedHere.Visible());
                EXPECT_EQ(form.showClickedHere.Left(), form.imgQuestion.Left());
                EXPECT_EQ(form.showClickedHere.Top(), form.imgQuestion.Top() + 10);
            }
            presenter.clear();
            close();
        }
    }
}

// The jump list holds every key of the bank in order, an alternate item's with its kind; it stands
// at the question form's top, 2000 twips left of its right edge, and is shown modally.
TEST_F(DebugTest, TheJumpListAndItsPlace)
{
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    const GoToSeen seen = goTo(form, [](frmGoTo& list) { driver::click(list.cmdClose); });
    EXPECT_TRUE(seen.active);
    EXPECT_TRUE(seen.modal);
    EXPECT_TRUE(seen.listFocused);
    EXPECT_EQ(seen.caption, "Go to");
    EXPECT_EQ(seen.entries,
        std::vector<QString>({ "001001", "001002 N1", "001009", "002003 N2", "002004 N3" }));
    // One pixel is 15 twips.
    EXPECT_NEAR(seen.top, form.Top(), 15);
    EXPECT_NEAR(seen.left, form.Left() + form.Width() - 2000, 15);
    EXPECT_TRUE(presenter.boxes().empty());

    // A query that fails is reported; the list opens empty and closes.
    CloseDatabases();
    presenter.answer(vbOK);
    const GoToSeen failed = goTo(form, [](frmGoTo& list) { driver::click(list.cmdClose); });
    EXPECT_TRUE(failed.active);
    EXPECT_TRUE(failed.entries.empty());
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].title, "Querying database");
    EXPECT_EQ(testState().gsQuestionKeys[1], "001001");
}

// The entry last clicked or selected is jumped to however the list closes: the slot's key is
// replaced, the item shown and uncovered, its stored answer kept. With none chosen nothing changes.
TEST_F(DebugTest, GoToJumpsToTheEntryChosen)
{
    const struct {
        const char* what;
        std::function<void(frmGoTo&)> act;
        const char* key; // jumped to; "" for none
        const char* answerChar;
    } cases[] = {
        { "a click, then Close",
            [](frmGoTo& list) {
                driver::pressMouse(list.lstGoTo, rowOf(list.lstGoTo, "002003 N2"));
                driver::click(list.cmdClose);
            },
            "002003", "N2:0.5" },
        { "Close with nothing clicked", [](frmGoTo& list) { driver::click(list.cmdClose); }, "",
            "" },
        { "a double click",
            [](frmGoTo& list) {
                driver::doubleClick(list.lstGoTo, rowOf(list.lstGoTo, "002004 N3"));
            },
            "002004", "N3:10,20;110,80" },
        { "an arrow key, then Enter",
            [](frmGoTo& list) {
                driver::pressMouse(list.lstGoTo, rowOf(list.lstGoTo, "001009"));
                driver::pressKey(list, &list.lstGoTo, Qt::Key_Down);
                driver::pressKey(list, &list.lstGoTo, Qt::Key_Return);
            },
            "002003", "N2:0.5" },
        { "a click, then the close box",
            [](frmGoTo& list) {
                driver::pressMouse(list.lstGoTo, rowOf(list.lstGoTo, "001002 N1"));
                list.close();
            },
            "001002", "N1: 1, 3" },
        { "the close box with nothing clicked", [](frmGoTo& list) { list.close(); }, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startTest(kTest, { "001001", "001009" });
        testState().gsUserAnswers[1] = QStringLiteral("2");
        frmQuestions& form = show();
        form.lblQuestCount.setCaption(QStringLiteral("as it was"));
        const bool jumps = *c.key != '\0';

        EXPECT_TRUE(goTo(form, c.act).listFocused);
        EXPECT_TRUE(presenter.boxes().empty());
        EXPECT_EQ(testState().gsFormParam, "");
        EXPECT_EQ(testState().giCurQuestion, 1);
        EXPECT_EQ(testState().gsUserAnswers[1], "2");
        EXPECT_EQ(testState().gsQuestionKeys[1], jumps ? c.key : "001001");
        EXPECT_EQ(testState().gsQuestionKeys[2], "001009");
        if (jumps) {
            EXPECT_EQ(form.lblQuestCount.Caption(), "Question 1 of 2");
            EXPECT_EQ(form.lblID.Caption(), c.key);
            EXPECT_EQ(testState().gsAltAnswerChar, c.answerChar);
            EXPECT_TRUE(form.QuillonQuestion.Visible());
            EXPECT_FALSE(form.txtCover.Visible());
        } else {
            EXPECT_EQ(form.lblQuestCount.Caption(), "as it was");
            EXPECT_EQ(form.lblID.Caption(), "001001");
        }
        close();
    }
}

// Show Q IDs cycles through the keys in order with their numbers, the numbers in order (right
// aligned) with their keys, and the list hidden. The first of these names every key that stands
// twice in a row of the sorted list, once per pair.
TEST_F(DebugTest, ShowQIdsListsTheKeysAndTheirDuplicates)
{
    const struct {
        std::vector<QString> keys;
        std::vector<QString> byKey;
        std::vector<QString> byNumber;
        const char* duplicates; // "" for no box
    } cases[] = {
        { { "001001", "012003", "001009", "002003", "001002", "002004", "001005", "001004",
              "001006", "001003" },
            { "001001  -  1", "001002  -  5", "001003  -  10", "001004  -  8", "001005  -  7",
                "001006  -  9", "001009  -  3", "002003  -  4", "002004  -  6", "012003  -  2" },
            { "    1  -  001001", "    2  -  012003", "    3  -  001009", "    4  -  002003",
                "    5  -  001002", "    6  -  002004", "    7  -  001005", "    8  -  001004",
                "    9  -  001006", "   10  -  001003" },
            "" },
        { { "001001", "001002", "012003", "001003", "001004", "001005", "012003" },
            { "001001  -  1", "001002  -  2", "001003  -  4", "001004  -  5", "001005  -  6",
                "012003  -  3", "012003  -  7" },
            { "    1  -  001001", "    2  -  001002", "    3  -  012003", "    4  -  001003",
                "    5  -  001004", "    6  -  001005", "    7  -  012003" },
            "012003, " },
        // Three equal keys make two equal pairs.
        { { "001001", "001002", "001001", "001001" },
            { "001001  -  1", "001001  -  3", "001001  -  4", "001002  -  2" },
            { "    1  -  001001", "    2  -  001002", "    3  -  001001", "    4  -  001001" },
            "001001, 001001, " },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys.size());
        startTest(kTest, c.keys);
        frmQuestions& form = show();
        EXPECT_FALSE(form.lstQIDs.Visible());
        const bool duplicates = *c.duplicates != '\0';

        for (const int round : { 1, 2 }) {
            SCOPED_TRACE(round);
            if (duplicates)
                presenter.answer(vbOK);
            driver::click(form.butQList);
            EXPECT_TRUE(form.lstQIDs.Visible());
            EXPECT_EQ(entriesOf(form.lstQIDs), c.byKey);
            ASSERT_EQ(presenter.boxes().size(), duplicates ? 1u : 0u);
            if (duplicates) {
                EXPECT_EQ(presenter.boxes()[0].text,
                    QStringLiteral("The following questions are duplicates: ")
                        + QString::fromLatin1(c.duplicates));
                EXPECT_EQ(presenter.boxes()[0].style, vbOKOnly);
                EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
            }
            presenter.clear();

            driver::click(form.butQList);
            EXPECT_TRUE(form.lstQIDs.Visible());
            EXPECT_EQ(entriesOf(form.lstQIDs), c.byNumber);

            driver::click(form.butQList);
            EXPECT_FALSE(form.lstQIDs.Visible());
            EXPECT_TRUE(presenter.boxes().empty());
        }
        close();
    }
}

} // namespace

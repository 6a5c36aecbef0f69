// The study-aid lists as the form's buffer holds them, and the page made from a list.
#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmPleaseWait.h"
#include "app/review/StudyAidsPage.h"
#include "app/review/frmStudyAids.h"
#include "app/review/tests/BusyWatchingPresenter.h"
#include "app/review/tests/StudyAidsFixture.h"
#include "platform/dao/Database.h"
#include "platform/forms/Forms.h"
#include "platform/forms/MessagePresenter.h"
#include "platform/forms/Screen.h"

#include <gtest/gtest.h>

using namespace velmora;
using namespace platform::forms;

namespace {

const QString kPageStart
    = QStringLiteral("<html><head></head><body><font face=\"Arial\" size=\"2\">");
const QString kPageEnd = QStringLiteral("</font></body></html>");

class StudyAidListsTest : public StudyAidsFormTest {
protected:
    // Installed by the tests that watch the boxes; it outlives the fixture's tear-down.
    BusyWatchingPresenter watching;
};

} // namespace

// Sections in the order of the category statement; a category with two keys gets two sections, a
// key without entries a bare heading; identical entries of a category key are listed once, of
// "N001" every time; the general sections come last, each after CR LF CR LF.
TEST_F(StudyAidListsTest, TheCompleteListHoldsEveryCategoryAndBothGeneralSections)
{
    openSampleBank();
    scored(20, 20, {});
    frmStudyAids& form = show(true);
    EXPECT_EQ(form.rtfStudyAids.Text(), kCompleteList);
    EXPECT_TRUE(presenter.boxes().empty());
}

// The weak groups' sections in the statement's order; the general sections up to 85 percent.
TEST_F(StudyAidListsTest, TheCustomListHoldsTheWeakGroupsAndTheGeneralSectionsUpTo85Percent)
{
    openSampleBank();
    const struct {
        const char* what;
        int correct;
        int questions;
        std::vector<QString> weak;
        QString list;
    } cases[] = {
        { "85.0 percent", 17, 20, { "Fundamentals of Nursing" }, kFundamentals + kGeneralSections },
        { "85.1 percent", 149, 175, { "Fundamentals of Nursing" }, kFundamentals },
        { "a title with an apostrophe, listed in the statement's order", 149, 175,
            { "Women's Health", "Pediatric Nursing" }, kPediatric + kWomensHealth },
        { "a weak group without study aids", 10, 20, { "Community Health Nursing" },
            QStringLiteral("<b>Community Health Nursing</b>") + kGeneralSections },
        { "no weak group", 1, 20, {}, kGeneralSections },
        { "no question, so no score to judge", 0, 0, {}, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scored(c.correct, c.questions, c.weak);
        frmStudyAids& form = show(false);
        EXPECT_EQ(form.rtfStudyAids.Text(), c.list);
        EXPECT_TRUE(presenter.boxes().empty());
        form.Unload();
        destroyUnloaded();
    }
}

// A statement that cannot be opened has shown its box, while the please-wait form and the
// hourglass are up; the list goes on without its sections.
TEST_F(StudyAidListsTest, AMissingTableLeavesItsSectionsOut)
{
    setMessagePresenter(&watching);
    const struct {
        const char* what;
        std::vector<Row> contents;
        std::vector<Row> studyAids;
        const char* dropped;
        QString list;
        std::size_t boxes;
    } cases[] = {
        { "no Contents", kContents, kStudyAids, "Contents", kGeneralSections, 1 },
        { "no StudyAids: a bare heading, no general sections", { { "Pediatric Nursing", "H002" } },
            {}, "StudyAids", QStringLiteral("<b>Pediatric Nursing</b>"), 3 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openBank(c.contents, c.studyAids);
        gdbQuestions().Execute(std::string("DROP TABLE ") + c.dropped);
        scored(1, 20, {});
        watching.clear();
        watching.busyAtBox.clear();
        for (std::size_t i = 0; i < c.boxes; ++i)
            watching.answer(vbOK);
        frmStudyAids& form = show(true);
        EXPECT_EQ(form.rtfStudyAids.Text(), c.list);
        EXPECT_TRUE(form.QuillonPro1.Visible());
        ASSERT_EQ(watching.boxes().size(), c.boxes);
        for (const auto& box : watching.boxes())
            EXPECT_EQ(box.title, "Querying database");
        EXPECT_EQ(watching.busyAtBox, std::vector<bool>(c.boxes, true));
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        EXPECT_EQ(LoadedForm<frmPleaseWait>(), nullptr);
        form.Unload();
        destroyUnloaded();
    }
}

// Line breaks become "<br>", headings paragraphs; a single character between a "<br>" and an
// "<i>" moves behind the "<i>", all over the page, however far into it.
TEST(StudyAidsPage, WrapsTheListAndMovesSingleCharactersBehindItalics)
{
    const QString late = QString(33000, QLatin1Char('a'));
    const QString rest = QString(7000, QLatin1Char('b'));
    const struct {
        const char* what;
        QString list;
        QString body;
    } cases[] = {
        { "an empty list", "", "" },
        { "headings and breaks", "<b>T</b>\r\n\r\nentry\r\n\r\n<b>U</b>",
            "<p><b>T</b><br><br>entry<br><br><p><b>U</b>" },
        { "a blank before the italics", "<b>T</b>\r\n\r\n <i>x</i>",
            "<p><b>T</b><br><br><i> x</i>" },
        { "two characters stay", "\r\n\r\nab<i>c</i>", "<br><br>ab<i>c</i>" },
        { "every occurrence of the pair", "\r\n\r\n <i>a</i>\r\n\r\n <i>b</i>",
            "<br><br><i> a</i><br><br><i> b</i>" },
        { "other characters each", "\r\nx<i>a\r\ny<i>b", "<br><i>xa<br><i>yb" },
        { "upper-case tags stay", "\r\n\r\n <I>a<BR> <i>b", "<br><br> <I>a<BR> <i>b" },
        { "past 33,000 characters", late + "\r\n\r\n <i>late</i>" + rest,
            late + "<br><br><i> late</i>" + rest },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(StudyAidsPage(c.list), kPageStart + c.body + kPageEnd);
    }
}

/*
 * Runs PrepareTest and BuildTest against a generated question bank and checks the returned count
 * or status together with what they leave in the shared TestState. A test opens a bank, sets the
 * mode and the selected codes, calls the builder, then reads the state and the recorded message
 * boxes. The calls carry a content type but no codes, so the selection has to be in the state
 * beforehand. The fixture seeds the random source, which makes the drawn keys repeat from run to
 * run.
 */
#include "app/core/TestBuilder.h"
#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/core/tests/BankFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "app/core/tests/SeededRandom.h"
#include "platform/dao/Database.h"
#include "platform/forms/Constants.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace velmora;
using namespace platform::forms;

namespace {

class TestBuilderTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        // Seeding anew before each test keeps a draw independent of the tests that ran earlier.
        SetBuilderRandomSource(seededRandom(11));
    }
    void TearDown() override
    {
        // The source is set through a free function and not held by the fixture, so the seeded one
        // would outlast this test if it were not replaced here.
        SetBuilderRandomSource({});
        BankTest::TearDown();
    }

    // Selects the given codes of one content type.
    void select(int type, const QStringList& codes)
    {
        TestState& s = testState();
        // Type 0 stands for topics and 1 for the process; any other value falls through to the
        // client needs.
        IntArray* indexes = type == 0 ? &s.giSelTopics
            : type == 1               ? &s.giSelProcess
                                      : &s.giSelNeeds;
        TextArray* texts = type == 0 ? &s.gsSelTopicCodes
            : type == 1              ? &s.gsSelProcessCodes
                                     : &s.gsSelNeedsCodes;
        // The arrays run from 1 to the number of codes with slot 0 unused, hence the i - 1 when
        // reading the zero-based list.
        ReDim(*indexes, codes.size());
        ReDim(*texts, codes.size());
        for (int i = 1; i <= codes.size(); ++i) {
            (*indexes)[i] = i;
            (*texts)[i] = codes[i - 1];
        }
    }
};

} // namespace

TEST_F(TestBuilderTest, CountsPerContentType)
{
    // 20 per category: chapters 001..010, every fourth alternate; steps cycle through five codes.
    openBank(pretestBank(20, 3));
    // Each chapter has 20 questions, 5 of them alternate. Blank codes add nothing, so 001 and 029
    // give 20 + 3 extras = 23. The 200 regular questions spread over five process codes make 40
    // for Ass, and the 3 extras bring it to 43. Of the 50 alternates each process code gets 10, so
    // two codes give 20.
    const struct {
        int type;
        QStringList codes;
        bool alternateOnly;
        int expected;
    } cases[] = {
        { 0, { "001" }, false, 20 },
        { 0, { "001", "   ", "029" }, false, 23 },
        { 0, { "001", "002" }, true, 10 },
        { 0, { "028" }, false, 0 },
        { 1, { "Ass" }, false, 43 },
        { 1, { "Ass", "Ana" }, true, 20 },
        { 2, { "Saf" }, false, 20 },
        { 2, { "Saf", "Phy", "Man" }, true, 15 },
        { 2, { "Xyz" }, false, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("type %1 %2 alternate only %3")
                         .arg(c.type)
                         .arg(c.codes.join(","))
                         .arg(c.alternateOnly)
                         .toStdString());
        // select() writes the arrays of one type alone, so without this reset the codes of the
        // previous case's type would stay in the state.
        ClearSelections(testState());
        select(c.type, c.codes);
        testState().gbAlternateOnly = c.alternateOnly;
        EXPECT_EQ(PrepareTest(c.type), c.expected);
        EXPECT_EQ(testState().giTestContentType, c.type);
    }
    EXPECT_TRUE(presenter.boxes().empty());
}

TEST_F(TestBuilderTest, FailedCountGivesMinusOne)
{
    openBank(pretestBank(1));
    select(1, { "Ass" });
    // Dropping the table after the bank is open makes the count query fail although the selection
    // itself is valid.
    gdbQuestions().Execute("DROP TABLE v1process");
    // The answer is queued before the call because the box comes up while PrepareTest is running.
    presenter.answer(vbOK);
    // -1 sets a failed query apart from 0, which is a valid count for a selection without matches.
    EXPECT_EQ(PrepareTest(1), -1);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].title, "Querying database");
}

TEST_F(TestBuilderTest, BuildsATestIntoTheState)
{
    openBank(pretestBank(20));
    TestState& s = testState();
    s.giTestMode = kTest;
    s.gbDebug = true;
    // Set to true beforehand so that the check below proves the build resets it.
    s.gbSkipHighlight = true;
    select(2, { "Saf", "Pha", "Red" });
    ASSERT_EQ(BuildTest(2, 25, false), 1);
    EXPECT_EQ(s.giNumQuestions, 25);
    EXPECT_EQ(s.giCurQuestion, 1);
    EXPECT_FALSE(s.gbSkipHighlight);
    // This is an ASSERT because the loops below index the keys up to 25.
    ASSERT_EQ(UBound(s.gsQuestionKeys), 25);
    EXPECT_EQ(UBound(s.gsUserAnswers), 25);
    EXPECT_EQ(UBound(s.gsQuestionNeeds), 25);
    // Starting at begin() + 1 leaves out the unused slot 0, whose value would otherwise count as a
    // 26th key.
    std::set<QString> keys(s.gsQuestionKeys.begin() + 1, s.gsQuestionKeys.end());
    EXPECT_EQ(keys.size(), 25u);
    // The bank numbers its chapters in category order: Saf is 002, Pha 008 and Red 009.
    for (const QString& key : keys)
        EXPECT_TRUE(key.startsWith("002") || key.startsWith("008") || key.startsWith("009"))
            << key.toStdString();
    EXPECT_EQ(s.gsDebugMarks.size(), 25);
    // Alternate items are every fourth question of a chapter.
    for (int i = 1; i <= 25; ++i)
        EXPECT_EQ(s.gsDebugMarks[i - 1] == u'N', s.gsQuestionKeys[i].right(3).toInt() % 4 == 0)
            << i;
    EXPECT_TRUE(presenter.boxes().empty());
}

TEST_F(TestBuilderTest, PretestKeepsTheQuotas)
{
    openBank(pretestBank(15, 10));
    TestState& s = testState();
    s.giTestMode = kPretest;
    // A pretest takes its questions by category quota, so no codes are selected here. The 15
    // questions per category cover the largest quota, 12.
    ASSERT_EQ(BuildTest(3, 75, false), 1);
    std::map<QString, int> perChapter;
    for (int i = 1; i <= 75; ++i)
        ++perChapter[s.gsQuestionKeys[i].left(3)];
    const std::map<QString, int> expected
        = { { "001", 12 }, { "002", 8 }, { "003", 4 }, { "004", 3 }, { "005", 4 }, { "006", 4 },
              { "007", 6 }, { "008", 12 }, { "009", 12 }, { "010", 10 } };
    // Comparing whole maps also fails on a chapter that is not expected, so a question from the 10
    // extras would show up.
    EXPECT_EQ(perChapter, expected);
    EXPECT_TRUE(s.gsDebugMarks.isEmpty()) << "marks are kept in debug mode only";
}

TEST_F(TestBuilderTest, BrokenLimitsReturnZeroWithOneMessage)
{
    // Each case breaks one limit. For the pretest of 76 the bank holds 150 questions, so its size
    // is not the reason; with 8 per category Man is named, the first category, whose quota is 12.
    const struct {
        const char* name;
        int perCategory;
        int mode;
        int type;
        int numQuestions;
        const char* text;
    } cases[] = {
        { "more than the selection", 5, kTest, 2, 6, "Only 5 questions match your selection" },
        { "pretest over its quotas", 15, kPretest, 3, 76, "A pretest holds at most 75 questions." },
        { "category below its quota", 8, kPretest, 3, 75,
            "holds only 8 questions of the client-needs category Man" },
        { "no question", 5, kTest, 2, 0, "A test needs at least one question." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a bank of its own size: the databases are closed, their files removed,
        // and only then is a new bank opened.
        CloseDatabases();
        std::filesystem::remove(dir() / "pravo5281.mdb");
        std::filesystem::remove(dir() / "prvoTest.mdb");
        openBank(pretestBank(c.perCategory));
        testState() = TestState {};
        ClearSelections(testState());
        testState().giTestMode = c.mode;
        select(2, { "Saf" });
        // Drops the box of the previous case, so that the count of one below belongs to this
        // build.
        presenter.clear();
        presenter.answer(vbOK);
        EXPECT_EQ(BuildTest(c.type, c.numQuestions, false), 0);
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_TRUE(presenter.boxes()[0].text.contains(c.text))
            << presenter.boxes()[0].text.toStdString();
        EXPECT_EQ(presenter.boxes()[0].title, "PRAVO-RN 5281 - Individual Version");
        EXPECT_EQ(testState().giNumQuestions, 0) << "the state keeps no half-built test";
    }
}

TEST_F(TestBuilderTest, FailedSelectionQueryReturnsZeroAfterTheQueryBox)
{
    openBank(pretestBank(5));
    testState().giTestMode = kTest;
    select(1, { "Ass" });
    gdbQuestions().Execute("DROP TABLE v1process");
    presenter.answer(vbOK);
    // The failed count reaches the caller as 0 here, not as PrepareTest's -1, and no second box
    // about too few questions follows.
    EXPECT_EQ(BuildTest(1, 3, false), 0);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].title, "Querying database");
}

TEST_F(TestBuilderTest, NoSecondBuildWhileOneRuns)
{
    openBank(pretestBank(5));
    testState().giTestMode = kTest;
    select(2, { "Saf", "Man" });
    // Starting from -1 shows that the nested call really ran and was refused with 0.
    int second = -1;
    // Runs in the first build's pause for window events, as a second click on Next would.
    QTimer::singleShot(0, [&] { second = BuildTest(2, 3, false); });
    ASSERT_EQ(BuildTest(2, 10, false), 1);
    EXPECT_EQ(second, 0);
    // The count is that of the outer build, so the refused call for 3 questions left the state
    // alone.
    EXPECT_EQ(testState().giNumQuestions, 10);
}

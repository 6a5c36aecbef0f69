/*
 * Runs the test builder, the content queries and the bookmarks against copies of the sample
 * databases instead of a generated bank. Each test sets its choice in the shared test state,
 * builds a test and then reads the drawn questions back from that state. Question lists are used
 * from element 1, with element 0 as a placeholder.
 */
#include "app/core/BookmarkStore.h"
#include "app/core/Databases.h"
#include "app/core/SelectionQuery.h"
#include "app/core/TestBuilder.h"
#include "app/core/TestState.h"
#include "app/core/tests/BankFixture.h"
#include "app/core/tests/QtPrinters.h"
#include "platform/dao/Recordset.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace velmora;

namespace {

// The sample bank of the built program folder, copied so that the test may write bookmarks.
class SampleBankTest : public BankTest {
protected:
    void SetUp() override
    {
        BankTest::SetUp();
        for (const char* file : { "pravo5281.mdb", "prvoTest.mdb" })
            std::filesystem::copy_file(
                std::filesystem::path(SAMPLE_PROGRAM_DIR) / file, dir() / file);
        ASSERT_TRUE(OpenDatabases());
    }
};

} // namespace

TEST_F(SampleBankTest, PretestKeepsTheQuotas)
{
    testState().giTestMode = kPretest;
    ASSERT_EQ(BuildTest(kAllQuestions, 75, false), 1);
    std::map<QString, int> perCategory;
    platform::dao::Recordset rs;
    // Looks up the client-needs code of each drawn key, so the tally rests on the database and not
    // on what the builder recorded.
    for (int i = 1; i <= 75; ++i) {
        ASSERT_EQ(OpenQuestionRecordset("select expr1 from v1needs where key = ?", rs,
                      { testState().gsQuestionKeys[i].toStdString() }),
            1);
        ASSERT_FALSE(rs.Eof());
        ++perCategory[QString::fromStdString(rs.Fields("expr1").text())];
    }
    // The quotas add up to the 75 questions asked for, so a surplus in one category must show as a
    // shortage in another.
    const std::map<QString, int> expected
        = { { "Man", 12 }, { "Saf", 8 }, { "Gro", 4 }, { "Pre", 3 }, { "Cop", 4 }, { "Psy", 4 },
              { "Bas", 6 }, { "Pha", 12 }, { "Red", 12 }, { "Phy", 10 } };
    EXPECT_EQ(perCategory, expected);
    // A set drops duplicates, so 75 distinct keys mean that no question was drawn twice. Element 0
    // is skipped, as it would add an entry of its own.
    std::set<QString> keys(
        testState().gsQuestionKeys.begin() + 1, testState().gsQuestionKeys.end());
    EXPECT_EQ(keys.size(), 75u);
}

TEST_F(SampleBankTest, EveryContentTypeCountsAndBuilds)
{
    TestState& s = testState();
    s.giTestMode = kTest;
    s.giSelTopics = { 0, 1 };
    s.gsSelTopicCodes = { "", "001" };
    s.giSelProcess = { 0, 1 };
    s.gsSelProcessCodes = { "", "Ass" };
    s.giSelNeeds = { 0, 1 };
    s.gsSelNeedsCodes = { "", "Saf" };
    for (int type : { kTopics, kProcess, kNeeds }) {
        SCOPED_TRACE(type);
        const int available = PrepareTest(type);
        ASSERT_GT(available, 0);
        // Asks for no more than the selection offers: 7 available gives a test of 7, 40 gives 10.
        const int n = std::min(available, 10);
        ASSERT_EQ(BuildTest(type, n, false), 1);
        EXPECT_EQ(s.giNumQuestions, n);
    }
}

TEST_F(SampleBankTest, BookmarkRoundTrip)
{
    testState().giTestMode = kTest;
    ASSERT_EQ(BuildTest(kAllQuestions, 12, false), 1);
    testState().giCurQuestion = 5;
    // Copied by value before the session is reset, so the later comparison does not read the list
    // it is checking.
    const TextArray keys = testState().gsQuestionKeys;
    ASSERT_TRUE(SaveBookmark("sample"));
    ResetSession();
    // Saved as "sample" and looked up as "SAMPLE", so the round trip also depends on a lookup that
    // ignores case.
    testState().glBookmarkTestID = FindBookmark("SAMPLE");
    ASSERT_TRUE(LoadBookmark());
    EXPECT_EQ(testState().gsQuestionKeys, keys);
    EXPECT_EQ(testState().giCurQuestion, 5);
    for (int i = 1; i <= 12; ++i) {
        EXPECT_FALSE(testState().gsCorrectAnswers[i].isEmpty()) << i;
        EXPECT_FALSE(testState().gsQuestionNeeds[i].isEmpty()) << i;
        EXPECT_FALSE(testState().gsQuestionProcess[i].isEmpty()) << i;
    }
}

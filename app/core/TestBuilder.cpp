/*
 * Runs the content query and either counts its rows or draws a test from them into the shared test
 * state. BuildTest reads the needs view first when it builds a pretest, feeds the rows to a
 * TestDraw, and calls storeTest after a successful draw, so a failed one leaves the previous test
 * in place. Window events run during the draw, which is why a flag held by RunningBuild turns away
 * nested calls. PrepareTest uses the counting path and turns its exception into -1.
 */
#include "app/core/TestBuilder.h"

#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/PretestQuotas.h"
#include "app/core/SelectionQuery.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "platform/base/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Application.h"

namespace velmora {

using platform::dao::Recordset;

namespace {

// Kept between builds and returned by reference so that SetBuilderRandomSource can replace it.
// TestDraw gets a copy, yet copies of the clock-seeded source share one engine, so the next build
// continues the number sequence instead of repeating it.
RandomSource& builderRandom()
{
    static RandomSource random = clockSeededRandom();
    return random;
}

bool& buildRunning()
{
    static bool running = false;
    return running;
}

// Holds the flag for the length of a build; the destructor clears it on each early return and when
// an exception leaves BuildTest.
class RunningBuild {
public:
    RunningBuild() { buildRunning() = true; }
    ~RunningBuild() { buildRunning() = false; }
    RunningBuild(const RunningBuild&) = delete;
    RunningBuild& operator=(const RunningBuild&) = delete;
};

QString fieldText(const Recordset& rs, const char* name)
{
    return QString::fromStdString(rs.Fields(name).text());
}

// Reads every question's client-needs category into the quota table; false when the query failed.
bool readNeeds(PretestQuotas& quotas)
{
    Recordset rs;
    if (!OpenQuestionRecordset(QStringLiteral("select * from v1needs"), rs))
        return false;
    for (; !rs.Eof(); rs.MoveNext())
        quotas.addNeedsRow(fieldText(rs, "Key"), fieldText(rs, "expr1"));
    rs.Close();
    return true;
}

QString limitMessage(
    TestDraw::Outcome outcome, const TestDraw& draw, const PretestQuotas& quotas, int numQuestions)
{
    switch (outcome) {
    case TestDraw::Outcome::NoQuestionsAsked:
        return QStringLiteral("A test needs at least one question.");
    case TestDraw::Outcome::TooFewQuestions:
        return QStringLiteral("Only %1 questions match your selection, too few for a test of %2 "
                              "questions.")
            .arg(draw.poolSize())
            .arg(numQuestions);
    case TestDraw::Outcome::PretestTooLong:
        return QStringLiteral("A pretest holds at most %1 questions.").arg(PretestQuotas::kTotal);
    case TestDraw::Outcome::CategoryTooSmall:
        // The quota is still the full one here, because checkLimits reports this outcome before
        // any question is taken.
        return QStringLiteral("The question bank holds only %1 questions of the client-needs "
                              "category %2, fewer than the %3 the pretest needs.")
            .arg(draw.shortCategoryHolds())
            .arg(quotas.code(draw.shortCategory()))
            .arg(quotas.quota(draw.shortCategory()));
    default:
        return QStringLiteral("The question bank holds too few questions of the pretest's "
                              "client-needs categories to build the pretest.");
    }
}

void storeTest(TestState& s, const TestDraw& draw, int numQuestions)
{
    s.gsQuestionKeys = draw.keys();
    // ReDim wipes the old answers, leaving indexes 1 to numQuestions empty for the new test.
    ReDim(s.gsUserAnswers, numQuestions);
    ReDim(s.gsCorrectAnswers, numQuestions);
    ReDim(s.gsQuestionProcess, numQuestions);
    ReDim(s.gsQuestionNeeds, numQuestions);
    s.giCurQuestion = 1;
    s.giNumQuestions = numQuestions;
    s.gsDebugMarks = s.gbDebug ? draw.marks() : QString();
}

} // namespace

void SetBuilderRandomSource(RandomSource random)
{
    builderRandom() = random ? std::move(random) : clockSeededRandom();
}

int BuildTest(int contentType, int numQuestions, bool countOnly)
{
    // The draw lets window events run, which could let a second click start another build.
    if (buildRunning())
        return 0;
    RunningBuild running;
    TestState& s = testState();
    s.gsDebugMarks.clear();

    const bool pretest = contentType == kAllQuestions && s.giTestMode == kPretest;
    PretestQuotas quotas;
    if (pretest && !countOnly && !readNeeds(quotas))
        return 0;

    Recordset rs;
    if (!OpenQuestionRecordset(SelectionQuery(contentType, s), rs)) {
        // A count of 0 would look like an empty selection, so a failed count throws instead.
        if (countOnly)
            throw platform::base::Error(3000, "The selection could not be counted.");
        return 0;
    }
    if (countOnly)
        return static_cast<int>(rs.RecordCount());

    TestDraw draw(builderRandom(), [] { platform::forms::DoEvents(); });
    for (; !rs.Eof(); rs.MoveNext()) {
        // A question without a CorrectText is an alternate item; Null and empty text count alike.
        const auto& correct = rs.Fields("CorrectText");
        draw.addToPool(fieldText(rs, "key"), correct.isNull() || correct.text().empty());
    }
    rs.Close();

    const auto outcome = draw.draw(numQuestions, s.giTestMode == kPretest ? &quotas : nullptr);
    if (outcome != TestDraw::Outcome::Built) {
        s.gbSkipHighlight = true;
        ShowNotice(limitMessage(outcome, draw, quotas, numQuestions));
        return 0;
    }
    storeTest(s, draw, numQuestions);
    s.gbSkipHighlight = false;
    return 1;
}

int PrepareTest(int contentType)
{
    TestState& s = testState();
    s.giTestContentType = contentType;
    try {
        return BuildTest(contentType, s.giNumQuestions, true);
    } catch (const platform::base::Error&) {
        return -1;
    }
}

} // namespace velmora

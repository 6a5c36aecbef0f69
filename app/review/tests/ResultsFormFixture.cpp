/*
 * Prepares what the results form tests run on: a question bank on disk, a finished test in the
 * shared testState(), and access to the loaded form and to print output. SetUp writes the bank
 * before it opens the databases, so the tables have to be complete by then. Keys, process steps
 * and needs codes repeat every three questions, which ties the arrays filled by finishTest to the
 * three questions of the bank. Tests call finishTest before show, since the form presents the
 * state it finds when shown.
 */
#include "app/review/tests/ResultsFormFixture.h"

#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/review/frmTestResults.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/forms/Forms.h"

#include <cstdlib>
#include <stdexcept>

using namespace velmora;
using platform::dao::Value;
using platform::dao::testing::TableRows;

// Has to stay equal to kGroups[0]. The extern declaration in the header gives this const external
// linkage, so other test files can use it.
const QString kFirstGroup = QStringLiteral("Fundamentals of Nursing");

namespace {

const char* const kGroups[]
    = { "Fundamentals of Nursing", "Pediatric Nursing", "Psychiatric and Mental Health Nursing",
          "Maternal-Neonatal Nursing", "Medical-Surgical Nursing", "Community Health Nursing" };
constexpr int kChaptersPerGroup = 11;

const char* const kSteps[] = { "Assessment", "Analysis", "Planning" };
const char* const kNeedsCodes[] = { "Man", "Saf", "Pha" };

Value text(const QString& s)
{
    return Value(s.toStdString());
}

MoreTables categoryTables()
{
    // Group rows are numbered "1.0" to "6.0". The chapter counter runs on across groups, "001" to
    // "066", so Pediatric Nursing starts at "012".
    TableRows chapters { "v1chapters", { "chapnum", "chaptitle" }, {} };
    int chapter = 0;
    for (int g = 0; g < static_cast<int>(std::size(kGroups)); ++g) {
        chapters.rows.push_back({ text(QStringLiteral("%1.0").arg(g + 1)), kGroups[g] });
        const QString group = QString::fromLatin1(kGroups[g]).section(' ', 0, 0);
        for (int c = 1; c <= kChaptersPerGroup; ++c) {
            chapters.rows.push_back({ text(QStringLiteral("%1").arg(++chapter, 3, 10, QChar('0'))),
                text(QStringLiteral("%1 care, unit %2").arg(group).arg(c)) });
        }
    }
    TableRows categories { "NeedsCategory", { "NeedsKey", "NeedsParent", "NeedsParentNumber" },
        { { "Man", "Safe, Effective Care Environment", 1 },
            { "Saf", "Safe, Effective Care Environment", 1 },
            { "Pha", "Physiological Integrity", 4 } } };
    TableRows contents { "Contents", { "ParentContent", "StudyAid" },
        { { "Fundamentals of Nursing", "H001" } } };
    return { chapters, categories, contents };
}

} // namespace

void ResultsFormTest::SetUp()
{
    ProgramTest::SetUp();
    ASSERT_EQ(registration.result(), platform::com::S_OK);
    std::vector<FixtureQuestion> questions;
    for (int i = 1; i <= 3; ++i)
        questions.push_back({ key(i), false, kNeedsCodes[i - 1], "Ass" });
    writeBank(questions, categoryTables());
    ASSERT_TRUE(OpenDatabases());
}

void ResultsFormTest::TearDown()
{
    // The variable belongs to the process, not to the fixture, so it would otherwise outlast the
    // test that set it.
    unsetenv(platform::base::PrintToPdfVariable);
    platform::base::setPrinterQuestion(nullptr);
    ProgramTest::TearDown();
}

QString ResultsFormTest::key(int i)
{
    // Chapter and question number, three digits each: key(3) is "003003", and key(5) is "002005"
    // because 1 + 4 % 3 is 2.
    return QStringLiteral("%1%2").arg(1 + (i - 1) % 3, 3, 10, QChar('0')).arg(i, 3, 10, QChar('0'));
}

void ResultsFormTest::finishTest(int mode, int questions, int correct)
{
    TestState& s = testState();
    s.giTestMode = mode;
    s.giNumQuestions = questions;
    s.giCurQuestion = questions;
    // The arrays are used from index 1, so the highest index equals the question count. With 0
    // questions the loop below does not run.
    for (TextArray* array : { &s.gsQuestionKeys, &s.gsUserAnswers, &s.gsCorrectAnswers,
             &s.gsQuestionProcess, &s.gsQuestionNeeds })
        ReDim(*array, questions);
    for (int i = 1; i <= questions; ++i) {
        const auto at = static_cast<std::size_t>(i);
        s.gsQuestionKeys[at] = key(i);
        s.gsCorrectAnswers[at] = QStringLiteral("2");
        s.gsUserAnswers[at] = i <= correct ? QStringLiteral("2") : QStringLiteral("3");
        s.gsQuestionProcess[at] = QString::fromLatin1(kSteps[(i - 1) % 3]);
        s.gsQuestionNeeds[at] = QStringLiteral("Needs ") + kNeedsCodes[(i - 1) % 3];
    }
}

frmTestResults& ResultsFormTest::show()
{
    platform::forms::ShowForm<frmTestResults>();
    return loaded();
}

frmTestResults& ResultsFormTest::loaded()
{
    frmTestResults* form = platform::forms::LoadedForm<frmTestResults>();
    if (!form)
        throw std::runtime_error("the results form is not loaded");
    return *form;
}

void ResultsFormTest::printTo(const QString& name)
{
    // setenv copies the value, so the temporary byte array only has to live through the call.
    if (name.isEmpty())
        unsetenv(platform::base::PrintToPdfVariable);
    else
        setenv(platform::base::PrintToPdfVariable, programFile(name).toLocal8Bit().data(), 1);
}

QString ResultsFormTest::programFile(const QString& name) const
{
    return QString::fromStdString((folder() / name.toStdString()).string());
}

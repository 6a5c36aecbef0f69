/*
 * Supplies the report tests with one set of categories in two forms, as rows in memory and as
 * databases on disk, together with a finished six-question test and the report expected from it.
 * kNeeds feeds both the rows and the question database, so a changed category reaches the two
 * together. The steps in kUserSchema, the categories recorded by fillSixQuestions() and the lines
 * of sixQuestionReport() are written out separately and have to be changed by hand to match.
 */
#include "app/review/tests/ReportFixture.h"

#include "app/core/TestState.h"
#include "platform/dao/testing/TestDatabaseBuilder.h"

using platform::dao::Value;
using platform::dao::testing::TableRows;
using platform::dao::testing::TestDatabaseBuilder;

namespace {

// One client-needs category. The code is what joins the two tables, as expr1 in v1needs and
// NeedsKey in NeedsCategory; with "001" appended it is also the key of v1needs, so "Man" gives
// "Man001".
struct FixtureNeed {
    const char* code;
    const char* parent;
    int parentNumber;
    const char* needs;
};

const FixtureNeed kNeeds[] = {
    { "Man", "Safe, Effective Care Environment", 1, "Management of care" },
    { "Saf", "Safe, Effective Care Environment", 1, "Safety and infection control" },
    { "Gro", "Health Promotion and Maintenance", 2,
        "Growth and development through the life span" },
    { "Pre", "Health Promotion and Maintenance", 2, "Prevention and early detection of disease" },
    { "Cop", "Psychosocial Integrity", 3, "Coping and adaptation" },
    { "Psy", "Psychosocial Integrity", 3, "Psychosocial adaptation" },
};

const char* const kQuestionSchema = R"(
CREATE TABLE v1chapters (chapnum TEXT NOT NULL, chaptitle TEXT NOT NULL);
CREATE TABLE v1needs (key TEXT NOT NULL PRIMARY KEY, needs TEXT, expr1 TEXT);
-- As in the sample bank: the statement then lists the needs of one parent in code order.
CREATE INDEX v1needs_expr1 ON v1needs (expr1, needs);
CREATE TABLE NeedsCategory (NeedsKey TEXT NOT NULL PRIMARY KEY, NeedsParent TEXT,
  NeedsParentNumber INTEGER);
CREATE TABLE Contents (ParentContent TEXT, StudyAid TEXT);
)";

// Sorted by Id, the steps stand as fixtureRows() lists them: 1 Assessment, 2 Analysis, 3 Planning,
// 4 Implementation, 5 Evaluation.
const char* const kUserSchema = R"(
CREATE TABLE ProcessChapters (Id INTEGER NOT NULL PRIMARY KEY, Process TEXT);
INSERT INTO ProcessChapters VALUES (3, 'Planning'), (1, 'Assessment'), (5, 'Evaluation'),
  (2, 'Analysis'), (4, 'Implementation');
)";

Value text(const QString& s)
{
    return Value(s.toStdString());
}

} // namespace

velmora::ReportRows fixtureRows()
{
    velmora::ReportRows rows;
    // Row order carries the grouping: a number with a "." is a heading and the chapters after it
    // belong to it. "001" and "002" therefore fall under "1.0", "006" under "2.0", and "000" under
    // no heading.
    rows.chapters = std::vector<velmora::ChapterRow> {
        { "000", "Orientation" },
        { "1.0", "Fundamentals of Nursing" },
        { "001", "Basic Physical Care" },
        { "002", "Basic Psychosocial Needs" },
        { "2.0", "Pediatric Nursing" },
        { "006", "Infant" },
    };
    rows.processes = std::vector<QString> { "Assessment", "Analysis", "Planning", "Implementation",
        "Evaluation" };
    // The optional has to hold a vector before rows can be appended through it.
    rows.needs.emplace();
    for (const auto& need : kNeeds)
        rows.needs->push_back({ need.parent, need.needs });
    return rows;
}

void writeReportBank(const std::filesystem::path& folder, const char* userSchema)
{
    TableRows chapters { "v1chapters", { "chapnum", "chaptitle" }, {} };
    // The chapters are stored in the order of fixtureRows(). Sorting by chapnum would not restore
    // it, because as text "006" comes before "1.0" and the headings would end up behind their
    // chapters.
    const velmora::ReportRows rows = fixtureRows();
    for (const auto& row : *rows.chapters)
        chapters.rows.push_back({ text(row.chapnum), text(row.chaptitle) });
    TableRows needs { "v1needs", { "key", "needs", "expr1" }, {} };
    TableRows categories { "NeedsCategory", { "NeedsKey", "NeedsParent", "NeedsParentNumber" },
        {} };
    // Inserted parents last first, so that only the statement's ordering can list them in order.
    for (auto need = std::rbegin(kNeeds); need != std::rend(kNeeds); ++need) {
        needs.rows.push_back({ std::string(need->code) + "001", need->needs, need->code });
        categories.rows.push_back({ need->code, need->parent, need->parentNumber });
    }
    TableRows contents { "Contents", { "ParentContent", "StudyAid" },
        { { "Fundamentals of Nursing", "H001" }, { "Pediatric Nursing", "H002" } } };
    TestDatabaseBuilder builder(folder.string());
    builder.build("pravo5281.mdb", kQuestionSchema, { chapters, needs, categories, contents });
    // A schema passed in takes the place of kUserSchema entirely, so it has to create and fill
    // ProcessChapters itself where a test needs that table.
    builder.build("prvoTest.mdb", userSchema ? userSchema : kUserSchema);
}

void setTest(velmora::TestState& s, const std::vector<AnsweredQuestion>& questions)
{
    const int n = static_cast<int>(questions.size());
    s.giNumQuestions = n;
    // The arrays count from 1: n is their highest index, entry 0 stays unused, and question i is
    // taken from questions[i - 1].
    for (auto* array : { &s.gsQuestionKeys, &s.gsUserAnswers, &s.gsCorrectAnswers,
             &s.gsQuestionProcess, &s.gsQuestionNeeds })
        velmora::ReDim(*array, n);
    for (int i = 1; i <= n; ++i) {
        const AnsweredQuestion& q = questions[static_cast<std::size_t>(i - 1)];
        s.gsQuestionKeys[i] = q.key;
        s.gsUserAnswers[i] = q.answer;
        s.gsCorrectAnswers[i] = q.correct;
        s.gsQuestionProcess[i] = q.process;
        s.gsQuestionNeeds[i] = q.needs;
    }
}

void fillSixQuestions(velmora::TestState& s)
{
    // The first three digits of a key name the chapter, so 001001 and 001002 both count for "001".
    // The mark makes the N3 answer correct although its text differs from the recorded solution,
    // while the N2 answer with the same mark stays wrong.
    setTest(s,
        {
            { "000001", "2", "2", "Assessment", "Management of care" },
            { "001001", "n1:1,3", "N1:1,3", " assessment ",
                "Growth and development through the life span" },
            { "001002", "N3: 5,5 [correct]", "N3:0,0;9,9", "Planning",
                "Prevention and early detection of disease" },
            { "002001", "3", "1", "Implementation", "Coping and adaptation" },
            { "006001", "", "4", "Evaluation", "Psychosocial adaptation" },
            { "006002", "N2:[correct]", "N2:5", "Analysis", " Management of care " },
        });
}

QString countedLine(const QString& label, int questions, int correct, const QString& percent)
{
    // leftJustified() pads but does not cut, so a label longer than 64 characters stays whole and
    // moves the figures to the right.
    return label.leftJustified(64) + QString::number(questions).leftJustified(8)
        + QString::number(correct).leftJustified(6) + percent;
}

QStringList sixQuestionReport()
{
    // The figures can be traced to fillSixQuestions(): Management of care has 000001 right and
    // 006002 wrong, hence 2, 1 and 50. The first ". . ." sums 001001 and 001002, the second 002001
    // and 006001.
    return {
        QString(58, ' ') + "Questions Correct   %",
        "",
        "Nursing Topics",
        countedLine("   Orientation", 1, 1, "100"),
        "Fundamentals of Nursing",
        countedLine("   Basic Physical Care", 2, 2, "100"),
        countedLine("   Basic Psychosocial Needs", 1, 0, "0"),
        "Pediatric Nursing",
        countedLine("   Infant", 2, 0, "0"),
        "",
        "",
        "Nursing Process Steps",
        countedLine("Assessment", 2, 2, "100"),
        countedLine("Analysis", 1, 0, "0"),
        countedLine("Planning", 1, 1, "100"),
        countedLine("Implementation", 1, 0, "0"),
        countedLine("Evaluation", 1, 0, "0"),
        "",
        "",
        "Client Needs Categories",
        "Safe, Effective Care Environment",
        countedLine("  Management of care", 2, 1, "50"),
        countedLine("  Safety and infection control", 0, 0, "N/A"),
        "Health Promotion and Maintenance",
        countedLine("   . . .", 2, 2, "100"),
        "Psychosocial Integrity",
        countedLine("   . . .", 2, 0, "0"),
    };
}

/*
 * Checks ScoreResults() on test states and category rows built in memory, without a database. A
 * test describes its questions, stateOf() or fillSixQuestions() turns them into a TestState, and
 * ScoreResults() returns the report text while it also writes the counts and weak topics into that
 * state. The checks therefore look at both results: the text cut into lines by reportLines() and
 * sectionOf(), and the arrays of the state afterwards. Expected rows mostly come from
 * countedLine(), so the column layout is pinned separately with literal blanks in
 * RowsKeepTheirColumns.
 */
#include "app/review/ReportScoring.h"
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"
#include "app/review/tests/ReportFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace velmora;

namespace {

// The report as its lines (CR LF between them, none at the end).
QStringList linesOf(const QString& text)
{
    EXPECT_FALSE(text.endsWith("\r\n")) << "no line break at the end";
    return text.split("\r\n");
}

QStringList reportLines(const ScoredReport& report)
{
    return linesOf(ResultsHeaderLine() + report.sections);
}

// The lines of a section, from its title to the next empty line.
QStringList sectionOf(const QStringList& lines, const QString& title)
{
    const auto begin = lines.indexOf(title);
    EXPECT_GE(begin, 0) << title.toStdString();
    QStringList section;
    // A missing title gives begin -1. The expectation above records the failure without ending the
    // test, so the loop itself has to refuse that value; the caller then gets an empty section.
    // The last section has no empty line after it and ends with the list.
    for (auto i = begin + 1; begin >= 0 && i < lines.size() && !lines[i].isEmpty(); ++i)
        section << lines[i];
    return section;
}

// A test of the given questions: key, answer judged correct or not, process step, category.
struct Question {
    QString key;
    bool correct = false;
    QString process;
    QString needs;
};

// Builds a state in which every solution is "1" and the answer is "1" or "2", so that correctness
// depends on the flag alone and not on how answers are compared.
TestState stateOf(const std::vector<Question>& questions)
{
    std::vector<AnsweredQuestion> test;
    for (const Question& q : questions)
        test.push_back({ q.key, q.correct ? "1" : "2", "1", q.process, q.needs });
    TestState s;
    setTest(s, test);
    return s;
}

// questions of chapter chapnum, the first correct of them answered correctly.
void addChapter(std::vector<Question>& test, const QString& chapnum, int questions, int correct)
{
    // The question number is padded to three digits to keep the chapter the first three characters
    // of the key: chapter "001" with 12 questions gives 001000 to 001011. Zero questions add
    // nothing, which is how headings pass through here.
    for (int q = 0; q < questions; ++q)
        test.push_back(
            { chapnum + QString::number(q).rightJustified(3, '0'), q < correct, "", "" });
}

} // namespace

TEST(ReportScoring, SixQuestionReportLineByLine)
{
    TestState s;
    fillSixQuestions(s);
    const ScoredReport report = ScoreResults(s, fixtureRows());

    const QStringList lines = reportLines(report);
    const QStringList expected = sixQuestionReport();
    // Stops the test on a different line count, because the loop indexes expected with the
    // positions of lines.
    ASSERT_EQ(lines.size(), expected.size()) << report.sections.toStdString();
    for (int i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;

    EXPECT_EQ(s.giNumCorrect, 3);
    // Entry 0 is an empty placeholder and the names start at 1. Fundamentals has 2 of 3 correct
    // over its two chapters, Pediatric has 0 of 2; Orientation stands before the first heading and
    // belongs to neither.
    EXPECT_EQ(
        s.gsWeakCategories, TextArray({ "", "Fundamentals of Nursing", "Pediatric Nursing" }));
    // Per 0-based statement row, one entry more than there are rows.
    EXPECT_EQ(s.giTopicTotal, IntArray({ 1, 0, 2, 1, 0, 2, 0 }));
    EXPECT_EQ(s.giTopicCorrect, IntArray({ 1, 0, 2, 0, 0, 0, 0 }));
    EXPECT_EQ(s.giProcessTotal, IntArray({ 2, 1, 1, 1, 1, 0 }));
    EXPECT_EQ(s.giProcessCorrect, IntArray({ 2, 0, 1, 0, 0, 0 }));
    // The counts stay separate for each category even where the report shows one ". . ." line: the
    // 2 printed for Health Promotion and Maintenance is the 1 and 1 at indexes 2 and 3.
    EXPECT_EQ(s.giNeedsTotal, IntArray({ 2, 0, 1, 1, 1, 1, 0 }));
    EXPECT_EQ(s.giNeedsCorrect, IntArray({ 1, 0, 1, 1, 0, 0, 0 }));
    // The dump follows the category rows and not the questions, so 006002 comes second, right
    // after the other question on Management of care. The category is printed as recorded, with
    // its outer blanks, although they were ignored in matching it.
    EXPECT_EQ(report.needsDump.toStdString(),
        "000001 -- Management of care\r\n"
        "006002 --  Management of care \r\n"
        "001001 -- Growth and development through the life span\r\n"
        "001002 -- Prevention and early detection of disease\r\n"
        "002001 -- Coping and adaptation\r\n"
        "006001 -- Psychosocial adaptation\r\n");
}

TEST(ReportScoring, RowsKeepTheirColumns)
{
    ReportRows rows;
    // The three blanks before a chapter title count towards the 64 columns of the label: 61
    // characters fill it exactly and 70 overrun it by 9. Process steps have no indent and
    // categories have two blanks, which is why their limits below are 64 and 62.
    rows.chapters = std::vector<ChapterRow> { { "1.0", "Fundamentals of Nursing" },
        { "001", "Basic Physical Care" }, { "002", QString(61, 'x') },
        { "003", QString(70, 'y') } };
    rows.processes = std::vector<QString> { QString(64, 'p'), QString(65, 'q') };
    rows.needs = std::vector<NeedsRow> { { "Physiological Integrity", QString(62, 'n') },
        { "Physiological Integrity", QString(63, 'o') } };
    std::vector<Question> test;
    addChapter(test, "001", 12, 9);
    addChapter(test, "003", 1, 1);
    TestState s = stateOf(test);
    const QStringList lines = reportLines(ScoreResults(s, rows));

    // The example row: 3 blanks, the title, 42 blanks, 12, 6 blanks, 9, 5 blanks, 75.
    EXPECT_TRUE(lines.contains("   Basic Physical Care" + QString(42, ' ') + "12" + QString(6, ' ')
        + "9" + QString(5, ' ') + "75"));
    // A label that fills its column exactly, and one that is longer and gets no blanks.
    EXPECT_TRUE(lines.contains("   " + QString(61, 'x') + "0       0     N/A"));
    EXPECT_TRUE(lines.contains("   " + QString(70, 'y') + "1       1     100"));
    EXPECT_TRUE(lines.contains(QString(64, 'p') + "0       0     N/A"));
    EXPECT_TRUE(lines.contains(QString(65, 'q') + "0       0     N/A"));
    EXPECT_TRUE(lines.contains("  " + QString(62, 'n') + "0       0     N/A"));
    EXPECT_TRUE(lines.contains("  " + QString(63, 'o') + "0       0     N/A"));
}

TEST(ReportScoring, PercentagesRoundHalfUp)
{
    struct Case {
        int questions;
        int correct;
        QString shown;
    };
    // The two halves tell rounding up from rounding to even, which would give 12 for 12.5 and 84
    // for 84.5. 2 of 3 is 66.67 and would show 66 if the fraction were dropped.
    const Case cases[] = {
        { 8, 1, "13" }, // 12.5
        { 3, 2, "67" },
        { 199, 169, "85" }, // 84.92...
        { 200, 169, "85" }, // 84.5
        { 12, 10, "83" },
        { 7, 7, "100" },
        { 5, 0, "0" },
    };
    for (const auto& c : cases) {
        std::vector<Question> test;
        addChapter(test, "001", c.questions, c.correct);
        TestState s = stateOf(test);
        ReportRows rows;
        rows.chapters = std::vector<ChapterRow> { { "001", "Chapter" } };
        const QStringList lines = reportLines(ScoreResults(s, rows));
        EXPECT_EQ(lines[3].toStdString(),
            countedLine("   Chapter", c.questions, c.correct, c.shown).toStdString());
    }
}

// A group is weak when its percentage, summed over its chapters and rounded half up, is below 85.
// 10 of 12 is 83.3 and weak; 169 of 200 is 84.5, becomes 85 and is not. The cases also fix when a
// group is judged: at the next heading, or after the last row for the final group.
TEST(ReportScoring, WeakTopicGroups)
{
    // A row of v1chapters: a heading (number with a ".") or a chapter with its questions and how
    // many of them were answered correctly.
    struct Row {
        QString chapnum;
        QString title;
        int questions = 0;
        int correct = 0;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;
        TextArray weak;
    };
    // Each expected list starts with the empty entry 0, so { "" } means that no group is weak.
    const Case cases[] = {
        { "10 of 12 over two chapters is weak",
            { { "1.0", "Fundamentals" }, { "001", "A", 6, 5 }, { "002", "B", 6, 5 },
                { "2.0", "Pediatrics" }, { "003", "C", 1, 1 } },
            { "", "Fundamentals" } },
        { "17 of 20 is not weak",
            { { "1.0", "Fundamentals" }, { "001", "A", 20, 17 }, { "2.0", "Pediatrics" } },
            { "" } },
        { "169 of 200 (84.5, just 85 with the half) is not weak",
            { { "1.0", "Fundamentals" }, { "001", "A", 200, 169 } }, { "" } },
        { "169 of 199 is not weak",
            { { "1.0", "Fundamentals" }, { "001", "A", 199, 169 }, { "2.0", "Pediatrics" },
                { "002", "B", 1, 0 } },
            { "", "Pediatrics" } },
        { "169 of 199 as the last group is not weak",
            { { "1.0", "Fundamentals" }, { "001", "A", 1, 0 }, { "2.0", "Pediatrics" },
                { "002", "B", 199, 169 } },
            { "", "Fundamentals" } },
        { "the last group is judged after the last row",
            { { "1.0", "Fundamentals" }, { "001", "A", 12, 10 } }, { "", "Fundamentals" } },
        { "a group whose chapters all show N/A is not weak",
            { { "1.0", "Fundamentals" }, { "001", "A" }, { "002", "B" }, { "2.0", "Pediatrics" },
                { "003", "C", 2, 0 } },
            { "", "Pediatrics" } },
        { "chapters before the first heading are never judged",
            { { "001", "A", 5, 0 }, { "1.0", "Fundamentals" }, { "002", "B", 3, 3 } }, { "" } },
        { "a heading that occurs twice is listed twice, in row order",
            { { "1.0", "Fundamentals" }, { "001", "A", 2, 0 }, { "2.0", "Pediatrics" },
                { "002", "B", 2, 0 }, { "1.1", "Fundamentals" }, { "003", "C", 4, 1 } },
            { "", "Fundamentals", "Pediatrics", "Fundamentals" } },
        { "a heading without a title starts a group that is never judged",
            { { "1.0", "Fundamentals" }, { "001", "A", 2, 0 }, { "2.0", "" },
                { "002", "B", 2, 0 } },
            { "", "Fundamentals" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ReportRows rows;
        rows.chapters.emplace();
        std::vector<Question> test;
        for (const Row& row : c.rows) {
            rows.chapters->push_back({ row.chapnum, row.title });
            addChapter(test, row.chapnum, row.questions, row.correct);
        }
        TestState s = stateOf(test);
        // Old content is planted so that a list which was only appended to, or left alone when
        // nothing is weak, would fail the comparison.
        s.gsWeakCategories = { "", "left over from the last report" };
        ScoreResults(s, rows);
        EXPECT_EQ(s.gsWeakCategories, c.weak);
    }
}

// Steps and categories are matched by different rules: both ignore outer blanks, but only steps
// ignore letter case. Blanks inside a category name still count, as the case with two blanks
// shows.
TEST(ReportScoring, ProcessStepsIgnoreCaseAndBlanksNeedsOnlyBlanks)
{
    struct Case {
        QString recorded;
        QString row;
        bool counted;
    };
    const Case steps[] = {
        { "Assessment", "Assessment", true },
        { "ASSESSMENT", "assessment", true },
        { "  Assessment ", "Assessment", true },
        { "Assessment", " Assessment  ", true },
        { "Assessmen", "Assessment", false },
    };
    for (const auto& c : steps) {
        // The single question is answered correctly, so the total and the correct count move
        // together: both 1 on a match, both 0 otherwise.
        TestState s = stateOf({ { "001001", true, c.recorded, "" } });
        ReportRows rows;
        rows.processes = std::vector<QString> { c.row };
        ScoreResults(s, rows);
        EXPECT_EQ(s.giProcessTotal[0], c.counted ? 1 : 0) << c.recorded.toStdString();
        EXPECT_EQ(s.giProcessCorrect[0], c.counted ? 1 : 0) << c.recorded.toStdString();
    }
    const Case needs[] = {
        { "Basic care and comfort", "Basic care and comfort", true },
        { "  Basic care and comfort ", "Basic care and comfort", true },
        { "Basic care and comfort", " Basic care and comfort ", true },
        { "basic care and comfort", "Basic care and comfort", false },
        { "Basic care  and comfort", "Basic care and comfort", false },
    };
    for (const auto& c : needs) {
        TestState s = stateOf({ { "001001", true, "", c.recorded } });
        ReportRows rows;
        rows.needs = std::vector<NeedsRow> { { "Physiological Integrity", c.row } };
        const ScoredReport report = ScoreResults(s, rows);
        EXPECT_EQ(s.giNeedsTotal[0], c.counted ? 1 : 0) << c.recorded.toStdString();
        // A question enters the dump only when a category row claims it, so an unmatched category
        // leaves the dump empty.
        EXPECT_EQ(report.needsDump.isEmpty(), !c.counted) << c.recorded.toStdString();
    }
}

TEST(ReportScoring, ClientNeedsParentsAndAggregates)
{
    const QString health = "Health Promotion and Maintenance";
    const QString psycho = "Psychosocial Integrity";
    const QString safe = "Safe, Effective Care Environment";
    const QString growth = "Growth and development through the life span";
    const QString prevention = "Prevention and early detection of disease";
    const QString coping = "Coping and adaptation";
    const QString adaptation = "Psychosocial adaptation";
    const std::vector<Question> test
        = { { "001001", true, "", growth }, { "001002", false, "", growth },
              { "001003", true, "", prevention }, { "001004", true, "", coping },
              { "001005", false, "", adaptation }, { "001006", true, "", "Management of care" } };
    struct Case {
        const char* what;
        std::vector<NeedsRow> rows;
        QStringList section;
    };
    const QStringList expected = { safe, countedLine("  Management of care", 1, 1, "100"), health,
        countedLine("   . . .", 3, 2, "67"), psycho, countedLine("   . . .", 2, 1, "50") };
    // Whether a row is listed or summed depends on its parent and on the parents before it. The
    // row with adaptation as both parent and category closes a sum of 2 after Psychosocial
    // Integrity, but is listed by itself with 1 question after an ordinary parent. Growth without
    // prevention prints no ". . ." line at all. In the last case the same question is counted
    // again for each of the three rows that name its category.
    const Case cases[] = {
        { "the order the statement gives",
            { { safe, "Management of care" }, { health, growth }, { health, prevention },
                { psycho, coping }, { psycho, adaptation } },
            expected },
        { "the aggregated category read first",
            { { safe, "Management of care" }, { health, prevention }, { health, growth },
                { psycho, adaptation }, { psycho, coping } },
            expected },
        { "an aggregating parent without its aggregated category shows its line alone",
            { { health, growth }, { safe, "Management of care" } },
            { health, safe, countedLine("  Management of care", 1, 1, "100") } },
        { "a parent named inside the carry-on text goes on summing",
            { { psycho, coping }, { adaptation, adaptation } },
            { psycho, adaptation, countedLine("   . . .", 2, 1, "50") } },
        { "and goes on listing after an ordinary parent",
            { { safe, "Management of care" }, { adaptation, adaptation } },
            { safe, countedLine("  Management of care", 1, 1, "100"), adaptation,
                countedLine("  Psychosocial adaptation", 1, 0, "0") } },
        { "a parent line at each change of parent, exactly compared",
            { { safe, "Management of care" }, { safe.toUpper(), "Management of care" },
                { safe, "Management of care" } },
            { safe, countedLine("  Management of care", 1, 1, "100"), safe.toUpper(),
                countedLine("  Management of care", 1, 1, "100"), safe,
                countedLine("  Management of care", 1, 1, "100") } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestState s = stateOf(test);
        ReportRows rows;
        rows.needs = c.rows;
        const QStringList lines = reportLines(ScoreResults(s, rows));
        EXPECT_EQ(sectionOf(lines, "Client Needs Categories"), c.section);
    }
}

TEST(ReportScoring, NoQuestions)
{
    TestState s = stateOf({});
    const QStringList lines = reportLines(ScoreResults(s, fixtureRows()));
    int counted = 0;
    // The header is skipped because it is longer than 64 characters too and would be taken for a
    // counted row. Titles, headings and parent names are shorter, so the length alone picks out
    // the rows with figures.
    for (const QString& line : lines.mid(1)) {
        if (line.size() <= 64)
            continue;
        ++counted;
        // With no questions there is nothing to divide by, and the row shows N/A where a
        // percentage would stand.
        EXPECT_EQ(line.mid(64).toStdString(), "0       0     N/A");
    }
    EXPECT_EQ(counted, 4 + 5 + 4) << "chapter, process-step, category and aggregate rows";
    EXPECT_EQ(s.giNumCorrect, 0);
    EXPECT_EQ(UBound(s.gsWeakCategories), 0);
    // Five steps and the one extra entry.
    EXPECT_EQ(s.giProcessTotal, IntArray(6, 0));
}

// Tells apart rows that were not read, an optional without a value, from a statement that returned
// none, an empty vector. For topics both leave a single entry. For process steps they differ: not
// read gives 7 entries, one for each of the six questions plus entry 0, while an empty result
// gives 1. For categories both leave the old counts untouched.
TEST(ReportScoring, StatementsWithoutRows)
{
    const IntArray before = { 4, 5, 6 };
    struct Case {
        const char* what;
        ReportRows rows;
        int topicEntries;
        int processEntries; // all zero
        bool needsKept;
    };
    const ReportRows all = fixtureRows();
    ReportRows noTopics = all;
    noTopics.chapters.reset();
    ReportRows emptyTopics = all;
    emptyTopics.chapters->clear();
    ReportRows noProcess = all;
    noProcess.processes.reset();
    ReportRows emptyProcess = all;
    emptyProcess.processes->clear();
    ReportRows noNeeds = all;
    noNeeds.needs.reset();
    ReportRows emptyNeeds = all;
    emptyNeeds.needs->clear();
    const Case cases[] = {
        { "topics not read", noTopics, 1, 6, false },
        { "no topic rows", emptyTopics, 1, 6, false },
        { "process steps not read: kept at one entry per question", noProcess, 7, 7, false },
        { "no process step rows", emptyProcess, 7, 1, false },
        { "categories not read", noNeeds, 7, 6, true },
        { "no category rows", emptyNeeds, 7, 6, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestState s;
        fillSixQuestions(s);
        // Values that scoring these six questions would not produce, so finding them again
        // afterwards proves that the arrays were not written.
        s.giNeedsTotal = before;
        s.giNeedsCorrect = before;
        const QStringList lines = reportLines(ScoreResults(s, c.rows));
        // A section keeps its title even when it has no rows.
        for (const char* title :
            { "Nursing Topics", "Nursing Process Steps", "Client Needs Categories" })
            EXPECT_TRUE(lines.contains(title)) << title;
        // The number of correct answers comes from the answers alone and stays 3 whichever rows
        // are missing.
        EXPECT_EQ(s.giNumCorrect, 3);
        EXPECT_EQ(static_cast<int>(s.giTopicTotal.size()), c.topicEntries);
        EXPECT_EQ(static_cast<int>(s.giTopicCorrect.size()), c.topicEntries);
        if (!c.rows.chapters || c.rows.chapters->empty()) {
            EXPECT_EQ(UBound(s.gsWeakCategories), 0);
            EXPECT_TRUE(sectionOf(lines, "Nursing Topics").isEmpty());
        }
        if (!c.rows.processes || c.rows.processes->empty()) {
            EXPECT_EQ(s.giProcessTotal, IntArray(static_cast<std::size_t>(c.processEntries), 0));
            EXPECT_EQ(s.giProcessCorrect, IntArray(static_cast<std::size_t>(c.processEntries), 0));
            EXPECT_TRUE(sectionOf(lines, "Nursing Process Steps").isEmpty());
        }
        if (c.needsKept) {
            EXPECT_EQ(s.giNeedsTotal, before);
            EXPECT_EQ(s.giNeedsCorrect, before);
            // Without category rows the report ends on the section title, with no line break or
            // empty line after it.
            EXPECT_EQ(lines.last(), "Client Needs Categories");
        }
    }
}

/*
 * Turns the answers of a finished test and the rows of three category statements into counters and
 * report text. ScoreResults resets the shared results, reduces the test to a list of questions,
 * and has three section scorers match that list against their rows. They append to the same text,
 * so their order is the order of the sections. The topics pass also gathers the weak groups, and
 * the client-needs pass a dump of matched questions.
 */
#include "app/review/ReportScoring.h"

#include "app/core/AnswerRules.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"

#include <algorithm>
#include <cmath>

namespace velmora {

namespace {

const QString kLineBreak = QStringLiteral("\r\n");
// Columns where the question count, the correct count and the percentage begin (1-based).
constexpr int kCountColumn = 65;
// Q starts at column 65, so C starts at 65 + 8 = 73 and P at 73 + 6 = 79. ResultsHeaderLine has
// its own numbers and must be changed along with these.
constexpr int kQuestionsWidth = 8;
constexpr int kCorrectWidth = 6;
// A topic group scored below this percentage is weak.
constexpr double kWeakBelow = 85.0;

// An aggregating parent shows one summed row, at whichever of these categories it lists. A parent
// named inside kCarryOnParents keeps the running sums going.
const QString kAggregatedCategories[]
    = { QStringLiteral("Prevention and early detection of disease"),
          QStringLiteral("Psychosocial adaptation") };
const QString kCarryOnParents
    = QStringLiteral("Prevention and early detection of disease,Psychosocial adaptation");

bool isAggregatingParent(const QString& parent)
{
    return parent == QLatin1String("Health Promotion and Maintenance")
        || parent == QLatin1String("Psychosocial Integrity");
}

bool isAggregatedCategory(const QString& trimmedNeeds)
{
    return std::find(
               std::begin(kAggregatedCategories), std::end(kAggregatedCategories), trimmedNeeds)
        != std::end(kAggregatedCategories);
}

// One question of the test with what the sections match it by.
struct Question {
    QString key;
    bool correct = false;
    QString process; // lower-cased and trimmed
    QString needs; // as recorded
};

QString entry(const std::vector<QString>& array, int i)
{
    return i < static_cast<int>(array.size()) ? array[static_cast<std::size_t>(i)] : QString();
}

std::vector<Question> questionsOf(const TestState& s)
{
    std::vector<Question> questions;
    // Questions are numbered from 1, so index 0 of the state's arrays is skipped. An array shorter
    // than giNumQuestions yields empty strings through entry instead of a read past its end.
    for (int i = 1; i <= s.giNumQuestions; ++i)
        questions.push_back({ entry(s.gsQuestionKeys, i),
            IsAnswerCorrect(entry(s.gsUserAnswers, i), entry(s.gsCorrectAnswers, i)),
            TrimBlanks(entry(s.gsQuestionProcess, i)).toLower(), entry(s.gsQuestionNeeds, i) });
    return questions;
}

// Appends blanks until line is column characters long; a longer line gets none.
void padTo(QString& line, int column)
{
    if (line.size() < column)
        line += QString(column - line.size(), QLatin1Char(' '));
}

// A row of the report: a line break, the label padded to the count column, then Q, C and P.
QString countedRow(const QString& label, int questions, int correct)
{
    QString line = label;
    padTo(line, kCountColumn - 1);
    QString q = QString::number(questions);
    padTo(q, kQuestionsWidth);
    QString c = QString::number(correct);
    padTo(c, kCorrectWidth);
    const QString p = questions == 0 ? QStringLiteral("N/A")
                                     : QString::number(ScorePercent(correct, questions));
    return kLineBreak + line + q + c + p;
}

bool isWeak(int correct, int questions)
{
    // The same 0.5 as in ScorePercent keeps the verdict in line with the percentage shown: 11 of
    // 13 gives 84.6 + 0.5 = 85.1 and is not weak, 16 of 19 gives 84.2 + 0.5 = 84.7 and is.
    return questions >= 1 && static_cast<double>(correct) / questions * 100.0 + 0.5 < kWeakBelow;
}

void scoreTopics(TestState& s, const std::vector<Question>& questions,
    const std::optional<std::vector<ChapterRow>>& rows, QString& out)
{
    const int count = rows ? static_cast<int>(rows->size()) : 0;
    ReDim(s.giTopicTotal, count);
    ReDim(s.giTopicCorrect, count);
    if (!rows)
        return;

    QString groupTitle;
    int groupCorrect = 0;
    int groupQuestions = 0;
    // A group can be judged only once its chapters have been summed, so this runs at the next
    // heading and once more after the last row. Chapters ahead of the first heading have no group
    // title and are not judged.
    const auto judgeGroup = [&] {
        if (!groupTitle.isEmpty() && isWeak(groupCorrect, groupQuestions))
            s.gsWeakCategories.push_back(groupTitle);
    };
    for (int r = 0; r < count; ++r) {
        const ChapterRow& row = (*rows)[static_cast<std::size_t>(r)];
        for (const Question& q : questions) {
            // chapnum is compared whole with the key's first three characters: a key "012045"
            // counts under "012", not under "12".
            if (q.key.left(3) != row.chapnum)
                continue;
            ++s.giTopicTotal[r];
            s.giTopicCorrect[r] += q.correct;
        }
        if (!row.chapnum.contains(QLatin1Char('.'))) {
            out += countedRow("   " + row.chaptitle, s.giTopicTotal[r], s.giTopicCorrect[r]);
            groupCorrect += s.giTopicCorrect[r];
            groupQuestions += s.giTopicTotal[r];
            continue;
        }
        judgeGroup();
        out += kLineBreak + row.chaptitle;
        groupTitle = row.chaptitle;
        groupCorrect = 0;
        groupQuestions = 0;
    }
    judgeGroup();
}

void scoreProcess(TestState& s, const std::vector<Question>& questions,
    const std::optional<std::vector<QString>>& rows, QString& out)
{
    if (!rows)
        return;
    const int count = static_cast<int>(rows->size());
    ReDim(s.giProcessTotal, count);
    ReDim(s.giProcessCorrect, count);
    for (int r = 0; r < count; ++r) {
        const QString& process = (*rows)[static_cast<std::size_t>(r)];
        const QString step = TrimBlanks(process).toLower();
        for (const Question& q : questions) {
            if (q.process != step)
                continue;
            ++s.giProcessTotal[r];
            s.giProcessCorrect[r] += q.correct;
        }
        out += countedRow(process, s.giProcessTotal[r], s.giProcessCorrect[r]);
    }
}

// The rows in walking order: within each run of one parent, its aggregated category moves behind
// the others, which keep their order. In the order the statement is meant to give nothing moves.
std::vector<NeedsRow> walkingOrder(const std::vector<NeedsRow>& rows)
{
    std::vector<NeedsRow> ordered(rows);
    auto run = ordered.begin();
    while (run != ordered.end()) {
        // The search starts at run itself, which shares its own parent, so end lies past run and
        // the loop advances. A parent that returns later forms a run of its own.
        const auto end = std::find_if(run, ordered.end(),
            [&](const NeedsRow& row) { return row.needsParent != run->needsParent; });
        std::stable_partition(run, end,
            [](const NeedsRow& row) { return !isAggregatedCategory(TrimBlanks(row.needs)); });
        run = end;
    }
    return ordered;
}

void scoreNeeds(TestState& s, const std::vector<Question>& questions,
    const std::optional<std::vector<NeedsRow>>& statementRows, ScoredReport& report)
{
    if (!statementRows || statementRows->empty())
        return;
    // From here on r is a position in the walking order, so the client-needs counters follow that
    // order and not the statement's.
    const std::vector<NeedsRow> rows = walkingOrder(*statementRows);
    const int count = static_cast<int>(rows.size());
    ReDim(s.giNeedsTotal, count);
    ReDim(s.giNeedsCorrect, count);

    QString parent;
    int aggregateQuestions = -1; // below 0: no parent is being summed
    int aggregateCorrect = 0;
    for (int r = 0; r < count; ++r) {
        const NeedsRow& row = rows[static_cast<std::size_t>(r)];
        if (row.needsParent != parent) {
            report.sections += kLineBreak + row.needsParent;
            parent = row.needsParent;
            if (isAggregatingParent(parent)) {
                aggregateQuestions = 0;
                aggregateCorrect = 0;
            } else if (!kCarryOnParents.contains(parent)) {
                aggregateQuestions = -1;
            }
        }
        const bool aggregating = aggregateQuestions >= 0;
        const QString needs = TrimBlanks(row.needs);
        for (const Question& q : questions) {
            if (TrimBlanks(q.needs) != needs)
                continue;
            // The key takes exactly six characters here: a shorter one is padded and a longer one
            // is cut.
            report.needsDump
                += q.key.leftJustified(6, QLatin1Char(' '), true) + " -- " + q.needs + kLineBreak;
            ++s.giNeedsTotal[r];
            s.giNeedsCorrect[r] += q.correct;
            if (aggregating) {
                ++aggregateQuestions;
                aggregateCorrect += q.correct;
            }
        }
        // Under an aggregating parent only the aggregated category prints a row. With 4 questions
        // (3 right) in a first category and 6 (3 right) in the aggregated one, it shows 10, 6 and
        // 60; the counters still hold each category's own figures.
        if (!aggregating)
            report.sections += countedRow("  " + row.needs, s.giNeedsTotal[r], s.giNeedsCorrect[r]);
        else if (isAggregatedCategory(needs))
            report.sections += countedRow("   . . .", aggregateQuestions, aggregateCorrect);
    }
}

} // namespace

int ScorePercent(int correct, int questions)
{
    if (questions < 1)
        return 0;
    // Adding 0.5 before floor rounds halves up: 2 of 3 gives 66.67 + 0.5 = 67.17, hence 67.
    return static_cast<int>(std::floor(static_cast<double>(correct) / questions * 100.0 + 0.5));
}

QString ResultsHeaderLine()
{
    // "Questions" fills columns 59 to 67 and "Correct" 69 to 75, while "%" stands at 79, right
    // where the percentages begin. emphasiseHeadings takes the first "%" in the text as the end of
    // this line.
    QString line(7, QLatin1Char(' '));
    padTo(line, 58);
    line += QStringLiteral("Questions");
    padTo(line, 68);
    line += QStringLiteral("Correct");
    padTo(line, 78);
    return line + QStringLiteral("%") + kLineBreak;
}

ScoredReport ScoreResults(TestState& s, const ReportRows& rows)
{
    s.giNumCorrect = 0;
    // This must precede scoreTopics, which appends with push_back: index 0 stays as a filler and
    // the first weak group lands at 1, where ShowCustomStudyAids begins reading.
    ReDim(s.gsWeakCategories, 0);
    ReDim(s.giProcessTotal, s.giNumQuestions);
    ReDim(s.giProcessCorrect, s.giNumQuestions);

    const std::vector<Question> questions = questionsOf(s);
    s.giNumCorrect = static_cast<int>(std::count_if(
        questions.begin(), questions.end(), [](const Question& q) { return q.correct; }));

    ScoredReport report;
    // The three section titles must match kSectionTitles in ResultsReport.cpp letter for letter,
    // as emphasiseHeadings finds them by searching the text.
    report.sections = kLineBreak + QStringLiteral("Nursing Topics");
    scoreTopics(s, questions, rows.chapters, report.sections);
    report.sections
        += kLineBreak + kLineBreak + kLineBreak + QStringLiteral("Nursing Process Steps");
    scoreProcess(s, questions, rows.processes, report.sections);
    report.sections
        += kLineBreak + kLineBreak + kLineBreak + QStringLiteral("Client Needs Categories");
    scoreNeeds(s, questions, rows.needs, report);
    return report;
}

} // namespace velmora

#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace velmora {

struct TestState;

// One row of the topics view: a chapter, or a group heading when its number holds a ".".
struct ChapterRow {
    QString chapnum;
    QString chaptitle;
};

// One row of the client-needs statement: a category and the parent it is listed under.
struct NeedsRow {
    QString needsParent;
    QString needs;
};

// The rows of the report's three statements in the order the databases returned them; a
// statement that could not be read is left empty (std::nullopt).
struct ReportRows {
    std::optional<std::vector<ChapterRow>> chapters;
    std::optional<std::vector<QString>> processes;
    std::optional<std::vector<NeedsRow>> needs;
};

// What scoring writes besides the test state.
struct ScoredReport {
    // Everything after the column heading line: the three sections, each line introduced by CR LF,
    // no line break at the end.
    QString sections;
    // Per question counted under a client-needs row: its key, " -- ", its category and CR LF.
    QString needsDump;
};

// A percentage as the student sees it: the integer part of correct / questions x 100 + 0.5 (so
// 12.5 goes up to 13); 0 without questions.
int ScorePercent(int correct, int questions);

// The column heading line, ending in CR LF: "Questions", "Correct" and "%" above the columns of
// the rows (Q from column 65, C from 73, P from 79).
QString ResultsHeaderLine();

// Scores the finished test of state against the rows: sets giNumCorrect, gsWeakCategories (the
// topic groups below 85 percent, once per heading row, in row order) and the report counters (per
// 0-based row of each statement), and lays out the sections.
//   - A statement that was not read keeps its section title alone; so does one without rows.
//     Topic counters then hold index 0 only; process counters stay 0..giNumQuestions and zero;
//     client-needs counters keep what they held.
//   - The client-needs rows of one parent are walked with its aggregated category ("Prevention
//     and early detection of disease", "Psychosocial adaptation") last, so that the aggregate row
//     covers the whole parent whatever order the statement gave.
ScoredReport ScoreResults(TestState& state, const ReportRows& rows);

} // namespace velmora

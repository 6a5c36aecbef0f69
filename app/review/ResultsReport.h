#pragma once

namespace platform::forms {
class RichTextView;
}

// The results report of a finished test, written into the results form's view (txtResults, set
// in a fixed-pitch font): the column heading line and the sections of ReportScoring.h, with the
// headings in bold. Building it also scores the test into the test state.
namespace velmora {

// Replaces the view's text with the column heading line. A failure is shown under the
// application title and the caller goes on with whatever the view holds.
void WriteResultsHeader(platform::forms::RichTextView& view);

// Scores the test and writes the report: shows the please-wait form and the hourglass meanwhile
// (both gone again on every way out), reads the three category statements (a statement that
// fails has shown its "Querying database" box and leaves its section without rows), writes the
// sections after the heading line in one piece, and in debug mode writes "needs.txt" in the
// program folder.
void BuildResultsReport(platform::forms::RichTextView& view);

} // namespace velmora

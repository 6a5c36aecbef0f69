#pragma once

namespace platform::forms {
class TextBuffer;
}

// The study-aid lists, built as tagged text in the study-aids form's hidden buffer: sections of a
// heading "<b>" + title + "</b>" followed by their entries, each CR LF CR LF + entry. The category
// sections follow one another directly; the two general sections ("Client Needs" from key "N001",
// "The Nursing Process" from "P001") get CR LF CR LF before their heading. A heading is written
// before its entries are queried, so a key without rows leaves a bare heading. A statement that
// cannot be opened has shown its "Querying database" box and its sections are left out.
//
// Both show the please-wait form and the hourglass while they query, and take both away again on
// every way out; any other failure is shown under the application title and ends the list there.
namespace velmora {

// Empties the list, then every category section of the bank and both general sections.
void ShowAllStudyAids(platform::forms::TextBuffer& list);

// Appends the category sections of the weak topic groups (gsWeakCategories from index 1), then both
// general sections when the overall score of the last test is at most 85 percent.
void ShowCustomStudyAids(platform::forms::TextBuffer& list);

} // namespace velmora

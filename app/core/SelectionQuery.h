#pragma once

#include <QString>

// The query that selects the questions matching the test state's content selection.
namespace velmora {

struct TestState;

// Content types of a selection.
enum ContentType { kTopics = 0, kProcess = 1, kNeeds = 2, kAllQuestions = 3 };

// "select key,CorrectText ..." for the content type: chapters, process steps or client-needs
// categories of the selection (one "OR" condition per selected code, blank group codes left
// out), only alternate items when the state asks for them; every question for type 3. The codes
// come from the program's own pickers, never from typed text.
QString SelectionQuery(int contentType, const TestState& state);

} // namespace velmora

#pragma once

#include <QString>
#include <vector>

// The state that every form shares: the chosen mode, the built test, the content selection that
// leads to it and the flags that steer the forms. There is exactly one per running program.
//
// Arrays keep the runtime's 0-based layout with index 0 unused: a per-test array holds indexes
// 0..giNumQuestions, a selection array 0..number of selected items. "Empty" is a single index 0.
namespace velmora {

using TextArray = std::vector<QString>;
using IntArray = std::vector<int>;

// The highest index of an array laid out as above (0 when it holds only index 0 or nothing).
template <typename T> int UBound(const std::vector<T>& array)
{
    return array.empty() ? 0 : static_cast<int>(array.size()) - 1;
}

// Dimensions an array to indexes 0..upper, dropping its contents.
template <typename T> void ReDim(std::vector<T>& array, int upper)
{
    array.assign(static_cast<std::size_t>(upper < 0 ? 0 : upper) + 1, T {});
}

// Test modes, the index of the main menu's option that chose them.
enum TestMode { kPretest = 0, kReview = 1, kTest = 2, kBookmark = 3, kGlossary = 4 };

struct TestState {
    // Mode and test.
    int giTestMode = 0;
    int giContentCategory = 0;
    bool gbAlternateOnly = false;
    int giTestContentType = 0;
    int giNumAvailable = 0;
    int giNumQuestions = 0;
    int giCurQuestion = 0;
    TextArray gsQuestionKeys;
    TextArray gsUserAnswers;
    TextArray gsCorrectAnswers;
    TextArray gsQuestionProcess;
    TextArray gsQuestionNeeds;
    long glBookmarkTestID = 0;
    QString gsBookmarkPassword;
    int giNumAnswerBoxes = 0;
    QString gsAltAnswerChar;
    bool gbReviewAnswers = false;
    bool gbReviewIncorrect = false;
    bool gbRetryDone = false;
    int giNumCorrect = 0;
    TextArray gsWeakCategories;
    bool gbShowAllStudyAids = false;
    QString gsFormParam;
    // The builder's marks of the last build in debug mode ("o" classic, "N" alternate per
    // position), kept until the question form shows them in its label.
    QString gsDebugMarks;

    // Selection.
    IntArray giSelTopics;
    TextArray gsSelTopicCodes;
    IntArray giSelProcess;
    TextArray gsSelProcessCodes;
    IntArray giSelNeeds;
    TextArray gsSelNeedsCodes;

    // Flags for the forms.
    bool gbDebug = false;
    bool gbExiting = false;
    bool gbSkipHighlight = false;
    bool gbHandCursor = false;

    // Report counters of the results report.
    IntArray giTopicTotal;
    IntArray giTopicCorrect;
    IntArray giProcessTotal;
    IntArray giProcessCorrect;
    IntArray giNeedsTotal;
    IntArray giNeedsCorrect;
};

// The program's one test state.
TestState& testState();

// Dimensions the six selection arrays to nothing selected.
void ClearSelections(TestState& state);

// Returns the state to its empty form when the user goes back to the main menu. Keeps the debug,
// exit, skip-highlight, hand-cursor and alternate-only flags, the form parameter, the shown
// alternate item's answer key and answer count, the builder's pool and the databases.
void ResetSession();
void ResetSession(TestState& state);

// True for an answer that stands for an unanswered question ("" or a single blank).
bool IsUnanswered(const QString& answer);

} // namespace velmora

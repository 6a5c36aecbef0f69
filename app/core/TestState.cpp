/*
 * Holds the one shared test state and empties it. testState hands out a reference to a static
 * object, so a change made through it is seen by its other callers. The resets use ReDim to 0
 * rather than clear, which keeps index 0 present and makes UBound report 0.
 */
#include "app/core/TestState.h"

namespace velmora {

TestState& testState()
{
    static TestState state;
    return state;
}

void ClearSelections(TestState& s)
{
    // Index and code arrays are emptied together, because the query builder walks them in step.
    ReDim(s.giSelTopics, 0);
    ReDim(s.gsSelTopicCodes, 0);
    ReDim(s.giSelProcess, 0);
    ReDim(s.gsSelProcessCodes, 0);
    ReDim(s.giSelNeeds, 0);
    ReDim(s.gsSelNeedsCodes, 0);
}

void ResetSession()
{
    ResetSession(testState());
}

void ResetSession(TestState& s)
{
    s.giTestMode = 0;
    s.giContentCategory = 0;
    s.giNumQuestions = 0;
    s.giCurQuestion = 0;
    s.giNumCorrect = 0;
    s.giNumAvailable = 0;
    s.giTestContentType = 0;
    s.glBookmarkTestID = 0;

    s.gsBookmarkPassword.clear();
    s.gsDebugMarks.clear();

    s.gbShowAllStudyAids = false;
    s.gbReviewIncorrect = false;
    s.gbReviewAnswers = false;
    s.gbRetryDone = false;

    ReDim(s.gsQuestionKeys, 0);
    ReDim(s.gsUserAnswers, 0);
    ReDim(s.gsCorrectAnswers, 0);
    ClearSelections(s);
    ReDim(s.gsQuestionProcess, 0);
    ReDim(s.gsQuestionNeeds, 0);
    ReDim(s.giTopicTotal, 0);
    ReDim(s.giTopicCorrect, 0);
    ReDim(s.giProcessTotal, 0);
    ReDim(s.giProcessCorrect, 0);
    ReDim(s.giNeedsTotal, 0);
    ReDim(s.giNeedsCorrect, 0);
    ReDim(s.gsWeakCategories, 0);
}

bool IsUnanswered(const QString& answer)
{
    // Two blanks count as an answer.
    return answer.isEmpty() || answer == QStringLiteral(" ");
}

} // namespace velmora

#pragma once

#include "app/core/TestState.h"

#include <QString>

// The question form's view of the test state: the key and the stored answer of the question shown.
// An index the arrays do not have reads as the empty text and takes no answer.
namespace velmora {

inline QString entryAt(const TextArray& array, int index)
{
    return index >= 0 && index < static_cast<int>(array.size())
        ? array[static_cast<std::size_t>(index)]
        : QString();
}

inline QString CurrentKey()
{
    const TestState& s = testState();
    return entryAt(s.gsQuestionKeys, s.giCurQuestion);
}

inline QString CurrentAnswer()
{
    const TestState& s = testState();
    return entryAt(s.gsUserAnswers, s.giCurQuestion);
}

inline void StoreCurrentAnswer(const QString& answer)
{
    TestState& s = testState();
    if (s.giCurQuestion >= 0 && s.giCurQuestion < static_cast<int>(s.gsUserAnswers.size()))
        s.gsUserAnswers[static_cast<std::size_t>(s.giCurQuestion)] = answer;
}

} // namespace velmora

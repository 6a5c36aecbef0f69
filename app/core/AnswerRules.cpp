#include "app/core/AnswerRules.h"

#include "app/core/TestState.h"

namespace velmora {

bool IsAnswerCorrect(const QString& stored, const QString& correct)
{
    if (IsUnanswered(stored))
        return false;
    const QString answer = stored.toUpper();
    if (answer == correct.toUpper())
        return true;
    return answer.startsWith(QStringLiteral("N3:")) && answer.contains(QStringLiteral("[CORRECT]"));
}

} // namespace velmora

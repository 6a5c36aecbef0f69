#include "app/core/AnswerRules.h"

#include "app/core/TestState.h"

namespace velmora {

namespace {

// A check-box answer's blanks between its box names mean nothing: "N1: 1, 3" is "N1:1,3".
QString comparable(const QString& answer)
{
    QString upper = answer.toUpper();
    if (upper.startsWith(QStringLiteral("N1:")))
        upper.remove(u' ');
    return upper;
}

} // namespace

bool IsAnswerCorrect(const QString& stored, const QString& correct)
{
    if (IsUnanswered(stored))
        return false;
    const QString answer = stored.toUpper();
    if (comparable(stored) == comparable(correct))
        return true;
    return answer.startsWith(QStringLiteral("N3:")) && answer.contains(QStringLiteral("[CORRECT]"));
}

} // namespace velmora

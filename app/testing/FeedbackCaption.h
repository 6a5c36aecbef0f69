#pragma once

#include <QString>

namespace velmora {

// The feedback line under a question: leadBlanks blanks, then
// "Correct Answer: 4          Your Answer: 2".
inline QString FeedbackCaption(int leadBlanks, const QString& correct, const QString& given)
{
    return QString(leadBlanks, u' ') + QStringLiteral("Correct Answer: ") + correct
        + QString(10, u' ') + QStringLiteral("Your Answer: ") + given;
}

} // namespace velmora

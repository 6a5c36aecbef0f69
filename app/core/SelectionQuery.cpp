/*
 * Builds the SQL text that picks question keys and their CorrectText. SelectionQuery chooses a
 * base query by content type, appends an OR list that codeConditions makes from the selected
 * codes, and closes the brackets the base query left open. The process and needs types first join
 * their view to v1questions through joinedQuery, since their codes are compared with expr1.
 */
#include "app/core/SelectionQuery.h"

#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"

namespace velmora {

namespace {

// One condition per selected code: before + code + after, where after ends in " OR ".
QString codeConditions(
    const IntArray& selected, const TextArray& codes, const QString& before, const QString& after)
{
    QString text;
    const int count = UBound(selected);
    // selected sets how many codes count, and the second bound stops the walk where codes is
    // shorter.
    for (int i = 1; i <= count && i < static_cast<int>(codes.size()); ++i) {
        if (TrimBlanks(codes[i]).isEmpty())
            continue;
        text += before + codes[i] + after;
    }
    return text;
}

QString joinedQuery(const QString& view, bool alternateOnly)
{
    const QString head
        = QStringLiteral("select %1.key,v1questions.CorrectText from %1,v1questions").arg(view);
    // Both variants leave two brackets open, so the same closing "))" fits either one.
    return head
        + (alternateOnly
                ? QStringLiteral(" WHERE (IsNull(CorrectText) AND %1.key = v1questions.key AND (")
                : QStringLiteral(" WHERE (%1.key = v1questions.key AND ("))
              .arg(view);
}

} // namespace

QString SelectionQuery(int contentType, const TestState& s)
{
    QString sql;
    switch (contentType) {
    case kTopics:
        sql = QStringLiteral("select key,CorrectText from v1questions")
            + (s.gbAlternateOnly ? QStringLiteral(" WHERE (IsNull(CorrectText) AND (")
                                 : QStringLiteral(" WHERE (("));
        // Topic codes match as key prefixes: code 05 gives key like '05*', which finds the keys
        // that start with 05.
        sql += codeConditions(s.giSelTopics, s.gsSelTopicCodes, QStringLiteral("key like '"),
            QStringLiteral("*' OR "));
        break;
    case kProcess:
        sql = joinedQuery(QStringLiteral("v1process"), s.gbAlternateOnly)
            + codeConditions(s.giSelProcess, s.gsSelProcessCodes, QStringLiteral("expr1 = '"),
                QStringLiteral("' OR "));
        break;
    case kNeeds:
        sql = joinedQuery(QStringLiteral("v1needs"), s.gbAlternateOnly)
            + codeConditions(s.giSelNeeds, s.gsSelNeedsCodes, QStringLiteral("expr1 = '"),
                QStringLiteral("' OR "));
        break;
    default:
        return QStringLiteral("select key,CorrectText from v1questions");
    }
    // Cutting "OR " off the last condition leaves one blank before the closing brackets.
    sql.chop(3);
    return sql + QStringLiteral("))");
}

} // namespace velmora

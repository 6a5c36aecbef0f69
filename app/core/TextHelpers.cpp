/*
 * Splits, counts, extracts, replaces and pads text with plain index searches. GetField and
 * CountFields share one scheme: they see to it that a delimiter closes the text, then cut fields
 * off the front of a working copy, so the last field needs no special case. The blank tests and
 * the trimming rest on two helpers that strip spaces from one end.
 */
#include "app/core/TextHelpers.h"

namespace velmora {

namespace {

const QChar kBlank(u' ');

QString withoutLeadingBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == kBlank)
        ++i;
    return text.mid(i);
}

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == kBlank)
        --end;
    return text.left(end);
}

} // namespace

QString TrimBlanks(const QString& text)
{
    return withoutLeadingBlanks(withoutTrailingBlanks(text));
}

QString GetField(int n, const QString& text, const QString& delimiter)
{
    if (IsBlank(text) || n < 1)
        return {};
    const bool blankDelimiter = delimiter == QStringLiteral(" ");
    // The added delimiter ends the last field: for field 2 of "12,8" the copy is "12,8,", then
    // "8,", which gives "8".
    QString work = text + delimiter;
    QString result;
    for (int i = 0; i < n; ++i) {
        // Cleared on each pass so that asking past the last field returns "" and not the field
        // before it.
        result.clear();
        const qsizetype pos = work.indexOf(delimiter);
        if (pos < 0)
            break;
        result = work.left(pos);
        if (pos + 1 >= work.size()) {
            work.clear();
            continue;
        }
        work = blankDelimiter ? withoutLeadingBlanks(work.mid(pos + 1))
                              : work.mid(pos + delimiter.size());
    }
    return result;
}

int CountFields(const QString& text, const QString& delimiter)
{
    constexpr int kMaxFields = 1000;
    // An empty text becomes a lone delimiter below and so counts as one field.
    QString work = TrimBlanks(text);
    // Only a one-character delimiter can equal the last character, so a longer one is always
    // appended.
    if (work.isEmpty() || QString(work.back()) != delimiter)
        work += delimiter;
    int count = 0;
    while (count < kMaxFields) {
        const qsizetype pos = work.indexOf(delimiter);
        if (pos < 0)
            break;
        ++count;
        work = pos + 1 < work.size() ? withoutLeadingBlanks(work.mid(pos + 1)) : QString();
    }
    return count;
}

QString ExtractBetween(int n, const QString& text, const QString& markers)
{
    if (text.isEmpty() || markers.isEmpty() || n < 1)
        return {};
    const QChar open = markers.front();
    const QChar close = markers.back();
    qsizetype searchFrom = 0;
    qsizetype opening = -1;
    for (int count = 1; count <= n; ++count) {
        opening = text.indexOf(open, searchFrom);
        if (opening < 0)
            return {};
        qsizetype last = opening;
        // Equal marks pair up: skip the closing mark of every pair before the n-th.
        if (open == close && count < n) {
            // For n = 2 in "*a* *b*" with the mark *, the first pair ends at index 2 and the
            // search goes on from 3; without the skip, that closing mark would be taken as the
            // second opening.
            last = text.indexOf(close, opening + 1);
            if (last < 0)
                return {};
        }
        searchFrom = last + 1;
    }
    const qsizetype closing = text.indexOf(close, searchFrom);
    if (closing < 0)
        return {};
    return text.mid(opening + 1, closing - opening - 1);
}

QString ReplaceAll(const QString& text, const QString& find, const QString& replacement)
{
    if (find.isEmpty())
        return text;
    QString work = text;
    qsizetype from = 0;
    for (;;) {
        const qsizetype pos = work.indexOf(find, from);
        if (pos < 0)
            return work;
        work.replace(pos, find.size(), replacement);
        // Going on behind the replacement keeps the loop finite when the replacement contains
        // find, as when "a" becomes "aa".
        from = pos + replacement.size();
    }
}

bool IsBlank(const QString& value)
{
    return withoutTrailingBlanks(value).isEmpty();
}

bool IsBlank(const QVariant& value)
{
    if (value.isNull() || !value.isValid())
        return true;
    return IsBlank(value.toString());
}

QString PadLeft(const QString& text, const QString& fill, int width)
{
    if (fill.isEmpty())
        return text;
    QString result = text;
    // A longer fill can overshoot the width: "7" filled with "ab" to width 4 becomes "abab7".
    while (result.size() < width)
        result.prepend(fill);
    return result;
}

} // namespace velmora

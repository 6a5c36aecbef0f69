#pragma once

#include <QString>
#include <QVariant>

// The small text operations on which the program builds its string handling: delimited lists
// (answer keys, code and quota lists, texts split at line ends), marked-up texts and padding.
// Positions are characters; searches are exact and case-sensitive; a blank is the space only.
namespace velmora {

// The n-th (1-based) field of text split at delimiter, or "". Consecutive delimiters give empty
// fields, except that a run of blanks is one separator when the delimiter is a single blank.
QString GetField(int n, const QString& text, const QString& delimiter);

// The number of fields of text split at delimiter (at most 1000). Blanks after a delimiter are
// skipped; a trailing delimiter adds no field; an empty or all-blank text is one field.
int CountFields(const QString& text, const QString& delimiter);

// The text between the n-th opening mark (first character of markers) and the next closing mark
// (last character), or "". With two equal marks the marks are taken in pairs.
QString ExtractBetween(int n, const QString& text, const QString& markers);

// Every occurrence of find replaced, scanning on after each replacement. An empty find changes
// nothing.
QString ReplaceAll(const QString& text, const QString& find, const QString& replacement);

// True for Null and for a text that is empty once its trailing blanks are removed.
bool IsBlank(const QVariant& value);
bool IsBlank(const QString& value);

// fill put in front of text until it is at least width characters long. An empty fill changes
// nothing.
QString PadLeft(const QString& text, const QString& fill, int width);

// text without its leading or trailing blanks (tabs and line ends are kept).
QString TrimBlanks(const QString& text);

} // namespace velmora

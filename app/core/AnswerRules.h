#pragma once

#include <QString>

namespace velmora {

// The one rule by which a stored answer is judged against the question's correct answer, for the
// results report, the incorrect list and the rationale colour alike: the answers are equal
// ignoring letter case (and, for check-box answers "N1:...", the blanks between the box names
// that the key may hold), or the answer is a hot-spot answer ("N3:...") carrying the mark
// "[correct]" that a click inside the correct area leaves. Only a hot-spot answer may carry the
// mark: a fill-in answer is stored as typed, so "[correct]" typed into one must not count. An
// unanswered question ("" or a single blank) never counts, also while its correct answer has not
// been looked up yet.
bool IsAnswerCorrect(const QString& stored, const QString& correct);

} // namespace velmora

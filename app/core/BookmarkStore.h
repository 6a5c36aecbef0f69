#pragma once

#include <QString>

// Bookmarked tests in the user database: a test in progress saved under the user's password and
// restored into the test state, and the per-question look-ups of step and category names.
namespace velmora {

// Saves the test of the test state under password in one transaction: its BookmarkInfo row and
// one BookmarkQuestions row per question. Unanswered questions are stored, and then held in the
// test state, as "N". On failure (shown to the user) nothing is written and the state is as it
// was; returns false.
bool SaveBookmark(const QString& password);

// Removes the bookmark stored under password (compared as FindBookmark compares), its question
// rows first, in one transaction. No such bookmark deletes nothing and succeeds. On failure
// (shown to the user) nothing is deleted; returns false.
bool DeleteBookmark(const QString& password);

// Replaces the bookmark stored under password by the test of the test state, in one transaction:
// the old bookmark is deleted and the test saved. On failure (shown to the user) the old bookmark
// and the test state stay as they were; returns false.
bool ReplaceBookmark(const QString& password);

// Restores the bookmark glBookmarkTestID into the test state. Questions that are no longer in the
// question bank are dropped, with one message saying how many; the others keep their order and
// answers, and the test resumes at the saved question (at the next one left when that one is
// gone). The stored bookmark stays as it was. Fails, with a message and the state untouched, when
// the bookmark is missing or holds more questions than it says; when none of its questions is left
// it is deleted, with a message, and fails.
bool LoadBookmark();

// The name of the nursing-process step, and of the client-needs category, of the question at
// giCurQuestion into gsQuestionProcess / gsQuestionNeeds; unchanged when the bank has none.
void LookupProcess();
void LookupNeeds();

// True when at least one bookmark is stored.
bool BookmarksExist();

// The id of the first bookmark whose password equals password as the database compares text
// (without regard to case), or 0. The password is taken as typed.
long FindBookmark(const QString& password);

} // namespace velmora

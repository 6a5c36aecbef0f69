/*
 * Stores a test in progress as one BookmarkInfo row plus BookmarkQuestions rows that point to it
 * through BookTestID, and rebuilds the shared test state from them. Saving and deleting each run
 * in a transaction, and replacing wraps both in an outer one, so each notes the transaction level
 * it found and rolls back only to that. Loading first reads the saved questions into local
 * vectors, joined with the question bank, and rebuilds the state's lists only after its checks.
 * Those lists are used from element 1, while the local vectors start at 0.
 */
#include "app/core/BookmarkStore.h"

#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/TextHelpers.h"
#include "platform/base/Error.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Screen.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace velmora {

using platform::dao::Recordset;
using platform::dao::Value;
using namespace platform::forms;

namespace {

// toStdString encodes as UTF-8, so text written through here must be read back with fieldText,
// which decodes UTF-8.
Value text(const QString& value)
{
    return Value(value.toStdString());
}

QString fieldText(const Recordset& rs, const char* name)
{
    return QString::fromStdString(rs.Fields(name).text());
}

// Sets the screen's pointer to the hourglass for the life of the object.
class Hourglass {
public:
    Hourglass() { Screen.setMousePointer(vbHourglass); }
    // Runs on each way out of the scope, failures included. It sets the default pointer, not the
    // one that was in force before.
    ~Hourglass() { Screen.setMousePointer(vbDefault); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;
};

// A question of a saved bookmark, in test order, read before anything of the state changes.
struct SavedQuestion {
    QString key;
    QString answer;
    // Read by the same query as the answer, so restoring needs no separate look-up of the correct
    // answer.
    QString correct;
    // False when the join found no bank row for the key; LoadBookmark leaves such a question out
    // of the test.
    bool inBank = false;
};

// Runs a query for the key at giCurQuestion and puts the field of its first row at the same index
// of into. Both giCurQuestion and that key must be set beforehand. With no row the element keeps
// its value, and a failure is shown but does not stop the caller.
void lookUp(const QString& sql, const char* field, TextArray& into)
{
    TestState& s = testState();
    // Element 0 holds no question. With 10 questions a list has 11 elements, so 1 to 10 pass and 0
    // or 11 return; into is checked as well because it is sized separately from the keys.
    if (s.giCurQuestion < 1 || s.giCurQuestion >= static_cast<int>(s.gsQuestionKeys.size())
        || s.giCurQuestion >= static_cast<int>(into.size()))
        return;
    try {
        Recordset rs;
        if (!OpenQuestionRecordset(sql, rs, { text(s.gsQuestionKeys[s.giCurQuestion]) }))
            return;
        if (!rs.Eof())
            into[s.giCurQuestion] = fieldText(rs, field);
        rs.Close();
    } catch (const platform::base::Error& error) {
        ShowFailure(error, AppTitle());
    }
}

// Removes the bookmark id, its question rows first, in one transaction; false (the failure shown)
// when nothing could be deleted.
bool deleteBookmarkById(const Value& id)
{
    auto& db = gdbTest();
    // Noted before BeginTrans, so that a rollback here leaves open the transaction that
    // ReplaceBookmark may have started.
    const int outer = db.TransactionLevel();
    try {
        db.BeginTrans();
        ExecuteOnTestDb(
            QStringLiteral("DELETE FROM BookmarkQuestions WHERE BookTestID = ?"), { id });
        ExecuteOnTestDb(
            QStringLiteral("DELETE FROM BookmarkInfo WHERE BookmarkTestID = ?"), { id });
        db.CommitTrans();
        return true;
    } catch (const platform::base::Error& error) {
        RollbackTo(db, outer);
        ShowFailure(error, AppTitle());
        return false;
    }
}

// The questions of bookmark id in test order, each with whether the bank still holds it.
bool readSavedQuestions(long id, std::vector<SavedQuestion>& saved)
{
    Recordset rs;
    // The left join keeps a saved question that the bank lacks, with a null BankKey. An inner join
    // would lose it, and resumePosition could no longer match the saved position to the list.
    if (!OpenTestRecordset(
            QStringLiteral("SELECT BookmarkQuestions.BookmarkQuestion, "
                           "BookmarkQuestions.BookmarkUserAnswer, v1questions.Key AS BankKey, "
                           "v1questions.AnswerChar FROM BookmarkQuestions LEFT JOIN "
                           "pravo5281.v1questions ON v1questions.Key = "
                           "BookmarkQuestions.BookmarkQuestion WHERE BookmarkQuestions.BookTestID "
                           "= ? ORDER BY BookmarkQuestions.BookmarkQuestionID"),
            rs, { id }))
        return false;
    for (; !rs.Eof(); rs.MoveNext()) {
        // The null test is on BankKey and not on AnswerChar, so a question that is in the bank
        // without an answer still counts as present.
        saved.push_back({ fieldText(rs, "BookmarkQuestion"), fieldText(rs, "BookmarkUserAnswer"),
            fieldText(rs, "AnswerChar"), !rs.Fields("BankKey").isNull() });
    }
    rs.Close();
    return true;
}

// Where the test resumes once the questions gone from the bank are dropped: at the saved question,
// or, when that one is gone, at the next one left (the last one left when none follows).
int resumePosition(const std::vector<SavedQuestion>& saved, int position, int kept)
{
    // Counts the surviving questions ahead of the saved one. With five saved, 2 and 4 gone and
    // position 4, questions 1 and 3 count, so the test resumes at 3, which is the old question 5.
    int before = 0;
    for (int i = 1; i < position && i <= static_cast<int>(saved.size()); ++i) {
        if (saved[static_cast<std::size_t>(i) - 1].inBank)
            ++before;
    }
    // The upper bound matters when nothing follows: with 4 and 5 of five gone and position 5,
    // before is 3 and the result 4 is cut to 3. kept must be at least 1, which LoadBookmark
    // ensures by returning early at 0.
    return qBound(1, before + 1, kept);
}

QString droppedMessage(int dropped)
{
    if (dropped == 1)
        return QStringLiteral("1 question of this bookmarked test is no longer in the question "
                              "bank and has been dropped from the test.");
    return QStringLiteral("%1 questions of this bookmarked test are no longer in the question "
                          "bank and have been dropped from the test.")
        .arg(dropped);
}

} // namespace

bool SaveBookmark(const QString& password)
{
    TestState& s = testState();
    // A blank password is refused without a message, before anything is written.
    if (IsBlank(password))
        return false;
    Hourglass hourglass;

    // The marks go into a copy, so a failed insert leaves the state's answers alone. The resize
    // gives it the elements 0 to giNumQuestions even if the list was shorter; added elements are
    // empty and become "N" below.
    TextArray answers = s.gsUserAnswers;
    answers.resize(static_cast<std::size_t>(s.giNumQuestions) + 1);
    for (int i = 1; i <= s.giNumQuestions; ++i) {
        if (TrimBlanks(answers[i]).isEmpty())
            answers[i] = QStringLiteral("N");
    }

    auto& db = gdbTest();
    const int outer = db.TransactionLevel();
    try {
        db.BeginTrans();
        // Receives the id of the new BookmarkInfo row, which ties the question rows below to it.
        platform::dao::ExecuteResult inserted;
        ExecuteOnTestDb(
            QStringLiteral("INSERT INTO BookmarkInfo "
                           "(BookmarkNumQuestions,BookmarkCurQuestion,BookmarkPassword) "
                           "VALUES (?,?,?)"),
            { s.giNumQuestions, s.giCurQuestion, text(password) }, &inserted);
        for (int i = 1; i <= s.giNumQuestions; ++i) {
            // At most six characters of the key are stored, and readSavedQuestions joins the
            // bank's Key on this stored value.
            ExecuteOnTestDb(QStringLiteral("INSERT INTO BookmarkQuestions "
                                           "(BookmarkQuestion,BookmarkUserAnswer,BookTestID) "
                                           "VALUES (?,?,?)"),
                { text(s.gsQuestionKeys[i].left(6)), text(answers[i]), inserted.lastInsertId });
        }
        db.CommitTrans();
    } catch (const platform::base::Error& error) {
        // A caller's transaction around this one is the caller's to end.
        RollbackTo(db, outer);
        ShowFailure(error, AppTitle());
        return false;
    }
    // The state takes over the "N" marks only once the rows are committed.
    s.gsUserAnswers = answers;
    return true;
}

bool DeleteBookmark(const QString& password)
{
    Recordset rs;
    if (!OpenTestRecordset(
            QStringLiteral("SELECT BookmarkTestID FROM BookmarkInfo WHERE BookmarkPassword = ?"),
            rs, { text(password) }))
        return false;
    try {
        // Only the first matching row is used; another bookmark with the same password would stay.
        if (rs.Eof())
            return true;
        // The id is copied out because the recordset is closed before the delete touches its
        // table.
        const Value id = rs.Fields("BookmarkTestID").toInteger();
        rs.Close();
        return deleteBookmarkById(id);
    } catch (const platform::base::Error& error) {
        ShowFailure(error, AppTitle());
        return false;
    }
}

bool ReplaceBookmark(const QString& password)
{
    TestState& s = testState();
    // Saving marks the unanswered questions "N"; a replacement that fails leaves them as they were.
    const TextArray answers = s.gsUserAnswers;
    auto& db = gdbTest();
    const int outer = db.TransactionLevel();
    try {
        db.BeginTrans();
        // Both nest in this transaction, so a failing save brings the deleted bookmark back.
        if (DeleteBookmark(password) && SaveBookmark(password)) {
            db.CommitTrans();
            return true;
        }
    } catch (const platform::base::Error& error) {
        ShowFailure(error, AppTitle());
    }
    // Reached when either step returned false as well as after an exception. The answers must be
    // put back because SaveBookmark may have succeeded, and marked them, before the outer commit
    // failed.
    RollbackTo(db, outer);
    s.gsUserAnswers = answers;
    return false;
}

bool LoadBookmark()
{
    TestState& s = testState();
    const long id = s.glBookmarkTestID;
    Recordset rs;
    if (!OpenTestRecordset(QStringLiteral("SELECT BookmarkNumQuestions,BookmarkCurQuestion FROM "
                                          "BookmarkInfo WHERE BookmarkTestID = ?"),
            rs, { id }))
        return false;
    try {
        if (rs.Eof()) {
            ShowNotice(QStringLiteral("The bookmarked test could not be found."));
            return false;
        }
        const int numQuestions = static_cast<int>(rs.Fields("BookmarkNumQuestions").toInteger());
        const int position = static_cast<int>(rs.Fields("BookmarkCurQuestion").toInteger());
        rs.Close();

        ChDirToDatabase();
        std::vector<SavedQuestion> saved;
        if (!readSavedQuestions(id, saved))
            return false;
        // Fewer rows than the stored count are accepted and later reported as dropped; more rows,
        // or a count below 1, mean that the two tables disagree. For a count of 10, 9 rows pass
        // and 11 are refused.
        if (numQuestions < 1 || static_cast<int>(saved.size()) > numQuestions) {
            ShowNotice(QStringLiteral("This bookmarked test cannot be restored: its questions no "
                                      "longer match the question bank."));
            return false;
        }
        std::vector<SavedQuestion> kept;
        std::copy_if(saved.begin(), saved.end(), std::back_inserter(kept),
            [](const SavedQuestion& q) { return q.inBank; });
        const int count = static_cast<int>(kept.size());
        // A bookmark that can never be resumed would hold its password for ever.
        if (count == 0) {
            if (!deleteBookmarkById(id))
                return false;
            s.gbSkipHighlight = true;
            ShowNotice(QStringLiteral("None of the questions of this bookmarked test is in the "
                                      "question bank any more. The bookmark has been deleted."));
            return false;
        }

        s.giNumQuestions = count;
        ReDim(s.gsQuestionKeys, count);
        ReDim(s.gsUserAnswers, count);
        ReDim(s.gsCorrectAnswers, count);
        ReDim(s.gsQuestionProcess, count);
        ReDim(s.gsQuestionNeeds, count);
        for (int i = 1; i <= count; ++i) {
            const SavedQuestion& q = kept[static_cast<std::size_t>(i) - 1];
            // The two look-ups read the key at giCurQuestion, so index and key are set before they
            // are called. The loop leaves giCurQuestion at the last question, and the resume
            // position is therefore set after it.
            s.giCurQuestion = i;
            s.gsQuestionKeys[i] = q.key;
            s.gsUserAnswers[i] = q.answer;
            LookupProcess();
            LookupNeeds();
            s.gsCorrectAnswers[i] = q.correct;
        }
        // The saved position counts dropped questions too, so it is resolved against saved and not
        // against kept.
        s.giCurQuestion = resumePosition(saved, position, count);
        // Compared with the stored count, so missing rows are reported too: 10 stored, 9 rows
        // found and 8 in the bank give 2 dropped.
        if (count < numQuestions) {
            s.gbSkipHighlight = true;
            ShowNotice(droppedMessage(numQuestions - count));
        }
        return true;
    } catch (const platform::base::Error& error) {
        ShowFailure(error, AppTitle());
        return false;
    }
}

void LookupProcess()
{
    TestState& s = testState();
    lookUp(QStringLiteral("select process from v1process where key = ?"), "process",
        s.gsQuestionProcess);
}

void LookupNeeds()
{
    TestState& s = testState();
    lookUp(QStringLiteral("select needs from v1needs where key = ?"), "needs", s.gsQuestionNeeds);
}

// A query that cannot be opened also gives false, after its message, so false does not prove that
// the table is empty.
bool BookmarksExist()
{
    Recordset rs;
    if (!OpenTestRecordset(QStringLiteral("SELECT BookmarkPassword FROM BookmarkInfo"), rs))
        return false;
    const bool any = !rs.Eof();
    rs.Close();
    return any;
}

// A result of 0 stands for a failed query as well as for no match.
long FindBookmark(const QString& password)
{
    Recordset rs;
    if (!OpenTestRecordset(
            QStringLiteral("SELECT BookmarkTestID FROM BookmarkInfo WHERE BookmarkPassword = ?"),
            rs, { text(password) }))
        return 0;
    try {
        const long id = rs.Eof() ? 0 : static_cast<long>(rs.Fields("BookmarkTestID").toInteger());
        rs.Close();
        return id;
    } catch (const platform::base::Error& error) {
        ShowFailure(error, AppTitle());
        return 0;
    }
}

} // namespace velmora

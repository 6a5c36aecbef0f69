/*
 * Prepares and drives the question form for its tests. A test writes and opens a bank with
 * openBank, fills the shared test state with startTest, and then has the form loaded or shown, in
 * that order, because the form works from both. The fake control inside the form is reached
 * through its object: its log is emptied by reading it, and its script decides what a submission
 * sends. The free functions at the end read the stored answer and measure where and in what colour
 * a view draws a character.
 */
#include "app/testing/tests/QuestionFormTest.h"

#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/testing/CurrentQuestion.h"
#include "app/testing/frmQuestions.h"
#include "platform/com/Bstr.h"
#include "platform/forms/Forms.h"
#include "platform/forms/RichTextView.h"

#include <QBrush>
#include <QTextCursor>
#include <QTextEdit>

#include <stdexcept>

using namespace velmora;
using platform::dao::Value;
using platform::dao::testing::TableRows;

const QString kItemCheckBoxes
    = QStringLiteral("<form><input type=\"checkbox\" name=\"1\">Pallor<input type=\"checkbox\" "
                     "name=\"2\">Fever<input type=\"checkbox\" name=\"3\">Rash</form>");
const QString kItemFillIn
    = QStringLiteral("<form>Dose: <input type=\"text\" name=\"ANSWER1\"> mL</form>");
const QString kItemHotSpot = QStringLiteral("<p>Click the apex.</p><IMG SRC=\"hot.gif\">");
const QString kItemHotSpotKey = QStringLiteral("N3:10,20;110,80");

const QString kChapter1Title = QStringLiteral("Fundamentals of Nursing");
const QString kChapter2Title = QStringLiteral("Pediatric Nursing");

namespace {

Value text(const QString& value)
{
    return Value(value.toStdString());
}

} // namespace

void QuestionFormTest::SetUp()
{
    ProgramTest::SetUp();
    ASSERT_EQ(registration.result(), platform::com::S_OK);
    // copy_file neither creates the images folder nor replaces a file; it throws instead. The base
    // set-up must therefore have run, and no hand.cur may be there yet.
    std::filesystem::copy_file(std::filesystem::path(VELMORA_DATA_DIR) / "images" / "hand.cur",
        folder() / "images" / "hand.cur");
}

void QuestionFormTest::addHotSpotPicture()
{
    // The picture takes the name that kItemHotSpot refers to. A second call in the same test
    // throws, as the file then exists.
    std::filesystem::copy_file(std::filesystem::path(VELMORA_DATA_DIR) / "images" / "chest.gif",
        folder() / "images" / "hot.gif");
}

void QuestionFormTest::openBank(
    const std::vector<BankItem>& items, const MoreTables& more, const char* userSchema)
{
    TableRows questions { "v1questions",
        { "key", "StemText", "CorrectText", "AnswerChar", "RationalText" }, {} };
    TableRows options { "v1answers", { "key", "answertext" }, {} };
    for (const BankItem& item : items) {
        // An alternate item gets an empty Value as its correct text and, through the continue
        // below, no rows in v1answers. A classic item is given "A." and one row for each option.
        questions.rows.push_back(
            { text(item.key), text(item.stem), item.alternate() ? Value() : Value("A."),
                text(item.answerChar), text(item.rationale) });
        if (item.alternate())
            continue;
        for (const QString& option : item.options)
            options.rows.push_back({ text(item.key), text(option) });
    }
    // The tables are copied into this list, so the question and option rows must be complete
    // before it is built.
    MoreTables tables { questions, options,
        { "v1chapters", { "chapnum", "chaptitle" },
            { { "001", text(kChapter1Title) }, { "002", text(kChapter2Title) } } } };
    tables.insert(tables.end(), more.begin(), more.end());
    // The old bank is closed before the new one is written, so a test may call this repeatedly,
    // for instance once for each case of a loop.
    CloseDatabases();
    writeBank({}, tables, userSchema);
    ASSERT_TRUE(OpenDatabases());
}

void QuestionFormTest::startTest(int mode, const std::vector<QString>& keys, int current)
{
    TestState& s = testState();
    const int n = static_cast<int>(keys.size());
    s.giTestMode = mode;
    s.giNumQuestions = n;
    s.giCurQuestion = current;
    // All five arrays are sized to the same n, so that one question number is a valid index in
    // each of them.
    for (TextArray* array : { &s.gsQuestionKeys, &s.gsUserAnswers, &s.gsCorrectAnswers,
             &s.gsQuestionProcess, &s.gsQuestionNeeds })
        ReDim(*array, n);
    // Question numbers start at 1 and the vector at 0: of the keys "001001" and "001002", the
    // second goes to index 2.
    for (int i = 1; i <= n; ++i)
        s.gsQuestionKeys[static_cast<std::size_t>(i)] = keys[static_cast<std::size_t>(i - 1)];
}

frmQuestions& QuestionFormTest::load()
{
    return platform::forms::LoadForm<frmQuestions>();
}

frmQuestions& QuestionFormTest::show()
{
    platform::forms::ShowForm<frmQuestions>();
    // The form is looked up again because it may unload itself while being shown. The exception
    // then fails the test before a null pointer is used.
    frmQuestions* form = platform::forms::LoadedForm<frmQuestions>();
    if (!form)
        throw std::runtime_error("the question form did not stay loaded");
    return *form;
}

void QuestionFormTest::close()
{
    // Unloading alone can leave the form object alive, so it is destroyed as a second step.
    platform::forms::UnloadForm<frmQuestions>();
    destroyUnloaded();
}

std::vector<std::string> QuestionFormTest::takeControlLog(frmQuestions& form)
{
    return testsupport::takeFakeLog(form.QuillonQuestion.Object());
}

std::vector<QString> QuestionFormTest::pagesShown(frmQuestions& form)
{
    std::vector<QString> pages;
    for (const std::string& line : takeControlLog(form)) {
        const std::size_t open = line.find(" [");
        // The text lies between the first " [" and the closing bracket. In "page u [<p>a</p>]", 17
        // characters long, open is 6, so 8 characters are taken from index 8: "<p>a</p>". Log
        // lines of other kinds are dropped and cannot be taken again.
        if (line.starts_with("page ") && open != std::string::npos && line.ends_with(']'))
            pages.push_back(QString::fromStdString(line.substr(open + 2, line.size() - open - 3)));
    }
    return pages;
}

testsupport::fake::IFakeControlScript& QuestionFormTest::script(frmQuestions& form)
{
    return *testsupport::fakeScript(form.QuillonQuestion.Object());
}

void QuestionFormTest::scriptForm(frmQuestions& form, const QString& sent)
{
    const platform::com::Bstr text(sent.toStdU16String());
    script(form).ScriptFormString(text.get());
}

QString storedAnswer()
{
    return entryAt(testState().gsUserAnswers, testState().giCurQuestion);
}

void store(const QString& answer)
{
    StoreCurrentAnswer(answer);
}

TableRows glossaryRows(const std::vector<QString>& words)
{
    TableRows rows { "glossary", { "GlossaryWord", "Definition" }, {} };
    for (const QString& word : words)
        rows.rows.push_back({ text(word), text("The meaning of " + word + ".") });
    return rows;
}

namespace {

QTextEdit& editOf(const platform::forms::RichTextView& view)
{
    // The cast is unchecked and relies on the view's widget being a QTextEdit.
    return *static_cast<QTextEdit*>(view.widget());
}

QRect caretBefore(const platform::forms::RichTextView& view, int position)
{
    QTextEdit& edit = editOf(view);
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    // cursorRect answers in the viewport's coordinates; adding the viewport's position makes them
    // relative to the edit. The separate cursor leaves the view's own caret and selection as they
    // were.
    return edit.cursorRect(cursor).translated(edit.viewport()->pos());
}

} // namespace

QPoint middleOf(const platform::forms::RichTextView& view, int position)
{
    // Both carets must lie on the same line. At x 30 and 38 the middle is 34.
    const QRect before = caretBefore(view, position);
    const QRect after = caretBefore(view, position + 1);
    return QPoint((before.x() + after.x()) / 2, before.center().y());
}

QRect boxOf(const platform::forms::RichTextView& view, int from, int to)
{
    const QRect start = caretBefore(view, from);
    const QRect end = caretBefore(view, to);
    // A QRect built from two points includes both corners, hence the 1 taken off: carets at 50 and
    // 90 give the pixels 50 to 89, a width of 40. Both positions must be on one line.
    return QRect(start.topLeft(), QPoint(end.left() - 1, start.bottom()))
        .translated(view.widget()->mapTo(view.widget()->window(), QPoint()));
}

QColor colourOf(const platform::forms::RichTextView& view, int position)
{
    QTextCursor cursor(editOf(view).document());
    cursor.setPosition(position);
    // The selection ends just after the character, and charFormat describes the character before
    // the cursor, which is the one asked for.
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    const QBrush brush = cursor.charFormat().foreground();
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

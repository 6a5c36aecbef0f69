#include "platform/forms/RichTextView.h"
#include "platform/base/Error.h"
#include "platform/forms/Forms.h"
#include "platform/forms/tests/frmViews.h"
#include "testsupport/FormDriver.h"
#include "testsupport/FormsTest.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace formstest {
namespace {

namespace driver = testsupport::driver;

// The wrapper the question form puts around every classic text.
const std::string prefix = "<html><head></head><body><font face=\"Arial\" size=\"3\">";
const std::string suffix = "</font></body></html>";

QString wrapped(const QString& fragment)
{
    return QString::fromStdString(prefix) + fragment + QString::fromStdString(suffix);
}

QTextEdit& editOf(RichTextView& view)
{
    return *static_cast<QTextEdit*>(view.widget());
}

// The colour a character is drawn in; invalid when it has none of its own.
QColor colourOf(RichTextView& view, int position)
{
    QTextCursor cursor(editOf(view).document());
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    const QBrush brush = cursor.charFormat().foreground();
    return brush.style() == Qt::NoBrush ? QColor() : brush.color();
}

// The middle of a character's box, in twips relative to the view, as Qt places the caret before
// and after it.
QPoint twipsAtMiddleOf(RichTextView& view, int position)
{
    QTextEdit& edit = editOf(view);
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    const QRect before = edit.cursorRect(cursor);
    cursor.setPosition(position + 1);
    const QRect after = edit.cursorRect(cursor);
    const QPoint middle((before.x() + after.x()) / 2, before.center().y());
    return (middle + edit.viewport()->pos()) * 15;
}

// The caret after a position, in twips relative to the view.
QRect twipsCaretAt(RichTextView& view, int position)
{
    QTextEdit& edit = editOf(view);
    QTextCursor cursor(edit.document());
    cursor.setPosition(position);
    const QRect caret = edit.cursorRect(cursor).translated(edit.viewport()->pos());
    return QRect(caret.topLeft() * 15, caret.size() * 15);
}

class RichTextViewTest : public testsupport::FormsTest {
protected:
    frmViews& showForm()
    {
        ShowForm<frmViews>();
        frmViews& form = *LoadedForm<frmViews>();
        form.log.clear();
        return form;
    }
};

// Each row's text is what positions count: a line break is one character, read as LF.
TEST_F(RichTextViewTest, AnHtmlLoadReadsAsTheCharactersThatPositionsCount)
{
    frmViews& form = showForm();
    RichTextView& view = form.txtQuestion;
    struct Case {
        std::string cp1252; // the fragment inside the wrapper
        QString text;
    };
    for (const Case& c : std::vector<Case> {
             { "<p>One</p><p>Two</p>", "One\nTwo" },
             { "a<br>b<br>c", "a\nb\nc" },
             { "dose&nbsp;5&nbsp;mg", "dose 5 mg" },
             { "H<small><sub>2</sub></small>O and x<sup>2</sup>", "H2O and x2" },
             { "&lt;b&gt; &amp; &quot;q&quot;", "<b> & \"q\"" },
             { "{!gloss}edema{/!gloss} {!hint}and{/!hint} {x}",
                 "{!gloss}edema{/!gloss} "
                 "{!hint}and{/!hint} {x}" },
             { "caf\xE9 \x93quoted\x94 it\x92s", u"café “quoted” it’s"_qs },
         }) {
        view.setSelStart(3);
        view.LoadHtmlBytes(prefix + c.cp1252 + suffix);
        ASSERT_EQ(view.Text(), c.text) << c.cp1252;
        EXPECT_EQ(view.SelStart(), 0) << "a load leaves nothing selected";
        for (int p = 0; p < c.text.size(); ++p) {
            view.setSelStart(p);
            view.setSelLength(1);
            EXPECT_EQ(view.SelText(), c.text.mid(p, 1)) << c.cp1252 << " at " << p;
        }
        view.setSelStart(c.text.size() - 1);
        view.setSelLength(5);
        EXPECT_EQ(view.SelText(), c.text.right(1)) << "a selection ends with the text";
    }
    view.LoadHtml(wrapped("Unicode &mdash; text"));
    EXPECT_EQ(view.Text(), u"Unicode — text"_qs);
}

// A glossary word is formatted as the question form does it: the marked segment is deleted, the
// style set on the empty selection, and the word inserted there.
TEST_F(RichTextViewTest, TextWrittenIntoAnEmptySelectionTakesTheStyleSetThere)
{
    RichTextView& view = showForm().txtQuestion;
    view.LoadHtml(wrapped("Take {!gloss}aspirin{/!gloss} daily"));
    const QString segment = "{!gloss}aspirin{/!gloss}";
    view.setSelStart(5);
    view.setSelLength(segment.size());
    EXPECT_EQ(view.SelText(), segment);
    view.setSelText("");
    EXPECT_EQ(view.Text(), "Take  daily");
    view.setSelStyleFlag(true);
    view.setSelUnderline(true);
    view.setSelBold(false);
    view.setSelColor(0xFF0000);
    EXPECT_TRUE(view.SelUnderline()) << "the style waiting at the insertion point";
    EXPECT_EQ(view.Text(), "Take  daily") << "a style alone inserts nothing";
    view.setSelText("aspirin");
    EXPECT_EQ(view.Text(), "Take aspirin daily");
    EXPECT_EQ(view.SelStart(), 12) << "the insertion point follows the inserted text";

    for (int p = 0; p < view.Text().size(); ++p) {
        const bool inWord = p >= 5 && p < 12;
        view.setSelStart(p);
        view.setSelLength(1);
        EXPECT_EQ(view.SelUnderline(), inWord) << p;
        EXPECT_EQ(view.SelStyleFlag(), inWord) << p;
        EXPECT_FALSE(view.SelBold()) << p;
        EXPECT_EQ(colourOf(view, p), inWord ? QColor(0, 0, 255) : QColor()) << p;
    }
    view.setSelStart(4);
    view.setSelLength(3);
    EXPECT_FALSE(view.SelUnderline()) << "only part of the selection is marked";

    // A selection replaced by text passes its style on to it.
    view.setSelStart(5);
    view.setSelLength(7);
    view.setSelColor(255);
    view.setSelText("ibuprofen");
    EXPECT_EQ(view.Text(), "Take ibuprofen daily");
    for (int p : { 5, 13 }) {
        view.setSelStart(p);
        view.setSelLength(1);
        EXPECT_TRUE(view.SelUnderline()) << p;
        EXPECT_EQ(colourOf(view, p), QColor(255, 0, 0)) << p;
    }
    EXPECT_EQ(colourOf(view, 14), QColor()) << "the blank after the word keeps its colour";

    // Moving the insertion point drops a style that nothing took.
    view.setSelStart(0);
    view.setSelUnderline(true);
    view.setSelStart(0);
    EXPECT_FALSE(view.SelUnderline());
    EXPECT_THROW(view.setSelStart(-1), platform::base::Error);
    EXPECT_THROW(view.setSelLength(-1), platform::base::Error);
}

// An option box is coloured as a whole right after its load; once the code places a selection,
// colours go to the selection only.
TEST_F(RichTextViewTest, StylesApplyToTheWholeContentUntilASelectionIsPlaced)
{
    RichTextView& view = showForm().txtAnswer(1);
    view.LoadHtml(wrapped("Elevate the legs"));
    view.setSelColor(0xFF0000);
    view.setSelUnderline(true);
    EXPECT_TRUE(view.SelUnderline()) << "read on the whole content";
    EXPECT_FALSE(view.SelBold());
    view.setSelBold(true);
    EXPECT_TRUE(view.SelBold());
    for (int p = 0; p < view.Text().size(); ++p)
        EXPECT_EQ(colourOf(view, p), QColor(0, 0, 255)) << p;

    view.setSelStart(4);
    view.setSelLength(8);
    view.setSelColor(255);
    for (int p = 0; p < view.Text().size(); ++p)
        EXPECT_EQ(colourOf(view, p), p >= 4 && p < 12 ? QColor(255, 0, 0) : QColor(0, 0, 255)) << p;

    view.setText("Plain\r\nagain");
    EXPECT_EQ(view.Text(), "Plain\nagain") << "one line break for CR LF";
    EXPECT_EQ(colourOf(view, 0), QColor()) << "a text write drops the old styles";
    EXPECT_FALSE(view.SelUnderline());
    view.setSelColor(255);
    EXPECT_EQ(colourOf(view, 0), QColor(255, 0, 0));
    EXPECT_EQ(colourOf(view, 10), QColor(255, 0, 0));
}

TEST_F(RichTextViewTest, TheCharacterAtAPointIsTheOneWhoseBoxHoldsIt)
{
    RichTextView& view = showForm().txtQuestion;
    QStringList lines;
    for (int i = 1; i <= 12; ++i)
        lines << QString("Line %1 of the stem").arg(i);
    view.LoadHtml(wrapped(lines.join("<br>")));
    const int last = view.Text().size() - 1;
    const int firstLineEnd = lines[0].size();
    struct Case {
        const char* what;
        QPoint twips;
        int expected;
    };
    auto check = [&](const std::vector<Case>& cases) {
        for (const Case& c : cases)
            EXPECT_EQ(view.CharFromPoint(c.twips.x(), c.twips.y()), c.expected) << c.what;
    };
    const QRect lineEnd = twipsCaretAt(view, firstLineEnd);
    check({
        { "the first character", twipsAtMiddleOf(view, 0), 0 },
        { "the first character's right edge",
            QPoint(twipsCaretAt(view, 1).x() - 15, lineEnd.center().y()), 0 },
        { "the sixth character", twipsAtMiddleOf(view, 5), 5 },
        { "the first line's last", twipsAtMiddleOf(view, firstLineEnd - 1), firstLineEnd - 1 },
        { "beyond the line's end", lineEnd.center() + QPoint(300, 0), -1 },
        { "in the margin left of the text", QPoint(15, lineEnd.center().y()), -1 },
        { "left of the view", QPoint(-300, lineEnd.center().y()), -1 },
        { "above the view", QPoint(lineEnd.center().x(), -150), -1 },
    });

    // Scrolled to the end: the point is taken in the view, the scrolling included.
    view.setScrollTop(1000000);
    ASSERT_GT(view.ScrollTop(), 0);
    const QRect end = twipsCaretAt(view, last + 1);
    check({
        { "the last character", twipsAtMiddleOf(view, last), last },
        { "the first character of the last line", twipsAtMiddleOf(view, last - 17), last - 17 },
        { "below the last line", QPoint(end.center().x() - 150, end.bottom() + 30), -1 },
        { "below the view", QPoint(end.center().x(), 120 * 15 + 15), -1 },
    });
}

// The question form places the options under the stem by the last line's top, in twips.
TEST_F(RichTextViewTest, LineCountAndLineTopsFollowTheStemsHeight)
{
    // A long paragraph wraps at the view's width, whether the form was shown yet or not.
    const QString paragraph = wrapped(QString("The client reports pain. ").repeated(20));
    LoadForm<frmViews>().txtQuestion.LoadHtml(paragraph);
    const int linesBeforeShowing = LoadedForm<frmViews>()->txtQuestion.LineCount();
    EXPECT_GT(linesBeforeShowing, 3);
    RichTextView& view = showForm().txtQuestion;
    view.LoadHtml(paragraph);
    EXPECT_EQ(view.LineCount(), linesBeforeShowing);

    // One line of the wrapper's font (size 3 is 12 points) as Qt lays it out, its leading included.
    QTextLayout sample("Line", QFont("Arial", 12));
    sample.beginLayout();
    QTextLine line = sample.createLine();
    sample.endLayout();
    line.setLeadingIncluded(true);
    const qreal lineHeight = line.height();
    for (int count = 1; count <= 6; ++count) {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QString("Line %1").arg(i);
        view.LoadHtml(wrapped(lines.join("<br>")));
        EXPECT_EQ(view.LineCount(), count);
        EXPECT_EQ(view.LineTop(0), 0);
        EXPECT_NEAR(view.LineTop(count - 1), (count - 1) * lineHeight * 15, 1) << count;
        EXPECT_THROW(view.LineTop(count), platform::base::Error) << count;
    }
    EXPECT_THROW(view.LineTop(-1), platform::base::Error);
}

TEST_F(RichTextViewTest, TheScrollPositionIsInTwipsAndStaysWithinTheContent)
{
    RichTextView& view = showForm().txtResults;
    QStringList rows;
    for (int i = 1; i <= 60; ++i)
        rows << QString("   Chapter %1").arg(i);
    view.setText(rows.join("\r\n"));
    EXPECT_EQ(view.ScrollTop(), 0);
    view.setScrollTop(-4950);
    EXPECT_EQ(view.ScrollTop(), 0);
    view.setScrollTop(1860);
    EXPECT_EQ(view.ScrollTop(), 1860);
    EXPECT_EQ(editOf(view).verticalScrollBar()->value(), 124) << "15 twips a pixel";

    view.setScrollTop(view.ScrollTop() + 1000000);
    const int end = view.ScrollTop();
    view.setScrollTop(end + 4950);
    EXPECT_EQ(view.ScrollTop(), end);
    const QRect lastLine = twipsCaretAt(view, view.Text().size());
    EXPECT_GT(lastLine.top(), 0);
    EXPECT_LE(lastLine.bottom(), 170 * 15) << "the last line is in sight";
    view.setScrollTop(end - 4950);
    EXPECT_EQ(view.ScrollTop(), end - 4950);

    view.setText("short");
    EXPECT_EQ(view.ScrollTop(), 0);

    // Qt lays a long text out in steps and estimates the rest meanwhile; the end is still exact.
    rows.clear();
    for (int i = 1; i <= 3000; ++i)
        rows << QString("   Row %1").arg(i);
    view.setText(rows.join("\r\n"));
    view.setScrollTop(100000000);
    const QRect lastRow = twipsCaretAt(view, view.Text().size());
    EXPECT_LE(lastRow.bottom(), 170 * 15);
    EXPECT_GE(lastRow.bottom(), 160 * 15) << "no blank space scrolled in below the text";
}

// A view filled while hidden (a rationale loaded before it is first shown) shows its first line
// when it appears, whichever way it was filled.
TEST_F(RichTextViewTest, AViewFilledWhileHiddenShowsItsTopWhenShown)
{
    QStringList rows;
    for (int i = 1; i <= 80; ++i)
        rows << QString("Line %1 of the rationale.").arg(i);
    const std::function<void(RichTextView&)> fills[] = {
        [&](RichTextView& view) { view.setText(rows.join("\r\n")); },
        [&](RichTextView& view) { view.LoadHtml(wrapped(rows.join("<p>"))); },
    };
    for (const auto& fill : fills) {
        frmViews& form = LoadForm<frmViews>();
        RichTextView& view = form.txtResults;
        view.setVisible(false);
        form.Show();
        fill(view);
        view.setVisible(true);
        EXPECT_EQ(view.ScrollTop(), 0);
        form.Unload();
        destroyUnloaded();
    }
}

TEST_F(RichTextViewTest, AClickOnAnOptionBoxCarriesItsIndex)
{
    frmViews& form = showForm();
    form.txtAnswer(2).LoadHtml(wrapped("Give oxygen"));
    driver::pressMouse(form.txtAnswer(2), QPoint(5, 6));
    EXPECT_EQ(form.log,
        (std::vector<std::string> {
            "txtAnswer_GotFocus(2)", "txtAnswer_MouseDown(2) 1 0 75,90", "txtAnswer_Click(2)" }));
}

// Nobody types, pastes or drops into a view; the option boxes do not even select.
TEST_F(RichTextViewTest, TheUserCannotChangeTheTextAndSelectsOnlyWhereAllowed)
{
    frmViews& form = showForm();
    RichTextView& question = form.txtQuestion;
    question.LoadHtml(wrapped("Assess the airway first"));
    question.SetFocus();
    driver::pressKey(form, &question, Qt::Key_A);
    driver::pressKey(form, &question, Qt::Key_Backspace);
    QMimeData dropped;
    dropped.setText("dropped");
    QWidget* viewport = editOf(question).viewport();
    QDragEnterEvent enter(QPoint(20, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    EXPECT_FALSE(enter.isAccepted());
    QDropEvent drop(QPointF(20, 10), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &drop);
    EXPECT_EQ(question.Text(), "Assess the airway first");

    driver::dragMouse(question, QPoint(6, 10), QPoint(120, 10));
    EXPECT_TRUE(editOf(question).textCursor().hasSelection()) << "the user's own selection";
    EXPECT_EQ(question.SelStart(), 0) << "is not the program's";

    RichTextView& option = form.txtAnswer(0);
    option.LoadHtml(wrapped("Suction the airway"));
    driver::dragMouse(option, QPoint(6, 10), QPoint(120, 10));
    EXPECT_FALSE(editOf(option).textCursor().hasSelection());
    EXPECT_FALSE(option.UserSelection());
    EXPECT_TRUE(question.UserSelection());
}

// The results form saves this property with the whole report selected before printing and writes
// it back after: the report must come out as it went in.
TEST_F(RichTextViewTest, TheSelectionsTextPropertyWrittenBackChangesNothing)
{
    RichTextView& view = showForm().txtResults;
    view.LoadHtml(wrapped("<b>Nursing Topics</b><br><u>Basic Care</u> 12 9 "
                          "<font color=\"#ff0000\">75</font>"));
    view.setSelStart(5);
    view.setSelLength(3);
    view.setSelColor(0xFF0000);
    const QString text = view.Text();
    const QString formatted = editOf(view).document()->toHtml();

    view.setSelStart(0);
    view.setSelLength(text.size());
    const QString saved = view.SelTag();
    EXPECT_EQ(saved, "");
    view.setSelStart(0);
    view.setSelLength(text.size());
    view.setSelTag(saved);
    view.setSelTag("anything");
    EXPECT_EQ(view.Text(), text);
    EXPECT_EQ(editOf(view).document()->toHtml(), formatted);
}

} // namespace
} // namespace formstest

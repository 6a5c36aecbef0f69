/*
 * Keeps the program's selection as plain numbers beside a read-only Qt document and edits that
 * document through short-lived cursors built from them, so the selection the user drags plays no
 * part. Replacing the content resets the selection and the pending style; styling and inserting
 * text work from that shared state. Questions about lines and points first bring the layout up to
 * date, then walk the laid-out lines, so they can be asked while the widget is hidden.
 */
#include "platform/forms/RichTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFontInfo>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform::forms {

namespace {

// The point sizes of the HTML font sizes 1 to 7, in the proportions of Qt's importer.
constexpr double htmlFontPoints[] = { 8.4, 9.6, 12, 14.4, 18, 24, 28.8 };

bool isCourierNew(const QFont& font)
{
    return font.family().compare(QStringLiteral("Courier New"), Qt::CaseInsensitive) == 0;
}

} // namespace

RichTextEdit::RichTextEdit()
{
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setAcceptDrops(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    document()->setUndoRedoEnabled(false);
    viewport()->setMouseTracking(true);
    // The viewport's events are the control's (onMouse); none may reach this widget a second time.
    viewport()->setAttribute(Qt::WA_NoMousePropagation);
}

int RichTextEdit::length() const
{
    // Qt also counts the separator that ends the last block, so an empty document has a count of 1
    // and a length of 0.
    return document()->characterCount() - 1;
}

QString RichTextEdit::plainText() const
{
    return document()->toPlainText();
}

// Qt's insertion takes CR LF, and a lone CR or LF, as one line break.
void RichTextEdit::replaceWithText(const QString& text)
{
    document()->setPlainText(text);
    forgetSelection();
    showTop();
}

void RichTextEdit::replaceWithHtml(const QString& html)
{
    document()->setHtml(html);
    fixRelativeFontSizes();
    forgetSelection();
    showTop();
}

// The widget's own caret goes to the start as well: a view first shown after its content was
// replaced scrolls to that caret.
void RichTextEdit::showTop()
{
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
}

// Qt's importer keeps <font size> and <small> as steps relative to the widget's font, whatever
// that is; they become point sizes against size 3 at 12 points.
void RichTextEdit::fixRelativeFontSizes()
{
    struct Run {
        int start, length;
        QTextCharFormat format;
    };
    // The runs are collected first and changed afterwards, because setting a format can split or
    // join the fragments being walked. Formats move no text, so the stored positions stay right.
    std::vector<Run> relative;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            if (!format.hasProperty(QTextFormat::FontSizeAdjustment)
                || format.hasProperty(QTextFormat::FontPointSize)
                || format.hasProperty(QTextFormat::FontPixelSize))
                continue;
            // Step 0 is size 3, at index 2: a step of +1 gives index 3 and 14.4 points, -1 gives
            // 9.6, and +6 is held at index 6, 28.8 points.
            const int size = std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment) + 2, 0,
                static_cast<int>(std::size(htmlFontPoints)) - 1);
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            format.setFontPointSize(htmlFontPoints[size]);
            relative.push_back({ fragment.position(), fragment.length(), format });
        }
    }
    // setCharFormat replaces the whole format; a merge would leave the cleared size step in place.
    for (const Run& run : relative)
        cursorOver(run.start, run.length).setCharFormat(run.format);
}

void RichTextEdit::forgetSelection()
{
    selStart_ = selLength_ = 0;
    selectionPlaced_ = false;
    pending_ = QTextCharFormat();
}

void RichTextEdit::select(int start, int length)
{
    // The start is clamped first because the room for the length depends on it: in 10 characters,
    // start 8 with length 5 selects 2, and start 12 becomes 10 with length 0.
    selStart_ = std::clamp(start, 0, this->length());
    selLength_ = std::clamp(length, 0, this->length() - selStart_);
    selectionPlaced_ = true;
    pending_ = QTextCharFormat();
}

QString RichTextEdit::selectedText() const
{
    return plainText().mid(selStart_, selLength_);
}

QTextCursor RichTextEdit::cursorOver(int start, int length) const
{
    QTextCursor cursor(document());
    cursor.setPosition(start);
    cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    return cursor;
}

QTextCharFormat RichTextEdit::formatOfCharacter(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        if (it.fragment().contains(position))
            return it.fragment().charFormat();
    }
    return block.charFormat(); // the line break that ends the block
}

QTextCharFormat RichTextEdit::formatAtCaret(int position) const
{
    QTextCursor cursor(document());
    cursor.setPosition(position);
    // Qt gives the format of the character before the position, or of the one after it at the
    // start of a block that is not empty.
    return cursor.charFormat();
}

void RichTextEdit::replaceSelection(const QString& text)
{
    QTextCursor cursor = cursorOver(selStart_, selLength_);
    QTextCharFormat format
        = selLength_ > 0 ? formatOfCharacter(selStart_) : formatAtCaret(selStart_);
    format.merge(pending_);
    cursor.removeSelectedText();
    cursor.insertText(text, format);
    // The position comes from the cursor, not from the text's length, since a CR LF counts as one:
    // inserting "a", CR LF, "b" at 5 leaves the start at 8. Setting the fields directly rather
    // than through select() keeps pending_, so a further insertion here gets the same style.
    selStart_ = cursor.position();
    selLength_ = 0;
    selectionPlaced_ = true;
}

void RichTextEdit::applyStyle(const QTextCharFormat& style)
{
    if (!selectionPlaced_) {
        cursorOver(0, length()).mergeCharFormat(style);
        return;
    }
    // pending_ is filled here and nowhere else, and select() and forgetSelection() empty it, so it
    // holds changes only while the selection is empty.
    if (selLength_ == 0) {
        pending_.merge(style);
        return;
    }
    cursorOver(selStart_, selLength_).mergeCharFormat(style);
}

bool RichTextEdit::selectionHas(const std::function<bool(const QTextCharFormat&)>& style)
{
    const int start = selectionPlaced_ ? selStart_ : 0;
    const int count = selectionPlaced_ ? selLength_ : length();
    // This builds the format the way replaceSelection does, so the answer matches what an
    // insertion would get.
    if (count == 0) {
        QTextCharFormat format = formatAtCaret(start);
        format.merge(pending_);
        return style(format);
    }
    for (int position = start; position < start + count; ++position) {
        if (!style(formatOfCharacter(position)))
            return false;
    }
    return true;
}

// QTextEdit lays a hidden widget out at no width and updates its scroll range only once events
// run; the program asks about the layout at any time.
void RichTextEdit::settleLayout()
{
    // The resize that Qt holds back until the widget is shown is delivered now; clearing the flag
    // keeps it from being sent a second time.
    if (testAttribute(Qt::WA_PendingResizeEvent)) {
        QResizeEvent resize(size(), size());
        QCoreApplication::sendEvent(this, &resize);
        setAttribute(Qt::WA_PendingResizeEvent, false);
    }
    if (!isVisible())
        document()->setTextWidth(viewport()->width());
    const QSizeF content = document()->documentLayout()->documentSize();
    // Content 500.3 pixels high in a viewport of 200 gives a range of 0 to 301; content that fits
    // gives 0 rather than a negative end.
    verticalScrollBar()->setRange(
        0, std::max(0, static_cast<int>(std::ceil(content.height())) - viewport()->height()));
}

template <class Visit> void RichTextEdit::forEachLine(Visit&& visit)
{
    settleLayout();
    const QAbstractTextDocumentLayout* layout = document()->documentLayout();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        if (!block.isVisible() || !block.layout())
            continue;
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        const QTextLayout& lines = *block.layout();
        for (int i = 0; i < lines.lineCount(); ++i) {
            const QTextLine line = lines.lineAt(i);
            if (visit(block, line, line.rect().translated(origin)))
                return;
        }
    }
}

int RichTextEdit::characterAt(const QPointF& point)
{
    if (!QRectF(rect()).contains(point))
        return -1;
    const QPointF inViewport = point - QPointF(viewport()->pos());
    if (!QRectF(viewport()->rect()).contains(inViewport))
        return -1;
    const QPointF at
        = inViewport + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    int found = -1;
    forEachLine([&](const QTextBlock& block, const QTextLine& line, const QRectF& box) {
        if (at.y() < box.top() || at.y() >= box.bottom())
            return false;
        const qreal x = at.x() - (box.left() - line.x());
        // The line is found but the point lies beside its text: the walk stops with found still
        // -1.
        if (line.textLength() == 0 || x < line.x() || x >= line.x() + line.naturalTextWidth())
            return true;
        // xToCursor can answer the position after the last character, hence the clamp. It counts
        // from the start of the block: 17 in a block at 20 gives 37.
        const int inBlock = std::clamp(line.xToCursor(x, QTextLine::CursorOnCharacter),
            line.textStart(), line.textStart() + line.textLength() - 1);
        found = block.position() + inBlock;
        return true;
    });
    return found;
}

int RichTextEdit::lineCount()
{
    int count = 0;
    forEachLine([&](const QTextBlock&, const QTextLine&, const QRectF&) {
        ++count;
        return false;
    });
    return count;
}

qreal RichTextEdit::lineTop(int line)
{
    // The document's margin can put the first line's top above 0, so it is subtracted from the
    // result.
    qreal first = 0;
    qreal top = -1;
    int index = 0;
    forEachLine([&](const QTextBlock&, const QTextLine&, const QRectF& box) {
        if (index == 0)
            first = box.top();
        if (index++ < line)
            return false;
        top = box.top() - first;
        return true;
    });
    return top;
}

int RichTextEdit::scrollPosition() const
{
    return verticalScrollBar()->value();
}

void RichTextEdit::setScrollPosition(int pixels)
{
    // A scroll bar clamps to its range, so a range left from earlier content could cut the value
    // short.
    settleLayout();
    verticalScrollBar()->setValue(pixels);
}

bool RichTextEdit::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (onMouse) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // The copy carries the position relative to this widget, while the event itself goes
            // on to Qt unchanged for selecting text.
            QMouseEvent own(mouse->type(), mouse->position() + QPointF(viewport()->pos()),
                mouse->scenePosition(), mouse->globalPosition(), mouse->button(), mouse->buttons(),
                mouse->modifiers(), mouse->pointingDevice());
            onMouse(own);
        }
        break;
    default:
        break;
    }
    return QTextEdit::viewportEvent(event);
}

// A view set to "Courier New" needs fixed pitch (the program lines up columns in it): where that
// face resolves to a proportional one, the monospace style hint picks the fallback.
void RichTextEdit::changeEvent(QEvent* event)
{
    QTextEdit::changeEvent(event);
    if (event->type() != QEvent::FontChange)
        return;
    QFont wanted = font();
    // setFont below brings another FontChange event; the style hint, set by then, ends that nested
    // call here.
    if (!isCourierNew(wanted) || wanted.styleHint() == QFont::Monospace
        || QFontInfo(wanted).fixedPitch())
        return;
    wanted.setStyleHint(QFont::Monospace);
    setFont(wanted);
}

} // namespace platform::forms

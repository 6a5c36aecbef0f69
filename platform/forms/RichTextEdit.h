#pragma once

#include <QTextCharFormat>
#include <QTextEdit>

#include <functional>

class QMouseEvent;
class QTextBlock;
class QTextCursor;
class QTextLine;

namespace platform::forms {

// The widget of a RichTextView: a read-only QTextEdit that keeps the program's selection apart
// from the one the user drags (the program's is never shown), and answers in pixels and character
// positions. Positions count every character of toPlainText(), a line break as one.
//
// Until the program places a selection after a content change, style changes apply to the whole
// content; on an empty selection they are kept for the text inserted there next.
class RichTextEdit : public QTextEdit {
public:
    RichTextEdit();

    // Receives the viewport's mouse events, positioned relative to this widget.
    std::function<void(QMouseEvent&)> onMouse;

    int length() const;
    QString plainText() const;
    // Each CR LF of the text becomes one line break; the text takes the widget's font.
    void replaceWithText(const QString& text);
    // Relative font sizes (<font size>, <small>) are fixed against size 3 at 12 points.
    void replaceWithHtml(const QString& html);

    int selectionStart() const { return selStart_; }
    // Clamped to the content.
    void select(int start, int length);
    QString selectedText() const;
    // Deletes the selection and inserts the text in its first character's style (at an empty
    // selection, in the style of the text before it) with the pending style changes on top.
    void replaceSelection(const QString& text);
    void applyStyle(const QTextCharFormat& style);
    // Whether every selected character (on an empty selection, the next inserted one) has a style.
    bool selectionHas(const std::function<bool(const QTextCharFormat&)>& style);

    // The character whose box holds the point (pixels relative to this widget, the scrolling
    // included), or -1.
    int characterAt(const QPointF& point);
    int lineCount();
    // The top of a line in pixels below the first line's top; a line beyond the last gives -1.
    qreal lineTop(int line);
    int scrollPosition() const;
    void setScrollPosition(int pixels);

protected:
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Calls visit(block, line, lineRect) for every laid-out line in document coordinates until
    // visit returns true.
    template <class Visit> void forEachLine(Visit&& visit);
    void settleLayout();
    void showTop();
    void fixRelativeFontSizes();
    void forgetSelection();
    QTextCursor cursorOver(int start, int length) const;
    QTextCharFormat formatOfCharacter(int position) const;
    QTextCharFormat formatAtCaret(int position) const;

    int selStart_ = 0;
    int selLength_ = 0;
    bool selectionPlaced_ = false;
    QTextCharFormat pending_;
};

} // namespace platform::forms

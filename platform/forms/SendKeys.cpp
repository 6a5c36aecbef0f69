/*
 * Turns a key string into strokes and gives each one, as a press and a release, to the widget that
 * focusTarget picks. The whole string is parsed before the first key goes out, so a bad code
 * throws with nothing sent.
 */
#include "platform/forms/SendKeys.h"

#include "platform/base/Error.h"
#include "platform/forms/Control.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

#include <utility>
#include <vector>

namespace platform::forms {
namespace {

struct Stroke {
    int key;
    QString text;
};

// Compares without regard to case, so "{tab}" works too. Keys that type no character carry an
// empty text.
Stroke strokeForCode(const QString& code)
{
    static const std::vector<std::pair<QString, Stroke>> codes = {
        { "TAB", { Qt::Key_Tab, "\t" } },
        { "ENTER", { Qt::Key_Return, "\r" } },
        { "ESC", { Qt::Key_Escape, QString(QChar(27)) } },
        { "BS", { Qt::Key_Backspace, "\b" } },
        { "BACKSPACE", { Qt::Key_Backspace, "\b" } },
        { "UP", { Qt::Key_Up, "" } },
        { "DOWN", { Qt::Key_Down, "" } },
        { "LEFT", { Qt::Key_Left, "" } },
        { "RIGHT", { Qt::Key_Right, "" } },
        { "PGUP", { Qt::Key_PageUp, "" } },
        { "PGDN", { Qt::Key_PageDown, "" } },
        { "HOME", { Qt::Key_Home, "" } },
        { "END", { Qt::Key_End, "" } },
        { "DEL", { Qt::Key_Delete, "" } },
        { "{", { Qt::Key_BraceLeft, "{" } },
        { "}", { Qt::Key_BraceRight, "}" } },
    };
    for (const auto& [name, stroke] : codes) {
        if (name.compare(code, Qt::CaseInsensitive) == 0)
            return stroke;
    }
    throw base::Error(5, "Invalid procedure call or argument");
}

// Qt numbers letter keys by their capitals, so 'a' and 'A' both give Key_A and only the text keeps
// the case. From 128 up the key is unknown and the text alone tells the character.
Stroke strokeForCharacter(QChar ch)
{
    const char16_t unicode = ch.unicode();
    int key = Qt::Key_unknown;
    if (unicode >= 'a' && unicode <= 'z')
        key = Qt::Key_A + (unicode - 'a');
    else if (unicode < 128)
        key = unicode;
    return { key, QString(ch) };
}

std::vector<Stroke> parse(const QString& keys)
{
    std::vector<Stroke> strokes;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (keys[i] != '{') {
            strokes.push_back(strokeForCharacter(keys[i]));
            continue;
        }
        // "{}}" names the closing brace, so the code runs to the next brace after its first
        // character.
        const qsizetype close = keys.indexOf('}', i + 2);
        // Both "{TAB" and "{}" end here, the second because the search starts behind its brace.
        if (close < 0)
            throw base::Error(5, "Invalid procedure call or argument");
        // For "{TAB}" at i = 0, close is 4 and mid(1, 3) is "TAB"; for "{}}" close is 2 and mid(1,
        // 1) is "}".
        strokes.push_back(strokeForCode(keys.mid(i + 1, close - i - 1)));
        i = close;
    }
    return strokes;
}

QWidget* focusTarget()
{
    Form* form = FormsRuntime::instance().active;
    QWidget* focus = QApplication::focusWidget();
    if (!form)
        return focus;
    if (focus && form->isAncestorOf(focus))
        return focus;
    // The form's window is not the active one: what has the focus inside it, which may be a window
    // of a sited component rather than a control's own widget.
    if (QWidget* inside = form->focusWidget(); inside && inside != form)
        return inside;
    // Last resort: the control the form holds as active, else the form itself.
    Control* control = form->ActiveControl();
    return control ? control->widget() : form;
}

// A sent event stays ours and can live on the stack; a posted one belongs to Qt's queue, which
// deletes it, so it must come from new.
void deliver(QWidget* target, QEvent::Type type, const Stroke& stroke, bool wait)
{
    if (wait) {
        QKeyEvent event(type, stroke.key, Qt::NoModifier, stroke.text);
        QApplication::sendEvent(target, &event);
        return;
    }
    QApplication::postEvent(target, new QKeyEvent(type, stroke.key, Qt::NoModifier, stroke.text));
}

} // namespace

void SendKeys(const QString& keys, bool wait)
{
    const std::vector<Stroke> strokes = parse(keys);
    for (const Stroke& stroke : strokes) {
        // Each stroke goes to what has the focus by then: a Tab moves it on.
        QPointer<QWidget> target = focusTarget();
        if (!target)
            return;
        deliver(target, QEvent::KeyPress, stroke, wait);
        // Handling the press may destroy the widget; the QPointer is then null and the release is
        // left out.
        if (target)
            deliver(target, QEvent::KeyRelease, stroke, wait);
    }
    // Also runs what the key handlers have posted, before the caller goes on.
    if (wait)
        QApplication::processEvents();
}

} // namespace platform::forms

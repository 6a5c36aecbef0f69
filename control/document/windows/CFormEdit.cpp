#include "control/document/windows/CFormEdit.h"

#include "platform/base/Cp1252.h"
#include "platform/base/WinKeys.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace marvik {

using namespace platform::base;

namespace {

// The largest number of characters an edit line holds.
constexpr int kLargestLimit = 32767;

} // namespace

CFormEdit::CFormEdit(QLineEdit* line, platform::win::FontPtr font)
    : CFormEdit(line, std::move(font), KeepFlags {})
{
    shiftDown = false;
    ctrlDown = false;
}

CFormEdit::CFormEdit(QLineEdit* line, platform::win::FontPtr font, KeepFlags)
    : CFormWindow(line, std::move(font))
    , line_(line)
{
}

CFormEdit::CFormEdit(QPlainTextEdit* area, platform::win::FontPtr font)
    : CFormWindow(area, std::move(font))
    , area_(area)
{
    shiftDown = false;
    ctrlDown = false;
}

std::string CFormEdit::GetText() const
{
    if (line_)
        return qstringToCp1252(line_->text());
    // The raw text keeps no-break spaces, which the plain text would turn into blanks; its lines
    // are separated by paragraph separators.
    QString text = area_->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return qstringToCp1252(text);
}

void CFormEdit::SetText(std::string_view text)
{
    QString shown = cp1252ToQString(text);
    if (line_) {
        line_->setText(shown);
        return;
    }
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    area_->setPlainText(shown);
}

void CFormEdit::SetTextLimit(int limit)
{
    if (line_)
        line_->setMaxLength(limit <= 0 || limit > kLargestLimit ? kLargestLimit : limit);
}

bool CFormEdit::isPassword() const
{
    return line_ && line_->echoMode() != QLineEdit::Normal;
}

bool CFormEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Qt's password line would delete the selection without copying it.
    if (watched == line_ && event->type() == QEvent::KeyPress && isPassword()
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cut)) {
        event->accept();
        return true;
    }
    return CFormWindow::eventFilter(watched, event);
}

bool CFormEdit::onKeyDown(int virtualKey)
{
    if (virtualKey == VK_CONTROL) {
        ctrlKeyDown(ctrlDown);
        return false;
    }
    // A text area breaks lines on Enter and moves its caret with the arrow and page keys.
    if (area_ && virtualKey != VK_TAB && virtualKey != VK_SHIFT)
        return false;
    return navigationKeyDown(virtualKey, true);
}

void CFormEdit::onKeyUp(int virtualKey)
{
    ctrlKeyUp(virtualKey, ctrlDown);
    if (virtualKey == VK_SHIFT)
        shiftDown = false;
}

void CFormEdit::ctrlKeyDown(bool& ctrlFlag)
{
    ctrlFlag = true;
    savedText_ = GetText();
}

void CFormEdit::ctrlKeyUp(int virtualKey, bool& ctrlFlag)
{
    if (!ctrlFlag)
        return;
    // A letter's virtual-key code is its capital.
    switch (virtualKey) {
    case VK_CONTROL:
        break;
    case 'C':
        line_ ? line_->copy() : area_->copy();
        break;
    case 'V':
        // The control may have pasted when the key went down already.
        if (GetText() == savedText_)
            line_ ? line_->paste() : area_->paste();
        break;
    case 'X':
        if (isPassword())
            break;
        line_ ? line_->cut() : area_->cut();
        break;
    default:
        return;
    }
    ctrlFlag = false;
}

} // namespace marvik

#include "platform/forms/QtMessagePresenter.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform::forms {
namespace {

std::vector<std::pair<QMessageBox::StandardButton, int>> buttonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel:
        return { { QMessageBox::Ok, vbOK }, { QMessageBox::Cancel, vbCancel } };
    case vbAbortRetryIgnore:
        return { { QMessageBox::Abort, vbAbort }, { QMessageBox::Retry, vbRetry },
            { QMessageBox::Ignore, vbIgnore } };
    case vbYesNoCancel:
        return { { QMessageBox::Yes, vbYes }, { QMessageBox::No, vbNo },
            { QMessageBox::Cancel, vbCancel } };
    case vbYesNo:
        return { { QMessageBox::Yes, vbYes }, { QMessageBox::No, vbNo } };
    case vbRetryCancel:
        return { { QMessageBox::Retry, vbRetry }, { QMessageBox::Cancel, vbCancel } };
    default:
        return { { QMessageBox::Ok, vbOK } };
    }
}

QMessageBox::Icon iconOf(int style)
{
    switch (style & 0x70) {
    case vbCritical:
        return QMessageBox::Critical;
    case vbQuestion:
        return QMessageBox::Question;
    case vbExclamation:
        return QMessageBox::Warning;
    case vbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int QtMessagePresenter::message(const QString& text, int style, const QString& title)
{
    QMessageBox box(
        iconOf(style), title, text, QMessageBox::NoButton, FormsRuntime::instance().active);
    box.setWindowModality(Qt::ApplicationModal);
    const auto buttons = buttonsOf(style);
    for (const auto& [standard, result] : buttons)
        box.addButton(standard);
    const size_t defaultIndex = static_cast<size_t>((style >> 8) & 3);
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].first);
    const bool hasCancel
        = (style & 7) == vbOKCancel || (style & 7) == vbYesNoCancel || (style & 7) == vbRetryCancel;
    // The close box answers Cancel where there is one, OK on a single OK; otherwise it is off.
    if (hasCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (buttons.size() == 1)
        box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    const auto clicked = box.standardButton(box.clickedButton());
    for (const auto& [standard, result] : buttons) {
        if (standard == clicked)
            return result;
    }
    return hasCancel ? vbCancel : buttons.front().second;
}

QString QtMessagePresenter::input(
    const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(
        FormsRuntime::instance().active, title, prompt, QLineEdit::Normal, defaultText, &ok);
    return ok ? text : QString();
}

} // namespace platform::forms

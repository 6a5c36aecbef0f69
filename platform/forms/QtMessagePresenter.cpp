#include "platform/forms/QtMessagePresenter.h"

#include "platform/forms/Constants.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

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

// The room a title bar needs besides its text: the window's icon and its buttons.
constexpr int kTitleBarExtras = 96;

// A dialog sized to its contents would cut a long title short ("PRAVO-RN 5...ual Version"): the
// dialog is made at least as wide as its whole title.
void fitTitle(QDialog& dialog, const QString& title)
{
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    const int width = metrics.horizontalAdvance(title) + kTitleBarExtras;
    // The layout sets the dialog's size: a strut in it. An input box makes its layout on demand.
    dialog.minimumSizeHint();
    auto* strut = new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
        grid->addItem(strut, grid->rowCount(), 0, 1, grid->columnCount());
    else if (dialog.layout())
        dialog.layout()->addItem(strut);
    else {
        delete strut;
        dialog.setMinimumWidth(width);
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
    fitTitle(box, title);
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
    QInputDialog dialog(FormsRuntime::instance().active);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    fitTitle(dialog, title);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

} // namespace platform::forms

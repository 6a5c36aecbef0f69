/*
 * Turns a Win32 message box style word into a Qt message box, runs it and turns the clicked button
 * back into a Win32 answer. The style is read as separate bit fields: the type picks an ordered
 * list of button and answer pairs, another field picks the icon, and a third is an index into that
 * same list. The list both fills the box and translates the click, so its order decides which
 * button a default index means.
 */
#include "platform/win/QtMessageBoxPresenter.h"

#include "platform/win/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>
#include <vector>

namespace platform::win {
namespace {

using Buttons = std::vector<std::pair<QMessageBox::StandardButton, int>>;

Buttons buttonsOf(unsigned style)
{
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return { { QMessageBox::Ok, IDOK }, { QMessageBox::Cancel, IDCANCEL } };
    case MB_ABORTRETRYIGNORE:
        return { { QMessageBox::Abort, IDABORT }, { QMessageBox::Retry, IDRETRY },
            { QMessageBox::Ignore, IDIGNORE } };
    case MB_YESNOCANCEL:
        return { { QMessageBox::Yes, IDYES }, { QMessageBox::No, IDNO },
            { QMessageBox::Cancel, IDCANCEL } };
    case MB_YESNO:
        return { { QMessageBox::Yes, IDYES }, { QMessageBox::No, IDNO } };
    case MB_RETRYCANCEL:
        return { { QMessageBox::Retry, IDRETRY }, { QMessageBox::Cancel, IDCANCEL } };
    // MB_OK and types not listed above get a lone OK, so the list is never empty and front() in
    // show is valid.
    default:
        return { { QMessageBox::Ok, IDOK } };
    }
}

QMessageBox::Icon iconOf(unsigned style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

} // namespace

int QtMessageBoxPresenter::show(
    QWidget* owner, const QString& text, const QString& caption, unsigned style)
{
    QWidget* parent = owner ? owner->window() : QApplication::activeWindow();
    QMessageBox box(iconOf(style), caption, text, QMessageBox::NoButton, parent);
    box.setWindowModality(Qt::ApplicationModal);
    const Buttons buttons = buttonsOf(style);
    for (const auto& [standard, answer] : buttons)
        box.addButton(standard);
    // The default field counts in steps of 0x100: MB_DEFBUTTON2 is 0x100, which gives index 1. An
    // index past the list sets no default here.
    const size_t defaultIndex = (style & MB_DEFMASK) >> 8;
    if (defaultIndex < buttons.size())
        box.setDefaultButton(buttons[defaultIndex].first);
    // The close box answers Cancel where there is one and OK on a lone OK; otherwise it is off.
    int closeAnswer = 0;
    for (const auto& [standard, answer] : buttons) {
        if (answer == IDCANCEL || buttons.size() == 1) {
            box.setEscapeButton(standard);
            closeAnswer = answer;
        }
    }
    box.exec();
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const auto& [standard, answer] : buttons) {
        if (standard == clicked)
            return answer;
    }
    // Reached when the clicked button matches no pair. For yes/no closeAnswer is still 0, so the
    // first answer, IDYES, is returned.
    return closeAnswer ? closeAnswer : buttons.front().second;
}

} // namespace platform::win

/*
 * Finds a dialog's button by its id at any depth, inside group boxes too.
 */
#include "control/shell/dialogs/ControlDialogs.h"

#include <QAbstractButton>
#include <QDialog>

namespace marvik {

QAbstractButton* DialogButton(QDialog& dialog, int id)
{
    return dialog.findChild<QAbstractButton*>(DialogControlName(id));
}

} // namespace marvik

#pragma once

#include <QString>

class QAbstractButton;
class QDialog;

namespace marvik {

// The control's own dialogs name their controls by the ids of their layout, so that a script can
// find and press them: the control of id 246 is the child named "246".
inline QString DialogControlName(int id)
{
    return QString::number(id);
}

// The dialog's button of that id; null when it has none.
QAbstractButton* DialogButton(QDialog& dialog, int id);

// The ids shared by the dialogs.
inline constexpr int DialogOk = 1;
inline constexpr int DialogCancel = 2;

} // namespace marvik

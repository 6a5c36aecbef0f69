#pragma once

#include "control/document/IFormFieldWindow.h"

namespace marvik {

// Makes the form field windows on Qt widgets, each a hidden child of its parent with its control
// id, font and rectangle. The window class and the style bits choose the widget:
//
//   Edit          QLineEdit (ES_PASSWORD: echoes "*"), or with ES_MULTILINE a QPlainTextEdit that
//                 wraps at its width, or with WS_HSCROLL does not wrap; its scroll bars are those
//                 of the style bits, always shown
//   IsIndexEdit   QLineEdit
//   ComboBox      a non-editable QComboBox
//   ListBox       QListWidget, its vertical scroll bar always shown; single selection, or with
//                 LBS_EXTENDEDSEL extended
//   Button        QPushButton
//   CheckButton   QCheckBox for BS_AUTOCHECKBOX, ManualRadioButton for BS_RADIOBUTTON
//
// Edits and lists have sunken frames, standing for the platform's border and client edge.
class QtFormWindowFactory : public IFormFieldWindowFactory {
public:
    IFormFieldWindow* CreateFieldWindow(const FormWindowParams& params) override;
};

} // namespace marvik

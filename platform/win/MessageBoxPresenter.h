#pragma once

class QString;
class QWidget;

namespace platform::win {

// Shows the viewer's message boxes (MessageBox.h). The real presenter shows a Qt dialog; tests
// install one that records the boxes (platform/win/testing/ScriptedMessageBox.h). The forms
// runtime has a presenter of its own for its programs' MsgBox; the viewer does not link it.
class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // style and answer as for messageBox; owner may be null.
    virtual int show(QWidget* owner, const QString& text, const QString& caption, unsigned style)
        = 0;
};

// Installs the presenter (not owned); null puts the real one back.
void setMessageBoxPresenter(MessageBoxPresenter* presenter);
MessageBoxPresenter& messageBoxPresenter();

} // namespace platform::win

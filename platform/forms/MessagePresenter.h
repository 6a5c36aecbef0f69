#pragma once

#include <QString>

namespace platform::forms {

// Shows message and input boxes. Every MsgBox and InputBox goes through the one installed
// presenter: the real one shows Qt dialogs; tests install a scripted one
// (testsupport/ScriptedPresenter.h). The runtime has already filled in the title and restores the
// focus afterwards.
class MessagePresenter {
public:
    virtual ~MessagePresenter() = default;
    // Shows text with the buttons, icon and default button of style; returns vbOK ... vbNo.
    virtual int message(const QString& text, int style, const QString& title) = 0;
    // Asks for a line of text; returns the empty text on Cancel.
    virtual QString input(const QString& prompt, const QString& title, const QString& defaultText)
        = 0;
};

// Installs the presenter (not owned); null restores the real one.
void setMessagePresenter(MessagePresenter* presenter);
MessagePresenter& messagePresenter();

} // namespace platform::forms

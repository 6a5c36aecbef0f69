#pragma once

#include "platform/forms/MessagePresenter.h"

namespace platform::forms {

// The real presenter: Qt's message box and input dialog, application-modal over the active form.
class QtMessagePresenter : public MessagePresenter {
public:
    int message(const QString& text, int style, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;
};

} // namespace platform::forms

#pragma once

#include "platform/win/MessageBoxPresenter.h"

namespace platform::win {

// The real presenter: Qt's message box, application-modal over the owner's top-level window.
class QtMessageBoxPresenter : public MessageBoxPresenter {
public:
    int show(QWidget* owner, const QString& text, const QString& caption, unsigned style) override;
};

} // namespace platform::win

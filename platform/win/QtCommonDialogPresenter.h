#pragma once

#include "platform/win/CommonDialogPresenter.h"

#include <string>

class QString;

namespace platform::win {

// The real presenter: Qt's print dialog and file dialog, application-modal over the owner's
// top-level window.
class QtCommonDialogPresenter : public CommonDialogPresenter {
public:
    bool print(QWidget* owner, PrintDialogData& data) override;
    bool file(QWidget* owner, FileDialogData& data) override;

    // A filter of the platform's form ("Text (*.txt)|*.txt||") in Qt's ("Text (*.txt)").
    static QString qtFilter(const std::string& filter);
};

} // namespace platform::win

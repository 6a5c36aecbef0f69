#pragma once

#include "platform/win/CommonDialogPresenter.h"

#include <string>

class QString;

namespace platform::win {

// The real presenter: Qt's print dialog and its own (not the desktop's) file, directory and colour
// choosers, application-modal over the owner's top-level window; the viewer's dialogs by exec().
class QtCommonDialogPresenter : public CommonDialogPresenter {
public:
    bool print(QWidget* owner, PrintDialogData& data) override;
    bool file(QWidget* owner, FileDialogData& data) override;
    bool directory(QWidget* owner, DirectoryDialogData& data) override;
    bool color(QWidget* owner, ColorDialogData& data) override;
    int run(QDialog& dialog) override;
    bool open(const std::string& path) override;

    // A filter of the platform's form ("Text (*.txt)|*.txt||") in Qt's ("Text (*.txt)").
    static QString qtFilter(const std::string& filter);
};

} // namespace platform::win

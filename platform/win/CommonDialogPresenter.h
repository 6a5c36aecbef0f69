#pragma once

#include <string>

class QDialog;
class QWidget;

namespace platform::win {

struct ColorDialogData;
struct DirectoryDialogData;
struct FileDialogData;
struct PrintDialogData;

// Shows the viewer's common dialogs (CommonDialogs.h) and runs its own modal dialogs. The real
// presenter shows Qt's dialogs; tests install one that records the requests and gives scripted
// answers (platform/win/testing/ScriptedCommonDialogs.h).
class CommonDialogPresenter {
public:
    virtual ~CommonDialogPresenter() = default;
    // As printDialog and fileDialog; owner may be null.
    virtual bool print(QWidget* owner, PrintDialogData& data) = 0;
    virtual bool file(QWidget* owner, FileDialogData& data) = 0;
    virtual bool directory(QWidget* owner, DirectoryDialogData& data) = 0;
    virtual bool color(QWidget* owner, ColorDialogData& data) = 0;
    virtual int run(QDialog& dialog) = 0;
    // As openDocument.
    virtual bool open(const std::string& path) = 0;
};

// Installs the presenter (not owned); null puts the real one back.
void setCommonDialogPresenter(CommonDialogPresenter* presenter);
CommonDialogPresenter& commonDialogPresenter();

} // namespace platform::win

#pragma once

class QWidget;

namespace platform::win {

struct FileDialogData;
struct PrintDialogData;

// Shows the viewer's common dialogs (CommonDialogs.h). The real presenter shows Qt's dialogs;
// tests install one that records the requests and gives scripted answers
// (platform/win/testing/ScriptedCommonDialogs.h).
class CommonDialogPresenter {
public:
    virtual ~CommonDialogPresenter() = default;
    // As printDialog and fileDialog; owner may be null.
    virtual bool print(QWidget* owner, PrintDialogData& data) = 0;
    virtual bool file(QWidget* owner, FileDialogData& data) = 0;
};

// Installs the presenter (not owned); null puts the real one back.
void setCommonDialogPresenter(CommonDialogPresenter* presenter);
CommonDialogPresenter& commonDialogPresenter();

} // namespace platform::win

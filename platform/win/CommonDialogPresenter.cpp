/*
 * Sends each dialog request to a single presenter, either the installed one or Qt's. The free
 * functions only forward, so the result and any change to data come straight from that presenter.
 * An installed presenter is held by plain pointer and must stay alive until another, or null,
 * takes its place.
 */
#include "platform/win/CommonDialogPresenter.h"

#include "platform/win/CommonDialogs.h"
#include "platform/win/QtCommonDialogPresenter.h"

namespace platform::win {
namespace {

CommonDialogPresenter* installedPresenter = nullptr;

} // namespace

void setCommonDialogPresenter(CommonDialogPresenter* presenter)
{
    installedPresenter = presenter;
}

CommonDialogPresenter& commonDialogPresenter()
{
    // Built on the first call, even when another presenter is installed, and kept until the
    // program ends.
    static QtCommonDialogPresenter real;
    return installedPresenter ? *installedPresenter : real;
}

bool printDialog(QWidget* owner, PrintDialogData& data)
{
    return commonDialogPresenter().print(owner, data);
}

bool fileDialog(QWidget* owner, FileDialogData& data)
{
    return commonDialogPresenter().file(owner, data);
}

bool directoryDialog(QWidget* owner, DirectoryDialogData& data)
{
    return commonDialogPresenter().directory(owner, data);
}

bool colorDialog(QWidget* owner, ColorDialogData& data)
{
    return commonDialogPresenter().color(owner, data);
}

bool openDocument(const std::string& path)
{
    return commonDialogPresenter().open(path);
}

int runDialog(QDialog& dialog)
{
    return commonDialogPresenter().run(dialog);
}

} // namespace platform::win

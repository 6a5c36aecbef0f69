#include "platform/win/CommonDialogPresenter.h"

#include "platform/win/CommonDialogs.h"
#include "platform/win/QtCommonDialogPresenter.h"

namespace platform::win {
namespace {

CommonDialogPresenter* installed = nullptr;

} // namespace

void setCommonDialogPresenter(CommonDialogPresenter* presenter)
{
    installed = presenter;
}

CommonDialogPresenter& commonDialogPresenter()
{
    static QtCommonDialogPresenter real;
    return installed ? *installed : real;
}

bool printDialog(QWidget* owner, PrintDialogData& data)
{
    return commonDialogPresenter().print(owner, data);
}

bool fileDialog(QWidget* owner, FileDialogData& data)
{
    return commonDialogPresenter().file(owner, data);
}

} // namespace platform::win

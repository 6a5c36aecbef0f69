/*
 * Holds the process's choice of presenter. An installed one must stay alive until it is replaced,
 * since only its pointer is kept.
 */
#include "platform/win/MessageBoxPresenter.h"

#include "platform/win/QtMessageBoxPresenter.h"

namespace platform::win {
namespace {

MessageBoxPresenter* installed = nullptr;

} // namespace

void setMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    installed = presenter;
}

MessageBoxPresenter& messageBoxPresenter()
{
    static QtMessageBoxPresenter real;
    return installed ? *installed : real;
}

} // namespace platform::win

#include "control/shell/CQuillonPro.h"

namespace marvik {

using namespace platform::com;

namespace {

// The members below wait for parts of the control that are not built yet: the dialogs. Until
// then each answers E_NOTIMPL and touches nothing.
HRESULT NotAvailableYet()
{
    return E_NOTIMPL;
}

} // namespace

HRESULT CQuillonPro::AboutBox() noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::ShowOpenFileDialog(BSTR, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::ShowURLDialog(BSTR, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::AddToFavorites(BSTR, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::ShowFavoritesDialog(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::SaveObjectToFile(BSTR, BSTR, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

} // namespace marvik

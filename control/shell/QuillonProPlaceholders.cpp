#include "control/shell/CQuillonPro.h"

namespace marvik {

using namespace platform::com;

namespace {

// The members below wait for parts of the control that are not built yet (painting and the bars,
// the view's scrolling and selection, printing, the dialogs, the page queries of text, links,
// content and handles, history moves). Until then each answers E_NOTIMPL and touches nothing.
HRESULT NotAvailableYet()
{
    return E_NOTIMPL;
}

} // namespace

HRESULT CQuillonPro::AboutBox() noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetText(BSTR, LONG, LONG, BSTR*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetTextSize(BSTR, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GoHome(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::ShowHistory(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::ShowStatus(LONG*) noexcept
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

HRESULT CQuillonPro::PrintToDC(LONG, LONG, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::Paginate(LONG, LONG, LONG, LONG, LONG, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::EndPrint(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::DoPrint(LONG, LONG, LONG, LONG*) noexcept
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

HRESULT CQuillonPro::get_ScrollPosVertical(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::put_ScrollPosVertical(LONG) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_ScrollPosHorizontal(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::put_ScrollPosHorizontal(LONG) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_PageWidth(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_PageHeight(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_DisplayLeft(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_DisplayTop(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_DisplayWidth(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_DisplayHeight(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetObjectAtXY(LONG, LONG, BSTR*, BSTR*, LONG*, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::FindString(LONG, BSTR, LONG, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::SelectText(LONG, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::SelectAllText(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::CopySelectedText(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::ClearTextSelection(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::ScrollToSelectedText(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_SelectionState(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_SelectionStartOffset(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_SelectionLength(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::SaveObjectToFile(BSTR, BSTR, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_ButtonEnabledMask(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::Paginate2(LONG, LONG, LONG, LONG, LONG, LONG*, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetVerticalPosInLayout(LONG, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetHorizontalPosInLayout(LONG, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetFormCount(LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetFormString(LONG, LONG, BSTR, BSTR*) noexcept
{
    return NotAvailableYet();
}

} // namespace marvik

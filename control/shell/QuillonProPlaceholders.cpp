#include "control/shell/CQuillonPro.h"

namespace marvik {

using namespace platform::com;

namespace {

// The members below wait for parts of the control that are not built yet (painting and the bars,
// the view's scrolling and selection, the dialogs, the page queries of text, links,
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

HRESULT CQuillonPro::SaveToDisk(BSTR, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetContentSize(BSTR, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetContentSizeRead(BSTR, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetContentType(BSTR, BSTR*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetRedirectedURL(BSTR, BSTR*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetLinkCount(BSTR, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetLinkURL(BSTR, LONG, BSTR*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetContent(BSTR, LONG, LONG, BSTR*) noexcept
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

HRESULT CQuillonPro::PageBack(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::PageForth(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::Reload(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::ShowDir(LONG*) noexcept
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

HRESULT CQuillonPro::GetHTTPHeader(BSTR, BSTR*) noexcept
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

HRESULT CQuillonPro::get_HistoryPages(IDispatch**) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetEmbeddedObjectURLs(BSTR, IDispatch**) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::SaveObjectToFile(BSTR, BSTR, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetFrameURLs(BSTR, IDispatch**) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetSingleObjectHandle(BSTR, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetURLByObjectHandle(LONG, BSTR*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetObjecthWnd(BSTR, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GethWndByObjectHandle(LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetFrameObjectHandles(LONG, IDispatch**) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::get_ButtonEnabledMask(LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetLinkTextStart(BSTR, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

HRESULT CQuillonPro::GetLinkTextLength(BSTR, LONG, LONG*) noexcept
{
    return NotAvailableYet();
}

} // namespace marvik

#include "control/shell/CQuillonPro.h"

#include "control/load/host/CPageLayout.h"
#include "control/load/host/CRequestSettings.h"
#include "control/load/host/NavFlags.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "control/render/SharedPalette.h"
#include "control/shell/QuillonPropertyTable.h"
#include "platform/com/IFont.h"

#include <algorithm>

namespace marvik {

using namespace platform::com;

namespace {

// The 32 bits of a colour put: a VT_I4 or VT_UI4 as it is (a system colour has bit 31 set), any
// other number or numeric text converted, first as signed then as unsigned.
HRESULT ColorBits(const VARIANT& value, std::int32_t& bits)
{
    Variant copy;
    if (HRESULT hr = VariantCopyInd(&copy, &value); FAILED(hr))
        return hr;
    if (copy.vt == VT_UI4 || copy.vt == VT_UINT) {
        bits = static_cast<std::int32_t>(copy.ulVal);
        return S_OK;
    }
    if (SUCCEEDED(copy.changeType(VT_I4)) || SUCCEEDED(copy.changeType(VT_UI4))) {
        bits = copy.lVal;
        return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
}

// Cookie folders arrive with either separator: "/" is used, and the folder ends with one. An
// empty folder stays empty, the current directory, rather than becoming the file-system root.
std::string CookieFolder(std::string folder)
{
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    return folder;
}

} // namespace

std::int32_t CQuillonPro::Number(const PropertyRow& row) const
{
    switch (row.width) {
    case PropertyWidth::Long:
        return m_props.*row.longField;
    case PropertyWidth::Short:
        return m_props.*row.shortField;
    case PropertyWidth::ProcessWide:
        return row.readProcessWide();
    default:
        return 0;
    }
}

void CQuillonPro::StoreNumber(const PropertyRow& row, std::int32_t number)
{
    std::lock_guard hold(m_lock);
    switch (row.width) {
    case PropertyWidth::Long:
        m_props.*row.longField = number;
        break;
    case PropertyWidth::Short:
        // A 16-bit field keeps the low 16 bits.
        m_props.*row.shortField = static_cast<std::int16_t>(number);
        break;
    case PropertyWidth::ProcessWide:
        row.writeProcessWide(number);
        break;
    default:
        break;
    }
}

HRESULT CQuillonPro::GetProperty(const PropertyRow& row, VARIANT& value)
{
    VariantClear(&value);
    if (row.isFont()) {
        // The font object with a reference added; null while the property holds none.
        value.vt = VT_DISPATCH;
        value.pdispVal = nullptr;
        if (IFont* font = FontObject(row.fontIndex))
            font->QueryInterface(IDispatch::iid, reinterpret_cast<void**>(&value.pdispVal));
        return S_OK;
    }
    if (row.textField) {
        value.bstrVal = bstrFromCp1252(m_props.*row.textField);
        if (!value.bstrVal)
            return E_OUTOFMEMORY;
        value.vt = VT_BSTR;
        return S_OK;
    }
    const std::int32_t number = Number(row);
    value.vt = row.getType;
    if (row.getType == VT_I2)
        value.iVal = static_cast<SHORT>(number);
    else if (row.getType == VT_UI4)
        value.ulVal = static_cast<ULONG>(number);
    else
        value.lVal = number;
    return S_OK;
}

bool CQuillonPro::NumberToStore(
    const PropertyRow& row, const VARIANT& value, std::int32_t& number, HRESULT& error) const
{
    error = S_OK;
    if (row.putType == VT_VARIANT) {
        error = ColorBits(value, number);
        return SUCCEEDED(error);
    }
    number = row.putType == VT_I2 ? value.iVal : value.lVal;
    // Only a zoom above 0 is stored; anything else leaves the old one and does nothing.
    if (row.rule == PutRule::ImageZoomFactor && number <= 0)
        return false;
    number = std::clamp(number, row.lowest, row.highest);
    return true;
}

HRESULT CQuillonPro::PutProperty(const PropertyRow& row, const VARIANT& value)
{
    // A rule may navigate, and the container may let the control go inside BeforeNavigate.
    const CallScope call(*this);
    if (m_putListener)
        m_putListener(row, value);
    if (row.rule == PutRule::ReadOnly)
        return E_NOTIMPL;
    if (row.isFont())
        return PutFontProperty(row, value, false);
    std::int32_t oldNumber = 0;
    if (row.textField) {
        std::string text = cp1252FromBstr(value.vt == VT_BSTR ? value.bstrVal : nullptr);
        std::lock_guard hold(m_lock);
        m_props.*row.textField = std::move(text);
    } else {
        std::int32_t number = 0;
        HRESULT error = S_OK;
        if (!NumberToStore(row, value, number, error))
            return error;
        oldNumber = Number(row);
        StoreNumber(row, number);
    }
    if (row.persisted != Persisted::No)
        m_dirty = true;
    ApplyRule(row, oldNumber);
    return S_OK;
}

void CQuillonPro::ApplyRule(const PropertyRow& row, std::int32_t oldNumber)
{
    switch (row.rule) {
    case PutRule::StockColor:
    case PutRule::Repaint:
        RequestRepaint();
        break;
    case PutRule::Bars:
        ArrangeBars();
        RequestRelayout();
        RequestRepaint();
        break;
    case PutRule::PageUrl: {
        CHtmlPage* current = m_navigation->currentPage();
        const bool hasView = current && current->GetFrame() && current->GetFrame()->GetView();
        // Otherwise the text waits for the window, which navigates to it when it is created.
        // A copy: the navigation writes the shown URL back into PageURL as it goes.
        const std::string text = m_props.PageURL;
        if (hasView && !text.empty())
            m_navigation->ParseAndNavigate(text, NavContainerAction | NavNamesSite, 0, {}, {}, {});
        break;
    }
    case PutRule::RelayoutRepaint:
        RequestRelayout();
        RequestRepaint();
        break;
    case PutRule::PagesToCache:
        m_pageManager->SetPagesToCache(m_props.PagesToCache);
        break;
    case PutRule::ButtonMask: {
        InvalidateTitleBar();
        {
            std::lock_guard hold(m_lock);
            m_props.ButtonMask &= 0x7FFFFFFF;
        }
        UpdateButtons();
        break;
    }
    case PutRule::ProxyServer:
        ClearProxySent();
        break;
    case PutRule::ProxyCredentials:
        RebuildProxyCredentials();
        ClearProxySent();
        break;
    case PutRule::Scrollbars:
        RequestRepaint();
        ApplyScrollbarStyles();
        RequestRelayout();
        RequestRepaint();
        break;
    case PutRule::OptionChanged:
        OptionChanged(row.dispid);
        break;
    case PutRule::CookiesDir:
        ApplyCookiesDir();
        break;
    case PutRule::CookieControl:
        m_cookieJar->SetMode(m_props.CookieControl);
        break;
    case PutRule::AnimationControl:
        if (m_hasWindow && oldNumber != m_props.AnimationControl) {
            if (CHtmlPage* top = m_pageManager->GetTopPage())
                top->GetLayout().ApplyAnimationSetting();
        }
        break;
    case PutRule::LayoutControl:
        if (oldNumber != 1 && m_props.LayoutControl == 1 && m_pageManager->GetTopPage()) {
            RequestRelayout();
            RequestRepaint();
        }
        break;
    case PutRule::PaletteHandle:
        SetSharedPalette(static_cast<OLE_HANDLE>(m_props.PaletteHandle));
        break;
    case PutRule::CursorHandle:
        ApplyCursor();
        break;
    case PutRule::ImageZoomFactor:
        RebuildFonts();
        RequestRepaint();
        break;
    case PutRule::Store:
    case PutRule::ReadOnly:
    case PutRule::FontObject:
        break;
    }
}

void CQuillonPro::RebuildProxyCredentials()
{
    std::lock_guard hold(m_lock);
    m_proxyCredentials
        = MakeProxyCredentials(m_props.ProxyServerUserNameHTTP, m_props.ProxyServerPasswordHTTP);
}

// The one proxy state kept: whether the credentials have been sent, which every copy of the
// settings shares.
void CQuillonPro::ClearProxySent()
{
    m_proxySent->store(false);
}

void CQuillonPro::ApplyCookiesDir()
{
    m_cookieJar->Save();
    if (!m_hasWindow)
        return;
    m_cookieJar->RemoveAll();
    m_cookieJar->Load(CookieFolder(m_props.CookiesDir));
}

void CQuillonPro::ApplyCursor()
{
    CHtmlPage* page = m_navigation->focusOrCurrentPage();
    CPageView* view = page && page->GetFrame() ? page->GetFrame()->GetView() : nullptr;
    if (view)
        view->UpdateCursor();
}

} // namespace marvik

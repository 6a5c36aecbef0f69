#pragma once

#include "platform/com/IDispatch.h"

namespace testsupport::fake {

using namespace platform::com;

// The automation members of the HTML control that the program calls, with the control's names,
// dispids and argument types. The stored properties have no members here: the fake's member table
// reads and writes them generically.
class IFakeHtmlControl : public IDispatch {
public:
    using Base = IDispatch;
    static constexpr IID iid { 0xBCDD9F77, 0xC161, 0x4925,
        { 0x82, 0xD2, 0x4A, 0x16, 0x6A, 0xA1, 0x92, 0xA5 } };

    virtual HRESULT Navigate(BSTR url, LONG navFlags, LONG handle, BSTR targetName, BSTR textToPost,
        BSTR extraHeaders, LONG* result) noexcept = 0;
    virtual HRESULT get_LoadStatus(LONG* status) noexcept = 0;
    // 0xFFFFFFFF when no page has the URL.
    virtual HRESULT SetHiddenFlag(BSTR url, LONG hiddenFlag) noexcept = 0;
    virtual HRESULT GetTextSize(BSTR url, LONG* size) noexcept = 0;
    virtual HRESULT GetText(BSTR url, LONG startOffset, LONG length, BSTR* text) noexcept = 0;
    virtual HRESULT GetFormString(
        LONG handle, LONG formIndex, BSTR submitName, BSTR* text) noexcept = 0;
    virtual HRESULT get_CachedPages(IDispatch** pages) noexcept = 0;
    virtual HRESULT DismissPage(BSTR url, LONG* result) noexcept = 0;
    virtual HRESULT DoPrint(
        LONG showPrinterDialog, LONG fromPage, LONG toPage, LONG* pages) noexcept = 0;

protected:
    ~IFakeHtmlControl() = default;
};

} // namespace testsupport::fake

#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

namespace platform::com {

// The platform's font object: a face name, a size in points (as currency) and the style.
class IFont : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0xBEF6E002, 0xA874, 0x101A,
        { 0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB } };

    virtual HRESULT get_Name(BSTR* name) noexcept = 0;
    virtual HRESULT put_Name(BSTR name) noexcept = 0;
    virtual HRESULT get_Size(CY* size) noexcept = 0;
    virtual HRESULT put_Size(CY size) noexcept = 0;
    virtual HRESULT get_Bold(BOOL* bold) noexcept = 0;
    virtual HRESULT put_Bold(BOOL bold) noexcept = 0;
    virtual HRESULT get_Italic(BOOL* italic) noexcept = 0;
    virtual HRESULT put_Italic(BOOL italic) noexcept = 0;
    virtual HRESULT get_Underline(BOOL* underline) noexcept = 0;
    virtual HRESULT put_Underline(BOOL underline) noexcept = 0;
    virtual HRESULT get_Strikethrough(BOOL* strikethrough) noexcept = 0;
    virtual HRESULT put_Strikethrough(BOOL strikethrough) noexcept = 0;
    virtual HRESULT get_Weight(SHORT* weight) noexcept = 0;
    virtual HRESULT put_Weight(SHORT weight) noexcept = 0;
    virtual HRESULT get_Charset(SHORT* charset) noexcept = 0;
    virtual HRESULT put_Charset(SHORT charset) noexcept = 0;
    virtual HRESULT Clone(IFont** font) noexcept = 0;
    // S_OK when the other font has the same name, size and style, else S_FALSE.
    virtual HRESULT IsEqual(IFont* other) noexcept = 0;

protected:
    ~IFont() = default;
};

} // namespace platform::com

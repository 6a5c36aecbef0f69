#pragma once

#include "platform/base/Rect.h"
#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

class QWidget;

namespace platform::com {

class IPropertyPageSite;

// What a page tells its frame about itself; the frame frees the texts.
struct PROPPAGEINFO {
    BSTR title = nullptr;
    SIZEL size;
    BSTR docString = nullptr;
    BSTR helpFile = nullptr;
    DWORD helpContext = 0;
};

// One property page: created by class id, handed the objects to edit, shown inside a parent widget
// of the frame, and asked to apply its changes.
class IPropertyPage : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0xB196B28D, 0xBAB4, 0x101A,
        { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };

    virtual HRESULT SetPageSite(IPropertyPageSite* site) noexcept = 0;
    virtual HRESULT Activate(QWidget* parent, const base::Rect& rect, BOOL modal) noexcept = 0;
    virtual HRESULT Deactivate() noexcept = 0;
    virtual HRESULT GetPageInfo(PROPPAGEINFO* info) noexcept = 0;
    virtual HRESULT SetObjects(ULONG count, IUnknown** objects) noexcept = 0;
    virtual HRESULT Show(UINT command) noexcept = 0;
    virtual HRESULT Move(const base::Rect& rect) noexcept = 0;
    // S_OK when changed, else S_FALSE.
    virtual HRESULT IsPageDirty() noexcept = 0;
    virtual HRESULT Apply() noexcept = 0;
    // Opens the page's help from the given help directory.
    virtual HRESULT Help(const OLECHAR* helpDirectory) noexcept = 0;

protected:
    ~IPropertyPage() = default;
};

} // namespace platform::com

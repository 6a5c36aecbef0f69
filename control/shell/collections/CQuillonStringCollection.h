#pragma once

#include "control/shell/collections/CCollectionItems.h"
#include "control/shell/collections/IStringCollectQuillonPro3.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/server/ModuleLock.h"

#include <string>
#include <vector>

namespace marvik {

// A list of strings handed across the automation interface (the proxy exclusions, for one). The
// strings are kept as the control's Windows-1252 text and cross the interface as automation
// strings. The members below are what the member table binds, and the control calls them directly
// too; item indexes are 1-based.
class CQuillonStringCollection : public platform::com::DispatchObject<IStringCollectQuillonPro3> {
public:
    using BSTR = platform::com::BSTR;
    using HRESULT = platform::com::HRESULT;
    using LONG = platform::com::LONG;

    static const platform::com::DispatchTable& table();

    HRESULT get_Count(LONG* count) noexcept;
    // The count cannot be set: E_NOTIMPL.
    HRESULT put_Count(LONG count) noexcept;
    HRESULT Add(BSTR item, LONG* count) noexcept;
    // The index of the first string equal byte for byte, or -1.
    HRESULT Find(BSTR item, LONG* index) noexcept;
    // A string is removed by value (E_INVALIDARG when absent); anything else is read as a number
    // and removed by index, or, when it is no number, as a string; DISP_E_TYPEMISMATCH when it is
    // neither.
    HRESULT Remove(platform::com::VARIANT indexOrItem, LONG* count) noexcept;
    HRESULT RemoveAll() noexcept;
    HRESULT get_Item(LONG index, BSTR* item) noexcept;
    HRESULT put_Item(LONG index, BSTR item) noexcept;
    // An enumerator over a copy of the strings taken now.
    HRESULT get__NewEnum(platform::com::IUnknown** enumerator) noexcept;

    // The strings as they are now, for the control's own use.
    std::vector<std::string> Items() const { return items_.copy(); }

protected:
    // The rows of the dispinterface; with `readOnly` the edits fail with E_NOTIMPL.
    static std::vector<platform::com::DispatchMember> members(bool readOnly);

    const platform::com::DispatchTable& dispatchTable() const noexcept override { return table(); }
    void* dispatchTarget() noexcept override { return this; }

private:
    platform::com::ModuleLock moduleLock_;
    CCollectionItems<std::string> items_;
};

} // namespace marvik

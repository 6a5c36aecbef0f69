#pragma once

#include "control/shell/collections/CCollectionItems.h"
#include "control/shell/collections/IDWordCollectQuillonPro3.h"
#include "platform/com/DispatchObject.h"
#include "platform/com/server/ModuleLock.h"

#include <vector>

namespace marvik {

// A list of 32-bit values handed across the automation interface (object handles, for one). The
// members below are what the member table binds, and the control calls them directly too; item
// indexes are 1-based.
class CQuillonDWordCollection : public platform::com::DispatchObject<IDWordCollectQuillonPro3> {
public:
    using HRESULT = platform::com::HRESULT;
    using LONG = platform::com::LONG;

    static const platform::com::DispatchTable& table();

    HRESULT get_Count(LONG* count) noexcept;
    // The count cannot be set: E_NOTIMPL.
    HRESULT put_Count(LONG count) noexcept;
    HRESULT Add(LONG item, LONG* count) noexcept;
    // The index of the first equal value, or -1.
    HRESULT Find(LONG item, LONG* index) noexcept;
    HRESULT Remove(LONG index, LONG* count) noexcept;
    HRESULT RemoveAll() noexcept;
    HRESULT get_Item(LONG index, LONG* item) noexcept;
    HRESULT put_Item(LONG index, LONG item) noexcept;
    // An enumerator over a copy of the values taken now.
    HRESULT get__NewEnum(platform::com::IUnknown** enumerator) noexcept;

protected:
    // The rows of the dispinterface; with `readOnly` the edits fail with E_NOTIMPL.
    static std::vector<platform::com::DispatchMember> members(bool readOnly);

    const platform::com::DispatchTable& dispatchTable() const noexcept override { return table(); }
    void* dispatchTarget() noexcept override { return this; }

private:
    platform::com::ModuleLock moduleLock_;
    CCollectionItems<LONG> items_;
};

} // namespace marvik

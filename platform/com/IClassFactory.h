#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

// Makes the objects of one class; a module hands it out from DllGetClassObject.
class IClassFactory : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x00000001, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    // CLASS_E_NOAGGREGATION for a non-null outer object: aggregation is not supported.
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) noexcept = 0;
    // Keeps the module in use (DllCanUnloadNow answers S_FALSE) while locked.
    virtual HRESULT LockServer(BOOL lock) noexcept = 0;

protected:
    ~IClassFactory() = default;
};

} // namespace platform::com

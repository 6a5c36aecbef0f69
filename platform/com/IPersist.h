/*
 * Common base of the persistence interfaces: it reports an object's class id, by which a matching
 * object can be created before loading.
 */
#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

class IPersist : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x0000010C, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    virtual HRESULT GetClassID(CLSID* clsid) noexcept = 0;

protected:
    ~IPersist() = default;
};

} // namespace platform::com

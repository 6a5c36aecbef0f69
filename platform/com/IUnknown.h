#pragma once

#include "platform/com/ComTypes.h"
#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

#include <type_traits>

namespace platform::com {

// The root of every interface. Interfaces are abstract classes built by one compiler from one set
// of headers, so their tables match across modules loaded at run time. Each names its identifier as
// `iid` and its parent as `Base`, which lets an object answer QueryInterface for the whole chain.
// No member lets a C++ exception out: failures travel as HRESULTs.
class IUnknown {
public:
    using Base = void;
    static constexpr IID iid { 0x00000000, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    virtual HRESULT QueryInterface(REFIID riid, void** object) noexcept = 0;
    virtual ULONG AddRef() noexcept = 0;
    virtual ULONG Release() noexcept = 0;

protected:
    ~IUnknown() = default;
};

// True when `riid` names I or one of the interfaces it derives from.
template <class I> constexpr bool interfaceChainHas(REFIID riid)
{
    if constexpr (std::is_void_v<I>)
        return false;
    else
        return I::iid == riid || interfaceChainHas<typename I::Base>(riid);
}

} // namespace platform::com

#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IClassFactory.h"

namespace marvik {

// The class object of a property page while the pages are not available yet: it can be asked for
// and locks the module like any class object, but makes no page (E_NOTIMPL).
class PropertyPagePlaceholderFactory
    : public platform::com::ComObject<platform::com::IClassFactory> {
public:
    platform::com::HRESULT CreateInstance(platform::com::IUnknown* outer,
        platform::com::REFIID riid, void** object) noexcept override;
    platform::com::HRESULT LockServer(platform::com::BOOL lock) noexcept override;
};

} // namespace marvik

#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

namespace platform::com {

inline constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;

// The class id of a ProgID from the registry; a version-independent ProgID is followed through
// its CurVer key. CO_E_CLASSSTRING when the ProgID is not registered.
HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid) noexcept;

// The class object of a class: the font class is built in; any other is looked up under
// CLSID\{...}\InprocServer32, its module loaded and asked through DllGetClassObject.
// REGDB_E_CLASSNOTREG for an unregistered class, CO_E_DLLNOTFOUND for a missing module,
// CO_E_ERRORINDLL for one that does not load or lacks the export; the module's own answer else.
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, REFIID riid, void** object) noexcept;

// A new object of the class through its class object. No aggregation (CLASS_E_NOAGGREGATION).
HRESULT CoCreateInstance(
    REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object) noexcept;

} // namespace platform::com

#pragma once

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "platform/com/TypeLibrary.h"

#include <string>

namespace platform::com {

// What the registry holds about one creatable class of a module.
struct ClassRegistration {
    CLSID clsid;
    std::string progId; // versioned, "Maker.Class.3"
    std::string versionIndependentProgId; // "Maker.Class", with CurVer naming progId
    std::string description;
    // A control also gets the Control, Insertable, ToolboxBitmap32 and MiscStatus keys.
    bool control = false;
    DWORD miscStatus = 0;
    GUID typeLibrary = GUID_NULL; // written with its version when not null
    std::string typeLibraryVersion = "1.0";
    // Whether the class id key names the ProgIDs (ProgID, VersionIndependentProgID); a property
    // page's key does not.
    bool progIdsUnderClassKey = true;
};

// Writes the class's keys in one change: both ProgID keys, and the class id key (replaced whole)
// with ProgID and VersionIndependentProgID (when progIdsUnderClassKey), Programmable,
// InprocServer32 = the module path with ThreadingModel "Apartment", and for a control the control
// keys. SELFREG_E_CLASS on failure.
HRESULT registerClass(
    const ClassRegistration& registration, const std::string& modulePath) noexcept;
// Removes the class id key whole and the ProgID keys that still name this class; the top keys stay.
HRESULT unregisterClass(const ClassRegistration& registration) noexcept;

// TypeLib\{libid}\<major.minor> with the help text and the module path. SELFREG_E_TYPELIB on
// failure.
HRESULT registerTypeLibrary(const TypeLibrary& library, const std::string& modulePath) noexcept;
HRESULT unregisterTypeLibrary(const TypeLibrary& library) noexcept;

} // namespace platform::com

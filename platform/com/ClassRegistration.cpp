/*
 * Writes and removes the registry entries through which a module's classes and type libraries are
 * found. Each public function hands Registry::update a single function that edits the tree from
 * its root, and turns or passes on the result. Registering and unregistering build their key names
 * from the same fields, so the description used to remove a class must match the one used to add
 * it.
 */
#include "platform/com/ClassRegistration.h"

#include "platform/com/Registry.h"

namespace platform::com {
namespace {

void writeProgId(RegistryKey& root, const std::string& name, const ClassRegistration& r)
{
    if (name.empty())
        return;
    RegistryKey& key = root.create(name);
    key.values[""] = r.description;
    key.create("CLSID").values[""] = guidToString(r.clsid);
}

// Removes a ProgID key only while it still names this class: another module may have taken it.
void eraseProgId(RegistryKey& root, const std::string& name, const CLSID& clsid)
{
    const RegistryKey* key = name.empty() ? nullptr : root.find(name);
    if (!key)
        return;
    const RegistryKey* id = key->find("CLSID");
    // The empty iterator only fills the place when there is no CLSID key; the test below checks id
    // first and so does not compare it.
    const auto value
        = id ? id->values.find("") : std::map<std::string, std::string>::const_iterator();
    // A ProgID key without a CLSID, or whose CLSID holds no value, names no other class and is
    // removed as well.
    if (!id || value == id->values.end() || guidFromString(value->second) == clsid)
        root.erase(name);
}

std::string libraryVersion(const TypeLibrary& library)
{
    // Versions 1 and 2 give "1.2". Both library functions use this text as a key name, so they
    // reach the same key.
    return std::to_string(library.majorVersion) + "." + std::to_string(library.minorVersion);
}

} // namespace

HRESULT registerClass(const ClassRegistration& r, const std::string& modulePath) noexcept
{
    const HRESULT hr = Registry().update([&](RegistryKey& root) {
        writeProgId(root, r.progId, r);
        writeProgId(root, r.versionIndependentProgId, r);
        // With the names "Maker.Class" and "Maker.Class.3", the key Maker.Class\CurVer holds
        // "Maker.Class.3".
        if (!r.versionIndependentProgId.empty() && !r.progId.empty())
            root.create(r.versionIndependentProgId).create("CurVer").values[""] = r.progId;

        const std::string classKey = "CLSID\\" + guidToString(r.clsid);
        // Dropping the old key first keeps subkeys of an earlier registration from lingering, such
        // as Control for a class that is no longer a control.
        root.erase(classKey);
        RegistryKey& key = root.create(classKey);
        key.values[""] = r.description;
        if (r.progIdsUnderClassKey && !r.progId.empty())
            key.create("ProgID").values[""] = r.progId;
        if (r.progIdsUnderClassKey && !r.versionIndependentProgId.empty())
            key.create("VersionIndependentProgID").values[""] = r.versionIndependentProgId;
        key.create("Programmable");
        RegistryKey& server = key.create("InprocServer32");
        server.values[""] = modulePath;
        server.values["ThreadingModel"] = "Apartment";
        if (r.control) {
            key.create("Control");
            key.create("Insertable");
            key.create("ToolboxBitmap32").values[""] = modulePath + ", 1";
            RegistryKey& misc = key.create("MiscStatus");
            misc.values[""] = "0";
            // The flags are stored as decimal text under the subkey "1", while MiscStatus itself
            // holds "0".
            misc.create("1").values[""] = std::to_string(r.miscStatus);
        }
        if (!(r.typeLibrary == GUID_NULL)) {
            key.create("TypeLib").values[""] = guidToString(r.typeLibrary);
            key.create("Version").values[""] = r.typeLibraryVersion;
        }
        return S_OK;
    });
    return FAILED(hr) ? SELFREG_E_CLASS : S_OK;
}

HRESULT unregisterClass(const ClassRegistration& r) noexcept
{
    return Registry().update([&](RegistryKey& root) {
        // The class id key belongs to this class alone and goes without a check, while a ProgID
        // may have passed to another class and is checked first.
        root.erase("CLSID\\" + guidToString(r.clsid));
        eraseProgId(root, r.progId, r.clsid);
        eraseProgId(root, r.versionIndependentProgId, r.clsid);
        return S_OK;
    });
}

HRESULT registerTypeLibrary(const TypeLibrary& library, const std::string& modulePath) noexcept
{
    const HRESULT hr = Registry().update([&](RegistryKey& root) {
        const std::string key = "TypeLib\\" + guidToString(library.libid);
        RegistryKey& version = root.create(key + "\\" + libraryVersion(library));
        version.values[""] = library.help;
        // For version 1.0 the full path is TypeLib\{libid}\1.0\0\linux.
        version.create("0\\linux").values[""] = modulePath;
        version.create("FLAGS").values[""] = "0";
        return S_OK;
    });
    return FAILED(hr) ? SELFREG_E_TYPELIB : S_OK;
}

HRESULT unregisterTypeLibrary(const TypeLibrary& library) noexcept
{
    return Registry().update([&](RegistryKey& root) {
        const std::string key = "TypeLib\\" + guidToString(library.libid);
        root.erase(key + "\\" + libraryVersion(library));
        // Looked up after the version is erased: the library's key goes with its last version and
        // stays while another is registered.
        if (const RegistryKey* lib = root.find(key); lib && lib->keys.empty())
            root.erase(key);
        return S_OK;
    });
}

} // namespace platform::com

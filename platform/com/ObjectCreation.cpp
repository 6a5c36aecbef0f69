/*
 * Turns ProgIDs into class ids and class ids into objects. A ProgID is looked up in a registry
 * tree read anew for each call. Objects come from class factories: the font class has one built
 * in, and other classes get theirs from the module the registry names. CoCreateInstance fetches
 * the factory, asks it for one object and lets it go.
 */
#include "platform/com/ObjectCreation.h"

#include "platform/com/ComPtr.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/ModuleLoader.h"
#include "platform/com/Registry.h"
#include "platform/com/StdFont.h"

namespace platform::com {
namespace {

// Follows CurVer chains a few steps at most, so a loop in the registry cannot hang a caller.
constexpr int kMaxCurVerSteps = 4;

// Walks from a ProgID to its class id, moving on to the name under CurVer while there is a usable
// one. `progId` is taken by value because the loop overwrites it; `clsid` is written only on
// success.
HRESULT classIdOf(const RegistryKey& root, std::string progId, CLSID& clsid)
{
    // With a limit of 4, at most five keys are examined: the first and four reached through
    // CurVer. If the fifth points on again, the lookup fails.
    for (int step = 0; step <= kMaxCurVerSteps; ++step) {
        const RegistryKey* key = root.find(progId);
        if (!key)
            return CO_E_CLASSSTRING;
        if (const RegistryKey* curVer = key->find("CurVer")) {
            auto version = curVer->values.find("");
            // An empty CurVer, or one naming its own key, is ignored and this key's CLSID is used.
            if (version != curVer->values.end() && !version->second.empty()
                && version->second != progId) {
                progId = version->second;
                continue;
            }
        }
        const RegistryKey* id = key->find("CLSID");
        if (!id)
            return CO_E_CLASSSTRING;
        auto text = id->values.find("");
        if (text == id->values.end())
            return CO_E_CLASSSTRING;
        const auto parsed = guidFromString(text->second);
        if (!parsed)
            return CO_E_CLASSSTRING;
        clsid = *parsed;
        return S_OK;
    }
    return CO_E_CLASSSTRING;
}

// A class factory for the built-in font class.
class FontFactory : public ComObject<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown* outer, REFIID riid, void** object) noexcept override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        FONTDESC desc;
        desc.name = u"MS Sans Serif";
        // The size is a currency value scaled by 10,000, so 8 points is stored as 80000.
        desc.size.int64 = 8 * 10000;
        return OleCreateFontIndirect(desc, riid, object);
    }
    HRESULT LockServer(BOOL) noexcept override { return S_OK; }
};

} // namespace

HRESULT CLSIDFromProgID(const OLECHAR* progId, CLSID* clsid) noexcept
{
    if (!progId || !clsid)
        return E_INVALIDARG;
    *clsid = GUID_NULL;
    try {
        // ProgIDs are ASCII; anything else can match no key.
        std::string text;
        for (char16_t c : std::u16string_view(progId))
            text.push_back(c < 0x80 ? static_cast<char>(c) : '?');
        // A backslash separates levels in a registry path, so a ProgID holding one is refused.
        if (text.empty() || text.find('\\') != std::string::npos)
            return CO_E_CLASSSTRING;
        RegistryKey root;
        if (HRESULT hr = Registry().read(root); FAILED(hr))
            return hr;
        return classIdOf(root, text, *clsid);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, REFIID riid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    // `context` is a set of bits: others may be combined with the in-process one, but a request
    // without it finds no class.
    if (!(context & CLSCTX_INPROC_SERVER))
        return REGDB_E_CLASSNOTREG;
    // Answered before the registry is read, so the font class needs no registration.
    if (clsid == CLSID_StdFont) {
        ComPtr<FontFactory> factory = makeObject<FontFactory>();
        return factory ? factory->QueryInterface(riid, object) : E_OUTOFMEMORY;
    }
    try {
        std::string path;
        const std::string key = "CLSID\\" + guidToString(clsid) + "\\InprocServer32";
        HRESULT hr = Registry().queryValue(key, "", path);
        if (hr == REGDB_E_KEYMISSING || (SUCCEEDED(hr) && path.empty()))
            return REGDB_E_CLASSNOTREG;
        if (FAILED(hr))
            return hr;
        const LoadedModule* module = nullptr;
        if (hr = ModuleLoader::load(path, &module); FAILED(hr))
            return hr;
        if (!module->getClassObject)
            return CO_E_ERRORINDLL;
        return module->getClassObject(clsid, riid, object);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CoCreateInstance(
    REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (outer)
        return CLASS_E_NOAGGREGATION;
    ComPtr<IClassFactory> factory;
    // The factory is requested as IClassFactory; `riid` applies only to the object it makes.
    if (HRESULT hr = CoGetClassObject(clsid, context, IClassFactory::iid, factory.putVoid());
        FAILED(hr))
        return hr;
    return factory->CreateInstance(nullptr, riid, object);
}

} // namespace platform::com

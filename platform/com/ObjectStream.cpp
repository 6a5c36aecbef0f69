/*
 * Saves and loads objects as a class id followed by the object's own data. Loading reads the id,
 * checks it against the caller's list, creates the object and lets it read on from the same
 * stream. The font loader takes this path with a one-entry list.
 */
#include "platform/com/ObjectStream.h"

#include "platform/com/ComPtr.h"
#include "platform/com/IPersistStream.h"
#include "platform/com/ObjectCreation.h"
#include "platform/com/StdFont.h"
#include "platform/com/StreamReader.h"
#include "platform/com/StreamWriter.h"

#include <algorithm>

namespace platform::com {

HRESULT OleSaveToStream(IPersistStream* object, IStream* stream) noexcept
{
    if (!stream)
        return E_POINTER;
    StreamWriter out(stream);
    if (!object)
        return out.writeGuid(GUID_NULL);
    CLSID clsid;
    // Fetched before anything is written, so a failure here leaves the stream untouched.
    if (HRESULT hr = object->GetClassID(&clsid); FAILED(hr))
        return hr;
    if (HRESULT hr = out.writeGuid(clsid); FAILED(hr))
        return hr;
    // TRUE asks the object to clear its dirty flag.
    return object->Save(stream, TRUE);
}

HRESULT OleLoadFromStream(
    IStream* stream, std::span<const CLSID> allowed, REFIID riid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    if (!stream)
        return E_POINTER;
    CLSID clsid;
    if (HRESULT hr = StreamReader(stream).readGuid(clsid); FAILED(hr))
        return hr;
    // S_FALSE passes a SUCCEEDED test, so callers must also check the pointer for null.
    if (clsid == GUID_NULL)
        return S_FALSE;
    if (std::find(allowed.begin(), allowed.end(), clsid) == allowed.end())
        return CLASS_E_CLASSNOTAVAILABLE;
    ComPtr<IPersistStream> persist;
    if (HRESULT hr = CoCreateInstance(
            clsid, nullptr, CLSCTX_INPROC_SERVER, IPersistStream::iid, persist.putVoid());
        FAILED(hr))
        return hr;
    // `riid` is queried only after loading, so a failed load hands out nothing.
    if (HRESULT hr = persist->Load(stream); FAILED(hr))
        return hr;
    return persist->QueryInterface(riid, object);
}

HRESULT loadFontFromStream(IStream* stream, REFIID riid, void** font) noexcept
{
    static constexpr CLSID fontClasses[] = { CLSID_StdFont };
    return OleLoadFromStream(stream, fontClasses, riid, font);
}

} // namespace platform::com

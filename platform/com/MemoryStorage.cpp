/*
 * Keeps named streams in a map and hands out counted references to them. Both interface methods
 * check their arguments through one helper that also nulls the out pointer. The map holds its own
 * reference, so a replaced stream lives on for those still using it.
 */
#include "platform/com/MemoryStorage.h"

namespace platform::com {

namespace {

// The checks both members make; clears the out pointer first.
HRESULT checkArguments(const OLECHAR* name, bool reserved, IStream** stream)
{
    if (!stream)
        return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    if (!name)
        return STG_E_INVALIDPOINTER;
    return reserved ? STG_E_INVALIDPARAMETER : S_OK;
}

} // namespace

HRESULT MemoryStorage::CreateStream(
    const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2, IStream** stream) noexcept
{
    if (HRESULT hr = checkArguments(name, reserved1 || reserved2, stream); FAILED(hr))
        return hr;
    try {
        std::u16string key(name);
        auto found = streams_.find(key);
        if (found != streams_.end() && !(mode & STGM_CREATE))
            return STG_E_FILEALREADYEXISTS;
        ComPtr<MemoryStream> created = makeObject<MemoryStream>();
        if (!created)
            return E_OUTOFMEMORY;
        *stream = created.get();
        (*stream)->AddRef();
        // The caller's reference is taken before this line because `created` is moved into the map
        // here.
        streams_.insert_or_assign(std::move(key), std::move(created));
    } catch (const std::bad_alloc&) {
        // Insertion can fail after the caller's reference was taken, so that reference is given
        // back.
        if (*stream) {
            (*stream)->Release();
            *stream = nullptr;
        }
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT MemoryStorage::OpenStream(
    const OLECHAR* name, void* reserved1, DWORD, DWORD reserved2, IStream** stream) noexcept
{
    if (HRESULT hr = checkArguments(name, reserved1 || reserved2, stream); FAILED(hr))
        return hr;
    MemoryStream* found = this->stream(name);
    if (!found)
        return STG_E_FILENOTFOUND;
    // Everyone who opens a name shares one stream object and its position, so this rewinds it for
    // earlier holders too.
    if (HRESULT hr = found->Seek(0, STREAM_SEEK_SET, nullptr); FAILED(hr))
        return hr;
    found->AddRef();
    *stream = found;
    return S_OK;
}

MemoryStream* MemoryStorage::stream(std::u16string_view name) const
{
    // The pointer is borrowed: no reference is added.
    auto found = streams_.find(name);
    return found == streams_.end() ? nullptr : found->second.get();
}

} // namespace platform::com

#pragma once

#include "platform/com/IStream.h"

#include <span>

namespace platform::com {

class IPersistStream;

// An object in a stream as containers persist one: its 16-byte class id, then its own data.
// A null object is written as the all-zero class id alone.
HRESULT OleSaveToStream(IPersistStream* object, IStream* stream) noexcept;
// Reads the class id; an all-zero one gives a null object and S_FALSE. Any other must be one of
// `allowed`, since a stored stream may be hostile and creating a class can load its module:
// CLASS_E_CLASSNOTAVAILABLE for a class id not in the list, before anything is created. Then
// creates the object (CoCreateInstance), loads it and hands out `riid`.
HRESULT OleLoadFromStream(
    IStream* stream, std::span<const CLSID> allowed, REFIID riid, void** object) noexcept;
// A stored font record: the standard font class (CLSID_StdFont) or a null font.
HRESULT loadFontFromStream(IStream* stream, REFIID riid, void** font) noexcept;

} // namespace platform::com

#pragma once

#include "platform/com/IStream.h"

namespace platform::com {

class IPersistStream;

// An object in a stream as containers persist one: its 16-byte class id, then its own data.
// A null object is written as the all-zero class id alone.
HRESULT OleSaveToStream(IPersistStream* object, IStream* stream) noexcept;
// Reads the class id, creates the object (CoCreateInstance), loads it and hands out `riid`. An
// all-zero class id gives a null object and S_FALSE.
HRESULT OleLoadFromStream(IStream* stream, REFIID riid, void** object) noexcept;

} // namespace platform::com

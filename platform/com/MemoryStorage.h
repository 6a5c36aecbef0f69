#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IStorage.h"
#include "platform/com/MemoryStream.h"

#include <map>
#include <string>

namespace platform::com {

// A storage of named memory streams, for containers and tests that persist objects without files.
// A stream handed out stays the storage's: what is written through it is what the next
// OpenStream reads.
class MemoryStorage : public ComObject<IStorage> {
public:
    HRESULT CreateStream(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2,
        IStream** stream) noexcept override;
    HRESULT OpenStream(const OLECHAR* name, void* reserved1, DWORD mode, DWORD reserved2,
        IStream** stream) noexcept override;

    // The stream of that name; null when there is none.
    MemoryStream* stream(std::u16string_view name) const;

private:
    std::map<std::u16string, ComPtr<MemoryStream>, std::less<>> streams_;
};

} // namespace platform::com

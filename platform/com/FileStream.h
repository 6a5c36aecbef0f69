#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IStream.h"

#include <filesystem>

namespace platform::com {

// A stream over a file. Open it with create() (read and write, emptied) or openRead().
class FileStream : public ComObject<IStream> {
public:
    // STG_E_FILENOTFOUND or STG_E_ACCESSDENIED when the file cannot be opened.
    static HRESULT create(const std::filesystem::path& path, ComPtr<IStream>& stream) noexcept;
    static HRESULT openRead(const std::filesystem::path& path, ComPtr<IStream>& stream) noexcept;

    explicit FileStream(int fd)
        : fd_(fd)
    {
    }
    ~FileStream() override;

    HRESULT Read(void* buffer, ULONG size, ULONG* read) noexcept override;
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) noexcept override;
    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) noexcept override;
    HRESULT SetSize(ULONGLONG size) noexcept override;
    HRESULT GetSize(ULONGLONG* size) noexcept override;

private:
    int fd_;
};

} // namespace platform::com

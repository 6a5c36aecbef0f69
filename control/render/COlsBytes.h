#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IStream.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::base {
class IByteReader;
}

namespace marvik {

// The bytes a picture decoder reads, front to back: from a file it opens itself or from a URL
// source's reader that someone else owns. Numbers are little-endian. A read that gives fewer bytes
// than asked ends the data (state 2); a failing medium ends it the same way. A source gives no
// sign of being finished other than that: object loads read their sources to the end before
// anything is decoded, so a short read is the end of the data.
//
// Used by one thread at a time (the loading worker that decodes).
class COlsBytes {
public:
    enum State { Closed = 0, DataAvailable = 1, EndOfData = 2 };
    enum Kind { NoKind = 0, FileKind = 1, SourceKind = 3 };

    COlsBytes() = default;
    ~COlsBytes();
    COlsBytes(const COlsBytes&) = delete;
    COlsBytes& operator=(const COlsBytes&) = delete;

    // Closes, then opens the file read-only: 1 on success, 0 when it cannot be opened.
    int OpenFile(const std::string& path);
    // Closes, then reads from the source, which must outlive the stream or its next Close: 1;
    // 0 for no source.
    int AttachSource(platform::base::IByteReader* source);
    // Closed, with nothing attached; an owned file is let go.
    void Close();

    // The file's length while data is available from a file; else 0.
    std::uint64_t GetLength();
    // Up to count bytes while data is available (0 otherwise); fewer than count ends the data.
    std::size_t Read(void* buffer, std::size_t count);
    // 1, 2 or 4 bytes, little-endian; 0 when they are not all there (the data then ends).
    std::uint8_t GetByte();
    std::uint16_t GetWord();
    std::uint32_t GetDword();
    State GetState() const { return m_state; }
    Kind GetKind() const { return m_kind; }

private:
    std::size_t ReadFile(void* buffer, std::size_t count);

    State m_state = Closed;
    Kind m_kind = NoKind;
    platform::com::ComPtr<platform::com::IStream> m_file;
    platform::base::IByteReader* m_source = nullptr;
};

} // namespace marvik

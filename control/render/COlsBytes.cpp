/*
 * Puts a file and a caller's reader behind one forward-only set of reads for the picture decoders.
 * Opening or attaching drops whatever was there and makes data available; Read then picks the
 * medium by kind, and the number readers are built on it. The first read to come up short ends the
 * data, after which reads give nothing until something new is opened or attached.
 */
#include "control/render/COlsBytes.h"

#include "platform/base/IByteReader.h"
#include "platform/com/FileStream.h"

#include <algorithm>
#include <filesystem>
#include <limits>

namespace marvik {

COlsBytes::~COlsBytes()
{
    Close();
}

int COlsBytes::OpenFile(const std::string& path)
{
    Close();
    platform::com::ComPtr<platform::com::IStream> file;
    if (platform::com::FileStream::openRead(std::filesystem::path(path), file)
        != platform::com::S_OK)
        return 0;
    m_file = std::move(file);
    m_kind = FileKind;
    m_state = DataAvailable;
    return 1;
}

int COlsBytes::AttachSource(platform::base::IByteReader* source)
{
    Close();
    if (!source)
        return 0;
    m_source = source;
    m_kind = SourceKind;
    m_state = DataAvailable;
    return 1;
}

void COlsBytes::Close()
{
    m_state = Closed;
    m_kind = NoKind;
    m_file.reset();
    m_source = nullptr;
}

std::uint64_t COlsBytes::GetLength()
{
    if (m_kind != FileKind || m_state != DataAvailable)
        return 0;
    platform::com::ULONGLONG size = 0;
    if (m_file->GetSize(&size) != platform::com::S_OK)
        return 0;
    return size;
}

// The file in pieces a 32-bit count can name; a failing medium gives what came before it.
std::size_t COlsBytes::ReadFile(void* buffer, std::size_t count)
{
    constexpr std::size_t piece = std::numeric_limits<platform::com::ULONG>::max();
    std::size_t done = 0;
    while (done < count) {
        const auto asked = static_cast<platform::com::ULONG>(std::min(count - done, piece));
        platform::com::ULONG got = 0;
        const platform::com::HRESULT result
            = m_file->Read(static_cast<std::uint8_t*>(buffer) + done, asked, &got);
        done += got;
        if (result != platform::com::S_OK || got < asked)
            break;
    }
    return done;
}

std::size_t COlsBytes::Read(void* buffer, std::size_t count)
{
    if (m_state != DataAvailable)
        return 0;
    // The cap holds a reader's count to what was asked, since callers index by it.
    const std::size_t got = m_kind == FileKind ? ReadFile(buffer, count)
                                               : std::min(m_source->Read(buffer, count), count);
    // A read that ends exactly at the last byte leaves the data available; only the next one,
    // which gets less than it asked for, ends it.
    if (got < count)
        m_state = EndOfData;
    return got;
}

std::uint8_t COlsBytes::GetByte()
{
    std::uint8_t byte = 0;
    return Read(&byte, 1) == 1 ? byte : 0;
}

std::uint16_t COlsBytes::GetWord()
{
    std::uint8_t bytes[2] {};
    if (Read(bytes, 2) != 2)
        return 0;
    return static_cast<std::uint16_t>(bytes[0] | bytes[1] << 8);
}

std::uint32_t COlsBytes::GetDword()
{
    std::uint8_t bytes[4] {};
    if (Read(bytes, 4) != 4)
        return 0;
    // The top byte is widened first: shifted as an int, 0x80 or more would reach the sign bit.
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

} // namespace marvik

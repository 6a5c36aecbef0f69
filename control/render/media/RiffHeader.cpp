#include "control/render/media/RiffHeader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <optional>
#include <vector>

namespace marvik {
namespace {

// The part of a file read for its header; AVI and WAV headers lie near the start.
constexpr std::size_t kHeaderBytes = 64 * 1024;
constexpr std::uint32_t kMainHeaderSize = 40; // through the frame height
constexpr std::uint32_t kFormatSize = 16;

std::uint32_t ReadLe32(std::span<const std::uint8_t> b, std::uint64_t at)
{
    return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}

std::uint16_t ReadLe16(std::span<const std::uint8_t> b, std::uint64_t at)
{
    return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}

bool IsId(std::span<const std::uint8_t> b, std::uint64_t at, const char* id)
{
    return std::memcmp(b.data() + at, id, 4) == 0;
}

struct Chunk {
    std::uint64_t body; // offset of the chunk's data
    std::uint32_t size;
};

// Walks the chunks from begin to end (within the file) for the first with that id. Every chunk
// passed must fit in [begin, end); the chunk found must fit too, and its header lie in the bytes.
std::optional<Chunk> FindChunk(std::span<const std::uint8_t> b, std::uint64_t begin,
    std::uint64_t end, const char* id, const char* listType = nullptr)
{
    std::uint64_t at = begin;
    while (at + 8 <= end) {
        if (at + 8 > b.size())
            return std::nullopt; // the header lies beyond what was read
        const std::uint32_t size = ReadLe32(b, at + 4);
        const std::uint64_t body = at + 8;
        if (body + size > end)
            return std::nullopt; // past its container or the file
        const bool match = IsId(b, at, id)
            && (!listType || (size >= 4 && body + 4 <= b.size() && IsId(b, body, listType)));
        if (match)
            return Chunk { body, size };
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

RiffHeader ReadAvi(std::span<const std::uint8_t> b, std::uint64_t end)
{
    const auto list = FindChunk(b, 12, end, "LIST", "hdrl");
    if (!list)
        return {};
    const std::uint64_t listEnd = list->body + list->size;
    const auto main = FindChunk(b, list->body + 4, listEnd, "avih");
    if (!main || main->size < kMainHeaderSize || main->body + kMainHeaderSize > b.size())
        return {};
    RiffHeader header;
    header.width = ReadLe32(b, main->body + 32);
    header.height = ReadLe32(b, main->body + 36);
    if (header.width > kMaxVideoSide || header.height > kMaxVideoSide)
        return {};
    header.kind = RiffHeader::Avi;
    return header;
}

RiffHeader ReadWave(std::span<const std::uint8_t> b, std::uint64_t end)
{
    const auto format = FindChunk(b, 12, end, "fmt ");
    if (!format || format->size < kFormatSize || format->body + kFormatSize > b.size())
        return {};
    RiffHeader header;
    header.kind = RiffHeader::Wave;
    header.formatTag = ReadLe16(b, format->body);
    header.channels = ReadLe16(b, format->body + 2);
    header.samplesPerSecond = ReadLe32(b, format->body + 4);
    header.bitsPerSample = ReadLe16(b, format->body + 14);
    return header;
}

} // namespace

RiffHeader ReadRiffHeader(std::span<const std::uint8_t> bytes, std::uint64_t fileSize)
{
    if (bytes.size() > fileSize || bytes.size() < 12 || !IsId(bytes, 0, "RIFF"))
        return {};
    // The RIFF chunk holds the form type and every other chunk; it must fit in the file.
    const std::uint64_t end = 8 + static_cast<std::uint64_t>(ReadLe32(bytes, 4));
    if (end > fileSize || end < 12)
        return {};
    if (IsId(bytes, 8, "AVI "))
        return ReadAvi(bytes, end);
    if (IsId(bytes, 8, "WAVE"))
        return ReadWave(bytes, end);
    return {};
}

RiffHeader ReadRiffHeaderFromFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return {};
    const std::streamoff size = file.tellg();
    if (size <= 0)
        return {};
    std::vector<std::uint8_t> bytes(
        static_cast<std::size_t>(std::min<std::streamoff>(size, kHeaderBytes)));
    file.seekg(0);
    if (!file.read(
            reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
        return {};
    return ReadRiffHeader(bytes, static_cast<std::uint64_t>(size));
}

} // namespace marvik

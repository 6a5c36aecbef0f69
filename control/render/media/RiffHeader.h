#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace marvik {

// The header of a media file as the players need it before the file plays: an AVI's frame size
// from its main header ("avih" in the "hdrl" list), a WAV's format chunk ("fmt "). Media files
// come from pages and servers: every chunk size is checked against its container and the file,
// and the header must lie within the bytes read.
struct RiffHeader {
    enum Kind { None, Avi, Wave };

    Kind kind = None;
    // Avi: the frame size of the main header.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // Wave: the format chunk's first fields.
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t samplesPerSecond = 0;
    std::uint16_t bitsPerSample = 0;
};

// The largest frame side taken from a main header: window coordinates are 16-bit words.
inline constexpr std::uint32_t kMaxVideoSide = 32767;

// Reads the header from the first bytes of a file of fileSize bytes (bytes.size() <= fileSize);
// kind None when the bytes hold no readable AVI main header or WAV format chunk.
RiffHeader ReadRiffHeader(std::span<const std::uint8_t> bytes, std::uint64_t fileSize);
// The same from a file (its first 64 KiB); kind None when it cannot be read.
RiffHeader ReadRiffHeaderFromFile(const std::string& path);

} // namespace marvik

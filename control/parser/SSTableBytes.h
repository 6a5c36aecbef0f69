#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace marvik {

struct SSMessage;

// A view of a table block with bounds-checked little-endian loads. Loaders check every count,
// offset and row with has() before use; a load outside the block after that would be a fault of
// the loader, so word() still refuses it by throwing rather than reading past the block. The
// lookups that run per character or token read positions the loader has proven with
// provenWord(), which skips the test (the loader robustness tests run it under a sanitizer).
class SSTableBytes {
public:
    SSTableBytes() = default;
    explicit SSTableBytes(std::span<const std::uint8_t> bytes)
        : bytes_(bytes)
    {
    }

    // The registered resource's bytes; raises notFound with the name when there is none.
    static std::span<const std::uint8_t> resource(
        std::string_view name, std::string_view type, const SSMessage& notFound);

    std::size_t size() const { return bytes_.size(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    // Whether [offset, offset + length) lies inside the block, without overflow.
    bool has(std::uint64_t offset, std::uint64_t length) const
    {
        return offset <= bytes_.size() && length <= bytes_.size() - offset;
    }
    std::uint32_t word(std::uint64_t offset) const
    {
        if (!has(offset, 4))
            outside();
        return provenWord(offset);
    }
    std::int32_t signedWord(std::uint64_t offset) const
    {
        return static_cast<std::int32_t>(word(offset));
    }
    // A word at an offset that loading has already found inside the block.
    std::uint32_t provenWord(std::uint64_t offset) const
    {
        std::uint8_t p[4];
        std::memcpy(p, bytes_.data() + offset, 4);
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
            | std::uint32_t(p[3]) << 24;
    }
    SSTableBytes slice(std::uint64_t offset, std::uint64_t length) const;

private:
    [[noreturn]] static void outside();

    std::span<const std::uint8_t> bytes_;
};

} // namespace marvik

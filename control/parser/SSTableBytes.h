#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace marvik {

struct SSMessage;

// A view of a table block with bounds-checked little-endian loads. Loaders check every count,
// offset and row with has() before use; a load outside the block after that would be a fault of
// the loader, so word() still refuses it by throwing rather than reading past the block.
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
    std::uint32_t word(std::uint64_t offset) const;
    std::int32_t signedWord(std::uint64_t offset) const
    {
        return static_cast<std::int32_t>(word(offset));
    }
    SSTableBytes slice(std::uint64_t offset, std::uint64_t length) const;

private:
    std::span<const std::uint8_t> bytes_;
};

} // namespace marvik

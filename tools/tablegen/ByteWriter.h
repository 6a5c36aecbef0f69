#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace marvik::tablegen {

// Little-endian 32-bit words into a byte string, with back-patching for offsets and sizes that
// are known only after what follows them is written.
class ByteWriter {
public:
    void word(std::uint32_t value);
    void signedWord(std::int32_t value) { word(static_cast<std::uint32_t>(value)); }
    void zeros(std::size_t wordCount);
    void patch(std::size_t offset, std::uint32_t value);
    void append(const std::string& bytes) { bytes_ += bytes; }

    std::size_t size() const { return bytes_.size(); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

} // namespace marvik::tablegen

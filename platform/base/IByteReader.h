#pragma once

#include <cstddef>

namespace platform::base {

// A stream of bytes read front to back: a page's source, a picture's data. Readers of it (the HTML
// lexer input, the picture decoders) need nothing else, so they never see where the bytes come
// from.
class IByteReader {
public:
    virtual ~IByteReader() = default;

    // Reads up to count bytes into buffer and returns how many it read; 0 at the end.
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
};

} // namespace platform::base

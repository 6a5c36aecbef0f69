/*
 * Feeds the lexer from its own copy of a byte string, one buffer's worth per refill.
 */
#include "control/parser/SSLexStringInput.h"

#include <algorithm>
#include <cstring>

namespace marvik {

SSLexStringInput::SSLexStringInput(
    std::string_view bytes, int mode, std::size_t bufferSize, std::size_t growStep)
    : SSLexInput(mode, bufferSize, growStep)
    , bytes_(bytes)
{
}

std::size_t SSLexStringInput::nextBuffer()
{
    // Tested first, so that a full buffer at the end of the bytes reports the end instead of
    // raising.
    if (delivered_ == bytes_.size())
        return 0;
    compact();
    if (dataEnd() == bufferSize() && !grow())
        errors_.raise(ssmsg::lexemeTooLong, long(bufferSize()));
    // 5000 bytes with room for 2048 each time arrive as 2048, 2048 and 904.
    std::size_t count = std::min(bufferSize() - dataEnd(), bytes_.size() - delivered_);
    std::memcpy(buffer() + dataEnd(), bytes_.data() + delivered_, count);
    delivered_ += count;
    return count;
}

} // namespace marvik

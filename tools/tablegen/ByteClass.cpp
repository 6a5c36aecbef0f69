/*
 * Builds and combines byte sets as bit sets; each operation returns a new set and leaves its
 * operands unchanged.
 */
#include "tools/tablegen/ByteClass.h"

namespace marvik::tablegen {

ByteClass ByteClass::of(std::string_view bytes)
{
    ByteClass result;
    // Plain char may be signed; without the cast, byte 0xE9 could become a huge index and set()
    // would throw.
    for (char c : bytes)
        result.bits_.set(static_cast<unsigned char>(c));
    return result;
}

ByteClass ByteClass::range(unsigned char low, unsigned char high)
{
    ByteClass result;
    // The counter is wider than a byte so that the loop ends when high is 255.
    for (unsigned c = low; c <= high; ++c)
        result.bits_.set(c);
    return result;
}

ByteClass ByteClass::operator|(const ByteClass& other) const
{
    ByteClass result = *this;
    result.bits_ |= other.bits_;
    return result;
}

ByteClass ByteClass::operator-(const ByteClass& other) const
{
    ByteClass result = *this;
    result.bits_ &= ~other.bits_;
    return result;
}

ByteClass ByteClass::negated() const
{
    // Subtracting from all() rather than flipping the bits keeps bit 256 clear.
    return all() - *this;
}

} // namespace marvik::tablegen

#pragma once

#include <bitset>
#include <string_view>

namespace marvik::tablegen {

// The lexer's alphabet: the 256 byte values and the start-of-input pseudo-character, which the
// runtime yields once before the first byte of an input.
constexpr unsigned AlphabetSize = 257;
constexpr unsigned StartOfInputSymbol = 256;
constexpr unsigned StartOfInputCode = 0xFFFFFFFFu;

using SymbolBits = std::bitset<AlphabetSize>;

// A set of byte values. Negation stays within the bytes: the start-of-input pseudo-character is
// never part of a class, so "anything but a quote" cannot swallow it.
class ByteClass {
public:
    ByteClass() = default;
    static ByteClass of(std::string_view bytes);
    static ByteClass range(unsigned char low, unsigned char high);
    static ByteClass all() { return range(0, 255); }

    ByteClass operator|(const ByteClass& other) const;
    ByteClass operator-(const ByteClass& other) const;
    ByteClass negated() const;

    bool contains(unsigned char byte) const { return bits_[byte]; }
    bool empty() const { return bits_.none(); }
    const SymbolBits& bits() const { return bits_; }

private:
    SymbolBits bits_;
};

} // namespace marvik::tablegen

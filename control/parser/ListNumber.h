#pragma once

#include <cstdint>
#include <string>

namespace marvik {

// The marker of an ordered-list item: the counter in the list's numbering style
// (COrderedListElement::NumberingStyle) followed by ".". The magnitude is written and a negative
// counter gets "-" in front; 0 is "0." in every style. An unknown style writes decimal.
std::string FormatListNumber(int style, std::int32_t counter);

// A, B, ... Z, AA, AB, ... (bijective base 26); n is at least 1.
std::string FormatAlphaNumber(std::int64_t n);

// Upper-case roman numerals, one "M" per thousand; above 10000 the number in decimal.
std::string FormatRomanNumber(std::int64_t n);

} // namespace marvik

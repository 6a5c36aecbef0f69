#include "control/document/FormEncoding.h"

#include <array>

namespace marvik {

namespace {

// The characters written as "%XX". "%" is one of them, so none of the codes written is encoded
// again: one pass gives what encoding "%" first and each other character after it would.
constexpr std::string_view EncodedCharacters = "%\t\n\r!\"#$&'()+,/:;<=>?[\\]^`{|}~";

constexpr std::array<bool, 256> makeEncodedTable()
{
    std::array<bool, 256> table {};
    for (char c : EncodedCharacters)
        table[static_cast<unsigned char>(c)] = true;
    return table;
}

constexpr std::array<bool, 256> Encoded = makeEncodedTable();

} // namespace

void UrlEncode(std::string& text)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (Encoded[byte]) {
            out += '%';
            out += Hex[byte >> 4];
            out += Hex[byte & 0x0F];
        } else {
            out += c == ' ' ? '+' : c;
        }
    }
    text = std::move(out);
}

std::string FormatFormPair(std::string_view name, std::string_view value)
{
    std::string pair(name);
    UrlEncode(pair);
    if (!pair.empty())
        pair += '=';
    std::string encodedValue(value);
    UrlEncode(encodedValue);
    return pair + encodedValue;
}

std::string FormatImagePair(std::string_view name, int x, int y)
{
    std::string encoded(name);
    UrlEncode(encoded);
    const std::string xs = std::to_string(x);
    const std::string ys = std::to_string(y);
    if (encoded.empty())
        return "x=" + xs + "&y=" + ys;
    return encoded + ".x=" + xs + "&" + encoded + ".y=" + ys;
}

} // namespace marvik

#pragma once

#include <string>
#include <string_view>

// The encoding of form submissions: name=value pairs joined by "&".
namespace marvik {

// Encodes in place: "%" as "%25" first, then tab, line feed, carriage return and the characters
// !"#$&'()+,/:;<=>?[\]^`{|}~ as "%" and two upper-case hex digits, then each blank as "+". Every
// other byte, those above 127 among them, stays as it is.
void UrlEncode(std::string& text);

// The encoded name, "=" when the name is not empty, and the encoded value: an empty name gives the
// value alone, an empty value gives "name=".
std::string FormatFormPair(std::string_view name, std::string_view value);

// The click point inside an image button: "name.x=3&name.y=7", or "x=3&y=7" without a name.
std::string FormatImagePair(std::string_view name, int x, int y);

} // namespace marvik

#pragma once

#include <string>
#include <string_view>

namespace marvik {

// The value of a name in the form data the internal pages submit: what follows the first
// occurrence of the name and "=", up to the next "&", or to the end of the data for "dir" and
// "url" (a pattern or URL may hold "&" itself), decoded as a form encodes it ("+" a blank, "%XX" a
// byte). A missing name gives the empty text.
std::string GetFormValue(std::string_view formData, std::string_view name);

} // namespace marvik

#pragma once

#include <string>
#include <string_view>

// The clipboard's text, in the Windows-1252 code page on the program's side and in Unicode on the
// system's, so other programs read and paste it as they would the platform's.
namespace platform::win {

// Puts the text, up to its first NUL as the platform's text format holds it, on the clipboard in
// place of what was there, and returns its length. An empty text leaves the clipboard as it is and
// returns 0.
int setClipboardText(std::string_view text);
// The clipboard's text; empty when it holds none. Characters without a byte become "?".
std::string clipboardText();

} // namespace platform::win

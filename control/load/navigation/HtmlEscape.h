#pragma once

#include <string>
#include <string_view>

namespace marvik {

// What the generated pages insert (titles, URLs, status texts, header lines, names from the disk)
// comes from servers, pages and users: written as it is, it could open tags of its own, a FORM
// aimed at the control's commands among them.

// Text content: "&", "<" and ">" become character references, which the lexer decodes in text.
std::string EscapeHtmlText(std::string_view text);

// A double-quoted attribute value: '"' becomes "&quot;" and "<" "&lt;"; every other byte stands.
// "&" stays as it is, since a reference decoded in a URL would change it ("a=1&amp;b" is read
// back literally after a ";"), and without "<" a value that falls back to a bare one opens no tag.
std::string EscapeHtmlAttribute(std::string_view value);

} // namespace marvik

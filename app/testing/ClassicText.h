#pragma once

#include <QString>

// The texts of a classic item (stem, option texts, rationale) are HTML fragments from the question
// bank. These turn a fragment into the document a rich-text view loads.
namespace velmora {

// Sub- and superscripts in small type: "<sub>" becomes "<small><sub>" and "</sub>"
// "</sub></small>", the same for "<sup>". Whether a tag is there is asked without regard to case,
// but only the lower-case tags are rewritten.
QString WrapSubSup(const QString& text);

// The tag form of the glossary and hint markers ("<!gloss>", "</!gloss>", "<!hint>", "</!hint>")
// turned into the brace form ("{!gloss}" ...), whose braces survive the HTML load as characters.
QString ConvertTagMarkers(const QString& text);

// The fragment as a whole document in the program's classic font (Arial, size 3).
QString ClassicHtml(const QString& fragment);

} // namespace velmora

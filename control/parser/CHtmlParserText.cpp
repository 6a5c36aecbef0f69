// The text productions: runs of text and of line ends, and character references. Text goes to
// the title while one is open, is dropped while the store suppresses text (inside HEAD), and
// otherwise goes to the document, with blanks kept or collapsed.
#include "control/document/CDocumentStore.h"
#include "control/document/IFontCache.h"
#include "control/parser/CHtmlParser.h"

namespace marvik {

// Hidden text (an option label, a text area's content) keeps its blanks, as does text in the
// preformatted and directory fonts and the fonts derived from them.
bool CHtmlParser::keepsWhitespace()
{
    const CHtmlElement* last = document->GetLast();
    if (last && last->UsesSideText())
        return true;
    const int fontClass = document->GetTemplate()->fontClass;
    if (fontClass != blanksFontClass) {
        const int base = fontCache->GetBaseIndex(fontClass);
        blanksFontClass = fontClass;
        blanksKept = base == FontPreformatted || base == FontDir;
    }
    return blanksKept;
}

void CHtmlParser::addText(std::string_view text)
{
    if (inTitle) {
        title.append(text);
        return;
    }
    if (document->IsTextSuppressed() || text.empty())
        return;
    if (keepsWhitespace())
        document->AppendText(text);
    else
        document->AppendCollapsed(text);
}

void CHtmlParser::addLineEnds(std::string_view run)
{
    if (inTitle) {
        // A title is one line: a line break in it is a blank between its words.
        if (!title.empty() && title.back() != ' ')
            title += ' ';
        return;
    }
    if (document->IsTextSuppressed())
        return;
    if (!keepsWhitespace()) {
        document->AppendSpace();
        return;
    }
    // CR LF is one line end; a lone CR or LF is one each.
    std::string newlines;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (run[i] == '\r' && i + 1 < run.size() && run[i + 1] == '\n')
            ++i;
        newlines += '\n';
    }
    document->AppendText(newlines);
}

void CHtmlParser::addNamedReference(std::string_view reference)
{
    const int code = DecodeEntity(reference);
    if (code == 0) {
        addText(reference);
        return;
    }
    const char character = static_cast<char>(code);
    addText(std::string_view(&character, 1));
}

// "&#" and digits, perhaps ";": the digits' character, nothing for 0.
void CHtmlParser::addNumericReference(std::string_view reference)
{
    const int code
        = DecodeNumericReference(reference.substr(std::min<std::size_t>(2, reference.size())));
    if (code == 0)
        return;
    const char character = static_cast<char>(code);
    addText(std::string_view(&character, 1));
}

} // namespace marvik

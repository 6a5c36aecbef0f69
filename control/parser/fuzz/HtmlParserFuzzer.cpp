// Any bytes through the HTML lexer and parser with the generated tables: a parse ends in an accept
// or a syntax error, never reads outside its input, and the lexer always moves on. The bytes are
// then parsed with the grammar actions into a document, with frames and without, which must come
// out whole once finished, and each of its forms builds what it would send. Every attribute value
// the page holds then goes through each attribute reader, and the bytes as a whole through the
// reference decoder and the colour reader.
#include "control/parser/CHtmlParser.h"
#include "control/parser/HtmlColour.h"
#include "control/parser/tests/HtmlDocumentDriver.h"
#include "control/parser/tests/HtmlReaderProbe.h"
#include "control/parser/tests/HtmlTableDriver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace marvik::testing;
    const std::string_view html(reinterpret_cast<const char*>(data), size);
    if (htmlTokenCount(html) > size)
        std::abort();
    htmlReductions(html);
    for (bool noFrames : { false, true }) {
        ParsedPage page(noFrames);
        htmlParseInto(page, html);
        if (!finishedDocumentProblems(page).empty())
            std::abort();
        for (int form = 0, forms = page.store.CountForms(); form < forms; ++form)
            page.store.GetFormQuery(form, "");
    }
    for (HtmlReader reader :
        { HtmlReader::Text, HtmlReader::Number, HtmlReader::Colour, HtmlReader::SideText })
        htmlReadValues(html, AnyValueProduction, reader);
    // Decoding only ever replaces a reference by one character.
    if (marvik::CHtmlParser::DecodeEntities(html).size() > size)
        std::abort();
    marvik::ParseHtmlColor(html);
    return 0;
}

#include "control/parser/tests/HtmlDocumentDriver.h"

#include "control/document/testing/DocumentDump.h"
#include "control/parser/CHtmlParser.h"
#include "control/parser/SSException.h"
#include "control/parser/tests/HtmlTableDriver.h"

namespace marvik::testing {

void htmlParseInto(ParsedPage& page, std::string_view html)
{
    // A load starts the document with an element for the text before the first tag.
    page.store.NewElement(FontNormal, KindText, BreakNone);
    HtmlScanner scan(html);
    CHtmlParser parser(
        &scan.lexer, htmlParseTable(), &page.loader, &page.fonts, &page.store, &page.builder);
    try {
        page.result = parser.parse();
    } catch (const SSException& e) {
        page.result = -1;
        page.error = e.what();
    }
    page.title = parser.GetTitle();
    page.baseFontSize = parser.GetBaseFontSize();
}

std::string htmlDocumentProblems(std::string_view html)
{
    ParsedPage page;
    htmlParseInto(page, html);
    page.builder.FinishDocument();
    const CDocumentStore& store = page.store;
    std::string problems;
    if (store.GetFreezeCount() != 0 || store.GetLastIndex() != store.GetCount() - 1)
        problems += "frozen; ";
    for (int i = 1; i < store.GetCount(); ++i) {
        const CHtmlElement* before = store.GetAt(i - 1);
        const CHtmlElement* element = store.GetAt(i);
        if (element->mainOffset < before->mainOffset || element->sideOffset < before->sideOffset)
            problems += "offsets decrease at " + std::to_string(i) + "; ";
    }
    return problems;
}

std::string htmlDocument(std::string_view html, bool noFrames)
{
    ParsedPage page(noFrames);
    htmlParseInto(page, html);
    std::string out
        = DumpDocument(page.store, [&](int fontClass) { return page.fonts.Describe(fontClass); });
    out += "page: title \"" + page.title + "\" basefont " + std::to_string(page.baseFontSize)
        + " result " + std::to_string(page.result) + page.error + "\n";
    for (const std::string& call : page.loader.calls)
        out += "loader: " + call + "\n";
    return out;
}

} // namespace marvik::testing

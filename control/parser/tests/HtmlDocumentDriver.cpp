/*
 * Runs a page's HTML through reader, lexer and parser into a fresh document, then either dumps the
 * result as text or checks its structure. Both routes start with htmlParseInto, which fills a
 * ParsedPage with the store, the parser's title and flags, and any error. The dump shows the
 * document as the parse left it, while the structural check first finishes it through the builder,
 * because ranges still open would otherwise be reported. Problems are gathered into one string, so
 * an empty string means none were found.
 */
#include "control/parser/tests/HtmlDocumentDriver.h"

#include "control/document/CContainerElement.h"
#include "control/document/CFormElement.h"
#include "control/document/CFrameSetElement.h"
#include "control/document/CMapElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CTableCellElement.h"
#include "control/parser/CHtmlParseReader.h"
#include "control/parser/CHtmlParser.h"
#include "control/parser/SSException.h"
#include "control/parser/tests/HtmlTableDriver.h"

namespace marvik::testing {

namespace {

// The indexes that elements and the store keep of other elements; each must name an element.
std::string indexProblems(const CDocumentStore& store)
{
    const int count = store.GetCount();
    std::string problems;
    // Accepts 0 to count - 1, so -1 is reported as well. The position serves only to label the
    // message; -1 there stands for the store itself.
    auto check = [&](int at, const char* what, int index) {
        if (index < 0 || index >= count)
            problems += std::string(what) + " " + std::to_string(index) + " of "
                + std::to_string(at) + " outside; ";
    };
    // For elements that cover a range: the first index must be the element's own position, and the
    // last must lie between it and the end of the array. A form still open at position 3 with last
    // 0 fails, since 0 < 3.
    auto own = [&](int at, const char* what, int index, int last) {
        if (index != at)
            problems += std::string(what) + " " + std::to_string(index) + " at "
                + std::to_string(at) + "; ";
        if (last < index || last >= count)
            problems += "last " + std::to_string(last) + " of " + std::to_string(at) + "; ";
    };
    for (int i = 0; i < count; ++i) {
        const CHtmlElement* e = store.GetAt(i);
        // The casts are separate tests, not an else chain, so an element matching several types
        // gets the checks of each.
        if (auto* c = dynamic_cast<const CContainerElement*>(e)) {
            own(i, "own", c->ownIndex, c->lastIndex);
            if (!c->IsTable())
                check(i, "table", c->tableIndex);
        }
        if (auto* cell = dynamic_cast<const CTableCellElement*>(e))
            check(i, "row", cell->rowIndex);
        if (auto* frame = dynamic_cast<const CFrameBaseElement*>(e))
            check(i, "parent", frame->parentIndex);
        if (auto* frameSet = dynamic_cast<const CFrameSetElement*>(e))
            own(i, "frameset", frameSet->ownIndex, frameSet->lastIndex);
        if (auto* form = dynamic_cast<const CFormElement*>(e))
            own(i, "form", form->firstIndex, form->lastIndex);
        if (auto* select = dynamic_cast<const CSelectElement*>(e))
            check(i, "label", select->optionLabelIndex);
        // The name map holds maps of this document only.
        if (auto* map = dynamic_cast<const CMapElement*>(e)) {
            // A name that finds nothing passes; only a hit on an element of another kind is a
            // problem.
            const CMapElement* named = store.FindMap(map->name);
            if (named && named->kind != KindMap)
                problems += "map " + map->name + " names no map; ";
        }
    }
    check(-1, "background", store.GetBackgroundElementIndex());
    // Here -1 means no sound and is skipped; the background index has no such exception and must
    // name an element.
    if (store.GetSoundIndex() != -1)
        check(-1, "sound", store.GetSoundIndex());
    return problems;
}

} // namespace

void htmlParseInto(ParsedPage& page, std::string_view html)
{
    // A load starts the document with an element for the text before the first tag.
    page.store.NewElement(FontNormal, KindText, BreakNone);
    MemoryByteReader bytes(html);
    CHtmlParseReader reader(bytes);
    CHtmlLexInput input(&reader);
    CHtmlLexer lexer(&input, htmlLexerTable());
    CHtmlParser parser(
        &lexer, htmlParseTable(), &page.loader, page.fontCache, &page.store, &page.builder);
    // The reader and the parser refer to each other, so this link can be made only once both
    // exist, and it must precede Parse.
    reader.SetParser(&parser);
    try {
        page.result = parser.Parse();
    } catch (const SSException& e) {
        // Elements built before the error stay in the store, and the parser's fields below are
        // still copied.
        page.result = -1;
        page.error = e.what();
    }
    page.title = parser.GetTitle();
    page.baseFontSize = parser.GetBaseFontSize();
    page.hasIndex = parser.HasIndex();
}

std::string htmlDocumentProblems(std::string_view html)
{
    ParsedPage page;
    htmlParseInto(page, html);
    return finishedDocumentProblems(page);
}

std::string finishedDocumentProblems(ParsedPage& page)
{
    page.builder.FinishDocument();
    const CDocumentStore& store = page.store;
    std::string problems;
    if (store.GetFreezeCount() != 0 || store.GetLastIndex() != store.GetCount() - 1)
        problems += "frozen; ";
    // Neighbours may share an offset, as elements without text do; only a decrease is reported.
    for (int i = 1; i < store.GetCount(); ++i) {
        const CHtmlElement* before = store.GetAt(i - 1);
        const CHtmlElement* element = store.GetAt(i);
        if (element->mainOffset < before->mainOffset || element->sideOffset < before->sideOffset)
            problems += "offsets decrease at " + std::to_string(i) + "; ";
    }
    return problems + indexProblems(store);
}

std::string pageDocument(const ParsedPage& page, const FontDescriber& describe)
{
    std::string out = DumpDocument(page.store, describe);
    out += "page: title \"" + page.title + "\" basefont " + std::to_string(page.baseFontSize)
        + (page.hasIndex ? " index" : "") + " result " + std::to_string(page.result) + page.error
        + "\n";
    for (const std::string& call : page.loader.calls)
        out += "loader: " + call + "\n";
    return out;
}

std::string htmlDocument(std::string_view html, bool noFrames)
{
    ParsedPage page(noFrames);
    htmlParseInto(page, html);
    return pageDocument(page, [&](int fontClass) { return page.fonts.Describe(fontClass); });
}

} // namespace marvik::testing

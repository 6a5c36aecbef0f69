#pragma once

#include "control/document/CDocumentBuilder.h"
#include "control/document/CDocumentStore.h"
#include "control/document/testing/DocumentDump.h"
#include "control/parser/tests/FakeFontCache.h"
#include "control/parser/tests/RecordingLoader.h"

#include <string>
#include <string_view>

// Parses pages through the generated tables, the HTML lexer and the parser with its grammar
// actions into a document, as a page load does, with the fake fonts and a recording loader.
namespace marvik::testing {

struct ParsedPage {
    explicit ParsedPage(bool noFrames = false)
        : loader(noFrames)
    {
    }

    CDocumentStore store;
    CDocumentBuilder builder { store };
    FakeFontCache fonts;
    IFontCache* fontCache = &fonts; // the fonts the parse derives from
    RecordingLoader loader;
    int result = 0; // of the parse; -1 when it raised an error
    std::string error;
    std::string title; // the parser's, whether or not it reached the loader
    int baseFontSize = 3;
    bool hasIndex = false;
};

// Parses html into page, which must be fresh, after the element a load starts the document with.
// The parse is not finished: what it leaves open stays open.
void htmlParseInto(ParsedPage& page, std::string_view html);

// Finishes the document a parse left in page, as a load does; then what is wrong with the store,
// empty when nothing is: something left frozen, text offsets that decrease along the elements, an
// index kept in an element or the store that points outside the array, or an element's own index
// that is not where it stands.
std::string finishedDocumentProblems(ParsedPage& page);

// The same for html parsed into a fresh page.
std::string htmlDocumentProblems(std::string_view html);

// The document a parse left in page: its elements, the store's state that differs from a fresh
// store's, the fonts derived through describe, then the parser's title, base font size, ISINDEX
// flag ("index") and result, and the loader's calls.
std::string pageDocument(const ParsedPage& page, const FontDescriber& describe);

// The same for html parsed into a fresh page with the fake fonts. With noFrames, the page is shown
// without frames.
std::string htmlDocument(std::string_view html, bool noFrames = false);

} // namespace marvik::testing

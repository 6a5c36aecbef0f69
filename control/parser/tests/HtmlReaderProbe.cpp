/*
 * Builds a scanner, a fresh document store and a parser for one page, then runs the parse with the
 * grammar actions replaced. The parser calls reduce() for each reduction; when it matches the
 * requested production, read() runs the chosen reader and its string joins results. Those strings
 * outlive a failed parse because they sit in the probe, outside the try block.
 */
#include "control/parser/tests/HtmlReaderProbe.h"

#include "control/document/CDocumentStore.h"
#include "control/parser/CHtmlParser.h"
#include "control/parser/HtmlSymbols.h"
#include "control/parser/SSException.h"
#include "control/parser/SSYaccStackEntry.h"
#include "control/parser/tests/FakeFontCache.h"
#include "control/parser/tests/HtmlTableDriver.h"
#include "control/parser/tests/RecordingLoader.h"

#include <cstdio>

namespace marvik::testing {

namespace {

// Runs no grammar actions, so it needs no builder.
class ReaderProbe : public CHtmlParser {
public:
    // The base class is constructed before loader and fonts, so its constructor gets the addresses
    // of members that do not exist yet and may only keep them.
    ReaderProbe(SSLex* lexer, CDocumentStore* store, int production, HtmlReader reader)
        : CHtmlParser(lexer, htmlParseTable(), &loader, &fonts, store, nullptr)
        , production(production)
        , reader(reader)
    {
    }

    std::vector<std::string> results;

protected:
    SSYaccStackEntry* reduce(std::uint32_t reduced, std::uint32_t length) override
    {
        // Reading happens here, before the blank entry is returned, while the production's symbols
        // are still on the stack for the reader to find.
        if (production == AnyValueProduction ? isValue(length) : int(reduced) == production)
            results.push_back(read());
        return SSYaccStackEntry::create();
    }

private:
    bool isValue(std::uint32_t length) const
    {
        // With length 0 the top entry would belong to an earlier symbol, so only single-symbol
        // productions are looked at. The lexeme can be null and is tested before its token is
        // read.
        const SSLexMatch* lexeme = length == 1 ? elementFromTop(0)->lexeme() : nullptr;
        return lexeme
            && (lexeme->token() == TokValueText || lexeme->token() == TokValueNumber
                || lexeme->token() == TokValueLoopNumber);
    }

    std::string read()
    {
        switch (reader) {
        case HtmlReader::Text:
            return AttrText(true);
        case HtmlReader::Raw:
            return AttrText(false);
        case HtmlReader::Number: {
            bool percent = false;
            const int value = AttrNumber(percent);
            return std::to_string(value) + (percent ? "%" : "");
        }
        case HtmlReader::NumberAtLeast1:
            return std::to_string(AttrNumberAtLeast(1));
        case HtmlReader::Colour: {
            const int colour = AttrColour();
            // Tested before formatting, since masking -1 would print as the valid colour FFFFFF.
            if (colour < 0)
                return "-1";
            char hex[8];
            // Red is the low byte: 0x0000FF prints as "FF0000". Six digits and the terminator fit
            // in the buffer.
            std::snprintf(hex, sizeof hex, "%02X%02X%02X", colour & 0xFF, colour >> 8 & 0xFF,
                colour >> 16 & 0xFF);
            return hex;
        }
        case HtmlReader::SideText: {
            const int index = AddSideText(KindBase);
            if (index < 0)
                return "-1";
            const CHtmlElement* element = document->GetAt(index);
            return std::to_string(element->kind) + (element->UsesSideText() ? " hidden '" : " '")
                + document->GetElementText(index) + "'";
        }
        }
        return {};
    }

    RecordingLoader loader;
    FakeFontCache fonts;
    int production;
    HtmlReader reader;
};

} // namespace

std::vector<std::string> htmlReadValues(std::string_view html, int production, HtmlReader reader)
{
    HtmlScanner scan(html);
    CDocumentStore store;
    ReaderProbe probe(&scan.lexer, &store, production, reader);
    try {
        probe.parse();
    } catch (const SSException&) {
    }
    return probe.results;
}

} // namespace marvik::testing

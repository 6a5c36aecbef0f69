#pragma once

#include "control/parser/SSYacc.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace marvik {

class CDocumentStore;
class IFontCache;
class IHtmlLoader;

// The parser of one page: the HTML parse table over the HTML lexer, with what the grammar actions
// build on: the document store, the page's fonts, the page that runs the parse, and the state a
// page carries across tags (title, base font size, whether an ISINDEX was seen). Built per parse
// on the parsing thread; the table is shared.
//
// Attribute values are the lexeme on top of the parse stack when a value production is reduced.
// Lexemes keep their quotes: every reader first strips one pair of outer double quotes, and of
// outer single quotes except in ALT of AREA and IMG and TITLE of AREA, where a single quote is an
// ordinary character.
class CHtmlParser : public SSYacc {
public:
    // Nothing is owned; all must outlive the parser.
    CHtmlParser(SSLex* lexer, std::shared_ptr<const SSYaccParseTable> table, IHtmlLoader* loader,
        IFontCache* fontCache, CDocumentStore* document);

    // Base font size 3, no ISINDEX seen, not inside a title.
    void Reset();

    bool HasIndex() const { return hasIndex; }
    int GetBaseFontSize() const { return baseFontSize; }
    const std::string& GetTitle() const { return title; }

    // Keyword values of attributes; the word is compared lower-cased (ASCII). ALIGN, IMG ALIGN,
    // VALIGN and CAPTION ALIGN give nothing for a word they do not know; INPUT TYPE gives text.
    static int LookupInputType(std::string_view word);
    static std::optional<int> LookupAlign(std::string_view word);
    static std::optional<int> LookupImageAlign(std::string_view word);
    static std::optional<int> LookupVAlign(std::string_view word);
    static std::optional<int> LookupCaptionAlign(std::string_view word);

    // The character of a named reference ("&lt;", "&eacute"), 0 when the name is unknown or the
    // reference is shorter than three characters. Names of the Latin-1 set respect case first
    // ("&Eacute;" 201, "&eacute;" 233).
    static int DecodeEntity(std::string_view reference);
    // The character of the digits of a numeric reference ("65" of "&#65;"): 1 to 255 as they
    // are, a larger number the Windows-1252 byte of that character or "?"; 0 for 0.
    static int DecodeNumericReference(std::string_view digits);
    // An attribute value with its character references replaced; a reference that names no
    // character, and an "&" that starts none, stays as written.
    static std::string DecodeEntities(std::string_view text);

protected:
    // Readers of the value being reduced.
    std::string AttrText(bool decode) const;
    // The leading number as the C library reads it, 0 when negative; percent tells whether the
    // value ends with "%".
    int AttrNumber(bool& percent) const;
    int AttrNumberAtLeast(int minimum) const;
    int AttrColour() const;
    // Adds an element of the kind in the current style whose text, the decoded value, goes to the
    // side store; returns its index, or -1 when the value is empty.
    int AddSideText(int kind);

    bool hasIndex = false;
    std::string title;
    bool inTitle = false;
    int baseFontSize = 3;
    IFontCache* fontCache;
    CDocumentStore* document;
    IHtmlLoader* loader;

private:
    std::string_view attributeValue() const;
};

} // namespace marvik

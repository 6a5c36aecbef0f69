/*
 * Provides the groundwork of the HTML parse: the route flags of each production, the state a parse
 * works with, the hold on the document, and the readers that turn the lexeme on top of the parse
 * stack into text, numbers or colours. Attribute readers start from attributeValue, which strips
 * the quotes, and convert what is left. Keyword lookups give nothing for an unknown word, except
 * for input types, which fall back to a default. ReleaseDocument ends the document hold, and is
 * called when a parse ends, on destruction, and by CHtmlParseReader before it reads.
 */
#include "control/parser/CHtmlParser.h"

#include "control/document/CDocumentStore.h"
#include "control/parser/HtmlColour.h"
#include "control/parser/HtmlSymbols.h"
#include "control/parser/SSYaccStackEntry.h"
#include "control/url/StringHelpers.h"
#include "platform/base/Cp1252.h"
#include "platform/base/NumberText.h"

#include <algorithm>
#include <iterator>
#include <span>
#include <utility>

namespace marvik {

namespace {

struct Keyword {
    std::string_view word;
    int value;
};

constexpr Keyword InputTypes[] = {
    { "checkbox", 0 },
    { "hidden", 1 },
    { "image", 2 },
    { "password", 3 },
    { "radio", 4 },
    { "reset", 5 },
    { "submit", 6 },
    { "button", 7 },
    { "text", 8 },
    { "entry", 8 },
};
// The value of "text", so an unknown type ends up the same as a text input.
constexpr int UnknownInputType = 8;

constexpr Keyword Alignments[] = {
    { "left", 0 },
    { "bleedleft", 0 },
    { "right", 1 },
    { "bleedright", 1 },
    { "center", 2 },
};

// The numbers differ from those in Alignments: "left" is 1 here but 0 there, so a value from one
// table must not be read as one from the other.
constexpr Keyword ImageAlignments[] = {
    { "top", 0 },
    { "texttop", 0 },
    { "left", 1 },
    { "right", 2 },
    { "middle", 3 },
    { "absmiddle", 3 },
    { "bottom", 4 },
};

constexpr Keyword VerticalAlignments[] = {
    { "top", 0 },
    { "middle", 1 },
    { "bottom", 2 },
    { "baseline", 2 },
};

constexpr Keyword CaptionAlignments[] = {
    { "top", 0 },
    { "bottom", 1 },
};

// Only the searched word is lowered, so the table words must be lower case themselves or they can
// never match.
std::optional<int> lookup(std::span<const Keyword> table, std::string_view word)
{
    const std::string lower = LowerAscii(word);
    for (const Keyword& keyword : table) {
        if (keyword.word == lower)
            return keyword.value;
    }
    return std::nullopt;
}

// The Latin-1 names of HTML 3.2: position i names character 160 + i.
constexpr std::string_view Latin1Names[] = { "nbsp", "iexcl", "cent", "pound", "curren", "yen",
    "brvbar", "sect", "uml", "copy", "ordf", "laquo", "not", "shy", "reg", "macr", "deg", "plusmn",
    "sup2", "sup3", "acute", "micro", "para", "middot", "cedil", "sup1", "ordm", "raquo", "frac14",
    "frac12", "frac34", "iquest", "Agrave", "Aacute", "Acirc", "Atilde", "Auml", "Aring", "AElig",
    "Ccedil", "Egrave", "Eacute", "Ecirc", "Euml", "Igrave", "Iacute", "Icirc", "Iuml", "ETH",
    "Ntilde", "Ograve", "Oacute", "Ocirc", "Otilde", "Ouml", "times", "Oslash", "Ugrave", "Uacute",
    "Ucirc", "Uuml", "Yacute", "THORN", "szlig", "agrave", "aacute", "acirc", "atilde", "auml",
    "aring", "aelig", "ccedil", "egrave", "eacute", "ecirc", "euml", "igrave", "iacute", "icirc",
    "iuml", "eth", "ntilde", "ograve", "oacute", "ocirc", "otilde", "ouml", "divide", "oslash",
    "ugrave", "uacute", "ucirc", "uuml", "yacute", "thorn", "yuml" };
// The 96 names cover codes 160 to 255, with "yuml" last at 255. A missing or extra name would
// shift the codes after it and stops the build here; two swapped names would not.
static_assert(std::size(Latin1Names) == 96);
constexpr int FirstLatin1Code = 160;

// Names outside the Latin-1 table; 153 is the trade mark sign in Windows-1252, the 8-bit character
// set the decoded text uses.
constexpr Keyword MarkupNames[] = {
    { "lt", '<' },
    { "gt", '>' },
    { "amp", '&' },
    { "quot", '"' },
    { "trade", 153 },
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Removes one matching pair at most. A lone quote character is shorter than two and stays as it
// is, as does text whose ends differ.
std::string_view stripQuotes(std::string_view text, bool singleQuotes)
{
    if (text.size() < 2 || text.front() != text.back())
        return text;
    if (text.front() == '"' || (singleQuotes && text.front() == '\''))
        return text.substr(1, text.size() - 2);
    return text;
}

} // namespace

CHtmlParser::CHtmlParser(SSLex* lexer, std::shared_ptr<const SSYaccParseTable> table,
    IHtmlLoader* loader, IFontCache* fontCache, CDocumentStore* document, CDocumentBuilder* builder)
    : SSYacc(lexer, std::move(table))
    , fontCache(fontCache)
    , document(document)
    , builder(builder)
    , loader(loader)
    , routes(HtmlProductionCount, RouteAct)
{
    // Each route starts as RouteAct and gains flags on top, so one production can carry several at
    // once.
    for (int production = 0; production < HtmlProductionCount; ++production) {
        std::uint8_t& route = routes[production];
        if (production <= ProdTagItem)
            route |= RouteNothing;
        if (isLoaderProduction(production))
            route |= RouteLoader;
        if (isFrameProduction(production))
            route |= RouteFrame;
    }
    Reset();
}

CHtmlParser::~CHtmlParser()
{
    ReleaseDocument();
}

int CHtmlParser::Parse()
{
    // The destructor ends the hold on every way out of the parse, an exception included.
    struct Release {
        CHtmlParser& parser;
        ~Release() { parser.ReleaseDocument(); }
    } release { *this };
    blanksFontClass = -1;
    return parse();
}

// May be called with no hold in place, so the reader, the end of a parse and the destructor need
// not know whether another has already released it.
void CHtmlParser::ReleaseDocument()
{
    if (holdingDocument)
        document->EndHoldForWrites();
    holdingDocument = false;
    heldActions = 0;
}

void CHtmlParser::Reset()
{
    // 3 is the default base font size in HTML.
    baseFontSize = 3;
    hasIndex = false;
    inTitle = false;
    optionSelected = false;
    optionValue.reset();
    framesetEnded = false;
}

// Keywords --------------------------------------------------------------------------------------

int CHtmlParser::LookupInputType(std::string_view word)
{
    return lookup(InputTypes, word).value_or(UnknownInputType);
}

std::optional<int> CHtmlParser::LookupAlign(std::string_view word)
{
    return lookup(Alignments, word);
}

std::optional<int> CHtmlParser::LookupImageAlign(std::string_view word)
{
    return lookup(ImageAlignments, word);
}

std::optional<int> CHtmlParser::LookupVAlign(std::string_view word)
{
    return lookup(VerticalAlignments, word);
}

std::optional<int> CHtmlParser::LookupCaptionAlign(std::string_view word)
{
    return lookup(CaptionAlignments, word);
}

// Character references --------------------------------------------------------------------------

int CHtmlParser::DecodeEntity(std::string_view reference)
{
    // The shortest reference is "&", one character and ";". A result of 0 means that the name is
    // unknown.
    if (reference.size() < 3)
        return 0;
    if (reference.front() == '&')
        reference.remove_prefix(1);
    if (reference.back() == ';')
        reference.remove_suffix(1);
    for (const Keyword& name : MarkupNames) {
        if (EqualsNoCase(name.word, reference))
            return name.value;
    }
    const auto* begin = std::begin(Latin1Names);
    const auto* end = std::end(Latin1Names);
    // The exact spelling goes first because case tells letters apart: "Agrave" is 192 and "agrave"
    // is 224. Only a spelling in neither form, such as "AGRAVE", reaches the search that ignores
    // case, which takes the first match, 192.
    auto found = std::find(begin, end, reference);
    if (found == end)
        found = std::find_if(
            begin, end, [&](std::string_view name) { return EqualsNoCase(name, reference); });
    if (found == end)
        return 0;
    return FirstLatin1Code + static_cast<int>(found - begin);
}

int CHtmlParser::DecodeNumericReference(std::string_view digits)
{
    const std::int32_t code = platform::base::readCNumber(digits);
    if (code <= 0)
        return 0;
    // Codes up to 255 are kept as they are; larger ones are mapped to Windows-1252, where 8364,
    // the euro sign, is 128.
    if (code <= 0xFF)
        return code;
    // The low 8 bits would make "&#8364;" a "¬" and "&#266;" a line feed.
    return static_cast<unsigned char>(platform::base::unicodeToCp1252(char32_t(code)));
}

std::string CHtmlParser::DecodeEntities(std::string_view text)
{
    constexpr auto none = std::string_view::npos;
    if (text.find('&') == none)
        return std::string(text);
    std::string result;
    std::size_t rest = 0;
    // The first ";" of the remaining text: kept while the remaining text still starts before it,
    // so each byte is searched a bounded number of times.
    std::size_t semicolon = text.find(';');
    for (;;) {
        const std::size_t amp = text.find('&', rest);
        if (amp == none)
            break;
        if (semicolon != none && semicolon < rest)
            semicolon = text.find(';', rest);
        // Without a ";" ahead nothing more can be a reference, so the rest is copied unchanged
        // after the loop.
        if (semicolon == none)
            break;
        result.append(text.substr(rest, amp - rest));
        // Another "&" before the ";" means that this one is plain text. In "a & b &lt; c" the "&"
        // at 2 is followed by one at 6, before the ";" at 9, so it is copied alone and the second
        // one is decoded, giving "a & b < c".
        const std::size_t nextAmp
            = semicolon > amp ? text.substr(0, semicolon).find('&', amp + 1) : none;
        if (semicolon <= amp + 1 || nextAmp != none) {
            result += '&';
            rest = amp + 1;
            continue;
        }
        const std::string_view reference = text.substr(amp, semicolon - amp + 1);
        // The check above leaves at least three characters, so reference[2] exists. "&#65;" passes
        // on "65", while "&#x41;" has no digit there, is looked up as a name and stays as written.
        const int code = reference[1] == '#' && isDigit(reference[2])
            ? DecodeNumericReference(reference.substr(2, reference.size() - 3))
            : DecodeEntity(reference);
        if (code != 0)
            result += static_cast<char>(code);
        else
            result.append(reference);
        rest = semicolon + 1;
    }
    result.append(text.substr(rest));
    return result;
}

// Attribute readers -----------------------------------------------------------------------------

std::string_view CHtmlParser::attributeValue() const
{
    const SSLexMatch* lexeme = elementFromTop(0)->lexeme();
    if (!lexeme)
        return {};
    const std::uint32_t production = reducingProduction();
    // For these two alt texts single quotes are kept as part of the text; only double quotes are
    // stripped.
    const bool singleQuotes = production != ProdAreaAltText && production != ProdImgAltText;
    return stripQuotes(lexeme->text(), singleQuotes);
}

std::string_view CHtmlParser::lexemeText() const
{
    const SSLexMatch* lexeme = elementFromTop(0)->lexeme();
    return lexeme ? lexeme->text() : std::string_view();
}

std::string CHtmlParser::AttrText(bool decode) const
{
    const std::string_view value = attributeValue();
    return decode ? DecodeEntities(value) : std::string(value);
}

// A negative number becomes 0, and percent is overwritten on each call, whatever it held before.
int CHtmlParser::AttrNumber(bool& percent) const
{
    const std::string_view value = attributeValue();
    percent = !value.empty() && value.back() == '%';
    return std::max(platform::base::readCNumber(value), 0);
}

int CHtmlParser::AttrNumberAtLeast(int minimum) const
{
    return std::max(platform::base::readCNumber(attributeValue()), minimum);
}

// Sets both outputs, one of them to 0, so no earlier size survives: "50%" gives 0 pixels and 50
// percent, "50" the reverse.
void CHtmlParser::AttrSize(std::int32_t& pixels, std::int32_t& percent) const
{
    bool isPercent = false;
    const int value = AttrNumber(isPercent);
    pixels = isPercent ? 0 : value;
    percent = isPercent ? value : 0;
}

int CHtmlParser::AttrColour() const
{
    return ParseHtmlColor(attributeValue());
}

// Returns the new element's index, or -1 for empty text, in which case no element is made. The
// text is decoded before the guard is taken.
int CHtmlParser::AddSideText(int kind)
{
    const std::string text = AttrText(true);
    if (text.empty())
        return -1;
    // The new element takes the open element's style word when it is added; the hidden-text bit
    // must be on before anyone can see it, and before its text is appended, which it sends to the
    // side store.
    const CDocumentStore::Guard guard(*document);
    const int index = document->NewElement(document->GetTemplate()->fontClass, kind, BreakNone);
    document->GetAt(index)->style |= StyleHiddenText;
    document->AppendText(text);
    return index;
}

} // namespace marvik

/*
 * Builds the parser's grammar from the description, in an order where token names come first, then
 * the fixed productions for items, then those of the tags. A tag with attributes gets its own list
 * and attribute nonterminals, and addAttribute hangs the words and their values below them.
 * Production numbers are taken over unchanged, while the names are put together from the tag,
 * attribute and value words.
 */
#include "tools/tablegen/HtmlGrammar.h"

#include "tools/tablegen/HtmlNames.h"
#include "tools/tablegen/HtmlTokens.h"

namespace marvik::tablegen {
namespace {

void addAttribute(Grammar& g, const HtmlDescription& d, const HtmlDescription::Tag& tag,
    const std::string& tagName, int attributeSymbol, const HtmlDescription::Attribute& a)
{
    std::string name = tagName + HtmlNames::identifier(a.words.front());
    // "BORDER=" and "BORDER" both become "Border" as identifiers, so without the suffix TABLE
    // would have two productions called ProdTableBorder; the one without a value becomes
    // ProdTableBorderAlone.
    if (!a.takesEquals()) {
        // TABLE's BORDER without a value beside its BORDER=.
        for (const auto& other : tag.attributes) {
            if (other.words.front() == a.words.front() + "=")
                name += "Alone";
        }
    }
    if (a.valueList < 0) {
        g.add(a.production, attributeSymbol, { a.token }, "Prod" + name);
        return;
    }
    const int valueSymbol = g.nonterminal(name + "Value");
    g.add(a.production, attributeSymbol, { a.token, valueSymbol }, "Prod" + name);
    // The result is dereferenced at once, so a.valueList must be the number of a list present in
    // the description.
    const HtmlDescription::ValueList& list = *d.valueList(a.valueList);
    const std::vector<int> tokens = d.valueTokens(list);
    // Runs parallel to tokens: the number or text token of the list's kind comes first, then the
    // keywords in their order. Keywords and Exact lists have no such leading entry.
    std::vector<std::string> valueNames;
    if (list.kind == HtmlDescription::ValueKind::Number
        || list.kind == HtmlDescription::ValueKind::Loop)
        valueNames.push_back("Number");
    else if (list.kind == HtmlDescription::ValueKind::Text
        || list.kind == HtmlDescription::ValueKind::QuotedTextOnly)
        valueNames.push_back("Text");
    for (const auto& value : list.keywords)
        valueNames.push_back(HtmlNames::valueName(value));
    for (std::size_t i = 0; i < tokens.size(); ++i)
        g.add(a.valueProductions[i], valueSymbol, { tokens[i] }, "Prod" + name + valueNames[i]);
    // The lexer drops a value of the wrong kind and leaves the value list without a token, so the
    // attribute must also parse with nothing after it. This production is the extra last entry of
    // valueProductions.
    g.add(a.valueProductions.back(), valueSymbol, {}, "Prod" + name + "None");
}

} // namespace

Grammar HtmlGrammar::build(const HtmlDescription& d)
{
    Grammar g;
    for (const auto& [token, name] : HtmlNames::tokens(d))
        g.nameTerminal(token, name);
    const int document = g.nonterminal("Document");
    const int items = g.nonterminal("Items");
    const int item = g.nonterminal("Item");
    const int tag = g.nonterminal("Tag");
    g.setStart(document);
    g.setFrequentSymbols(d.frequentTokens);
    g.add(Document, document, { items }, "ProdDocument");
    // Left recursion lets the parser reduce after each item, so its stack does not grow with the
    // document. Since no item is empty, a document needs at least one.
    g.add(MoreItems, items, { items, item }, "ProdMoreItems");
    g.add(FirstItem, items, { item }, "ProdFirstItem");
    g.add(TagItem, item, { tag }, "ProdTagItem");
    g.add(LineEndsItem, item, { HtmlTokens::LineEnds }, "ProdLineEnds");
    g.add(TextItem, item, { HtmlTokens::Characters }, "ProdText");
    g.add(AmpersandItem, item, { HtmlTokens::Ampersand }, "ProdAmpersand");
    g.add(NamedReferenceItem, item, { HtmlTokens::NamedReference }, "ProdNamedReference");
    g.add(NumericReferenceItem, item, { HtmlTokens::NumericReference }, "ProdNumericReference");
    // Two tokens are enough here, because the lexer drops everything between the name and the ">".
    g.add(UnknownTag, tag, { HtmlTokens::UnknownTag, HtmlTokens::TagEnd }, "ProdUnknownTag");
    g.add(
        UnknownEndTag, tag, { HtmlTokens::UnknownEndTag, HtmlTokens::TagEnd }, "ProdUnknownEndTag");

    for (const auto& t : d.tags) {
        const std::string name = HtmlNames::identifier(t.names.front());
        if (!t.hasAttributes()) {
            g.add(t.production, tag, { t.token, HtmlTokens::TagEnd }, "Prod" + name);
            continue;
        }
        const int list = g.nonterminal(name + "Attributes");
        const int attribute = g.nonterminal(name + "Attribute");
        g.add(t.production, tag, { t.token, list, HtmlTokens::TagEnd }, "Prod" + name);
        g.add(t.listProduction, list, { list, attribute }, "Prod" + name + "Attributes");
        // The list starts from this empty production, which is reduced before the first attribute
        // is read; a tag written without attributes takes the same path.
        g.add(t.emptyListProduction, list, {}, "Prod" + name + "NoAttributes");
        for (const auto& a : t.attributes)
            addAttribute(g, d, t, name, attribute, a);
    }
    return g;
}

} // namespace marvik::tablegen

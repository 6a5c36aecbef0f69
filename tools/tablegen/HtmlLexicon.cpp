#include "tools/tablegen/HtmlLexicon.h"

#include "tools/tablegen/HtmlTokens.h"

#include <map>
#include <stdexcept>

namespace marvik::tablegen {
namespace {

using T = HtmlTokens;
using Kind = HtmlDescription::ValueKind;

const ByteClass Blank = ByteClass::of(" \t\r\n\f");
const ByteClass Letter = ByteClass::range('A', 'Z') | ByteClass::range('a', 'z');
const ByteClass Digit = ByteClass::range('0', '9');
const ByteClass NameChar = Letter | Digit;
const ByteClass LineEnd = ByteClass::of("\r\n");

Pattern bytes(const ByteClass& c)
{
    return Pattern::bytes(c);
}
Pattern anyBut(std::string_view chars)
{
    return bytes(ByteClass::of(chars).negated());
}
Pattern text(std::string_view t)
{
    return Pattern::literal(t);
}

// Every list ignores the start-of-input pseudo-character in its start state, whichever list
// an input begins in.
ExpressionList startList(const std::string& name)
{
    ExpressionList list;
    list.name = name;
    list.add(Pattern::startOfInput(), T::Dropped, IgnoreMatch);
    return list;
}

// A value in double or single quotes (or double only): the quotes stay in the lexeme, and the
// attribute readers remove them.
Pattern quoted(const Pattern& inside, bool singleQuotes = true)
{
    const Pattern dq = text("\"") + inside + text("\"");
    return singleQuotes ? dq | (text("'") + inside + text("'")) : dq;
}

// A string in double quotes, or in single quotes too; oneOrMore leaves out the empty string.
Pattern quotedString(bool singleQuotes, bool allowEmpty)
{
    auto in = [&](std::string_view quote) {
        const Pattern inside = anyBut(quote);
        return text(quote) + (allowEmpty ? inside.zeroOrMore() : inside.oneOrMore()) + text(quote);
    };
    return singleQuotes ? in("\"") | in("'") : in("\"");
}

ExpressionList contentList(const HtmlDescription& d)
{
    ExpressionList list = startList("content");
    for (const auto& tag : d.tags) {
        const int enters = tag.list >= 0 ? tag.list : T::SkipTagList;
        for (const auto& name : tag.names)
            list.add(text("<") + Pattern::literalNoCase(name), tag.token, PushList, enters);
    }
    // A known tag name matches as long as an unknown one; being listed first, it wins, and a
    // longer name (TABLEX, TABLE1) is the unknown tag.
    const Pattern name = bytes(NameChar).oneOrMore();
    list.add(text("<") + name, T::UnknownTag, PushList, T::SkipTagList);
    list.add(text("</") + name, T::UnknownEndTag, PushList, T::SkipTagList);
    list.add(text("<!"), T::Declaration, IgnoreMatch | PushList, T::DeclarationList);
    list.add(text("<!--"), T::Comment, IgnoreMatch | PushList, T::CommentList);
    list.add(bytes(LineEnd).oneOrMore(), T::LineEnds, 0);
    list.add(anyBut("\r\n&<").oneOrMore(), T::Characters, 0);
    list.add(text("&#") + bytes(Digit).oneOrMore() + text(";").optional(), T::NumericReference, 0);
    list.add(text("&"), T::Ampersand, 0);
    list.add(text("&") + bytes(Letter) + bytes(NameChar).zeroOrMore() + text(";").optional(),
        T::NamedReference, 0);
    return list;
}

ExpressionList skipTagList()
{
    ExpressionList list = startList("rest of a tag");
    list.add(anyBut(">").oneOrMore(), T::Dropped, IgnoreMatch);
    list.add(text(">"), T::TagEnd, PopList);
    return list;
}

ExpressionList declarationList()
{
    ExpressionList list = startList("declaration");
    list.add(anyBut(">").oneOrMore(), T::Dropped, IgnoreMatch);
    list.add(text(">"), T::Dropped, IgnoreMatch | PopList);
    return list;
}

ExpressionList commentList()
{
    ExpressionList list = startList("comment");
    list.add(text("-->"), T::Dropped, IgnoreMatch | PopList);
    list.add(anyBut("-").oneOrMore(), T::Dropped, IgnoreMatch);
    list.add(text("-"), T::Dropped, IgnoreMatch);
    return list;
}

ExpressionList tagList(const std::vector<const HtmlDescription::Tag*>& tags)
{
    ExpressionList list = startList("attributes of " + tags.front()->names.front());
    list.add(bytes(Blank).oneOrMore(), T::Dropped, IgnoreMatch);
    list.add(text(">"), T::TagEnd, PopList);
    std::map<std::string, bool> seen;
    for (const auto* tag : tags) {
        for (const auto& a : tag->attributes) {
            for (const auto& word : a.words) {
                if (!seen.emplace(word, true).second)
                    continue;
                if (!a.takesEquals()) {
                    list.add(Pattern::literalNoCase(word), a.token, 0);
                    continue;
                }
                const Pattern p = Pattern::literalNoCase(word.substr(0, word.size() - 1))
                    + bytes(Blank).zeroOrMore() + text("=");
                if (a.valueList >= 0)
                    list.add(p, a.token, PushList, a.valueList);
                else
                    list.add(p, a.token, 0);
            }
        }
    }
    // Anything else in a tag is dropped: other words, a lone "=", quoted pieces, and a quote
    // that is never closed (alone, so that the rest of the tag is still read).
    list.add(anyBut(" \t\r\n\f>=\"'").oneOrMore(), T::Dropped, IgnoreMatch);
    list.add(text("="), T::Dropped, IgnoreMatch);
    list.add(quotedString(true, true), T::Dropped, IgnoreMatch);
    list.add(bytes(ByteClass::of("\"'")), T::Dropped, IgnoreMatch);
    return list;
}

Pattern numberPattern()
{
    return bytes(ByteClass::of("+-")).optional() + bytes(Digit)
        + bytes(Digit | ByteClass::of(".%")).zeroOrMore();
}

void addKeyword(ExpressionList& list, const HtmlDescription::Value& value, bool caseless)
{
    for (const auto& word : value.words) {
        const Pattern bare = caseless ? Pattern::literalNoCase(word) : text(word);
        list.add(bare | quoted(bare), value.token, PopList);
    }
}

ExpressionList valueList(const HtmlDescription::ValueList& v)
{
    ExpressionList list = startList("value list " + std::to_string(v.list));
    list.add(bytes(Blank).oneOrMore(), T::Dropped, IgnoreMatch);
    const Pattern bareText = anyBut(" \t\r\n\f>").oneOrMore();
    switch (v.kind) {
    case Kind::Number:
    case Kind::Loop: {
        const int token = v.kind == Kind::Number ? T::Number : T::LoopNumber;
        // A quoted value that starts like a number reads as that number, as a bare one does.
        list.add(
            numberPattern() | quoted(numberPattern() + anyBut("\"'").zeroOrMore()), token, PopList);
        for (const auto& keyword : v.keywords)
            addKeyword(list, keyword, true);
        break;
    }
    case Kind::Text:
    case Kind::QuotedTextOnly: {
        const bool singleQuotes = v.kind == Kind::Text;
        list.add(quoted(Pattern::empty(), singleQuotes), T::Dropped, IgnoreMatch | PopList);
        list.add(quotedString(singleQuotes, false), T::Text, PopList);
        list.add(bareText, T::Text, PopList);
        break;
    }
    case Kind::Keywords:
    case Kind::Exact:
        for (const auto& keyword : v.keywords)
            addKeyword(list, keyword, v.kind == Kind::Keywords);
        break;
    }
    // A value of the wrong kind is dropped and ends the value list: the attribute then has no
    // value. Keyword lists drop any other word; number lists only words that start with a
    // letter, so that "50px" still reads as 50.
    const ByteClass badStart
        = v.kind == Kind::Keywords || v.kind == Kind::Exact ? NameChar : Letter;
    if (v.kind != Kind::Text && v.kind != Kind::QuotedTextOnly) {
        list.add(
            bytes(badStart) + anyBut(" \t\r\n\f>").zeroOrMore(), T::Dropped, IgnoreMatch | PopList);
        list.add(quotedString(true, true), T::Dropped, IgnoreMatch | PopList);
    }
    // Anything that cannot start a value, above all the ">" that ends the tag, ends the list
    // with an empty match.
    list.add(Pattern::empty(), T::Dropped, IgnoreMatch | PopList);
    return list;
}

} // namespace

std::vector<ExpressionList> HtmlLexicon::build(const HtmlDescription& d)
{
    std::vector<ExpressionList> lists(T::ListCount);
    std::vector<bool> defined(T::ListCount);
    auto define = [&](int index, ExpressionList list) {
        if (index < 0 || index >= T::ListCount || defined[index])
            throw std::runtime_error(
                "expression list " + std::to_string(index) + " is out of range or defined twice");
        defined[index] = true;
        lists[index] = std::move(list);
    };
    define(T::ContentList, contentList(d));
    define(T::SkipTagList, skipTagList());
    define(T::DeclarationList, declarationList());
    define(T::CommentList, commentList());
    for (const auto& v : d.valueLists)
        define(v.list, valueList(v));
    std::map<int, std::vector<const HtmlDescription::Tag*>> tagsByList;
    for (const auto& tag : d.tags) {
        if (tag.list >= 0)
            tagsByList[tag.list].push_back(&tag);
    }
    for (const auto& [index, tags] : tagsByList)
        define(index, tagList(tags));
    for (int i = 0; i < T::ListCount; ++i) {
        if (!defined[i])
            throw std::runtime_error("expression list " + std::to_string(i) + " is not defined");
    }
    return lists;
}

} // namespace marvik::tablegen

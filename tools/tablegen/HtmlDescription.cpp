/*
 * Reads a line-based description of tags, attributes and their values, and checks how it assigns
 * token numbers. Each line is split into words, and its first word selects the kind of entry.
 * Order matters: an attribute belongs to the last tag read, and a value list must come before the
 * attributes that refer to it. Reading stops with an exception at the first bad line, whereas
 * tokenProblems() gathers all conflicts in a finished description.
 */
#include "tools/tablegen/HtmlDescription.h"

#include "tools/tablegen/HtmlTokens.h"

#include <map>
#include <sstream>
#include <stdexcept>

namespace marvik::tablegen {
namespace {

// Empty parts between separators are kept, but a trailing separator adds none: "a||b" gives three
// parts and "a|" gives one. Empty text gives no parts.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
        parts.push_back(part);
    return parts;
}

int number(const std::string& word)
{
    std::size_t used = 0;
    const int value = std::stoi(word, &used);
    // stoi stops at the first character that does not fit, so "12x" would pass as 12 without this
    // test.
    if (used != word.size())
        throw std::invalid_argument(word);
    return value;
}

int listOrNone(const std::string& word)
{
    return word == "-" ? -1 : number(word);
}

HtmlDescription::ValueKind kindOf(const std::string& word)
{
    static const std::map<std::string, HtmlDescription::ValueKind> kinds = {
        { "number", HtmlDescription::ValueKind::Number },
        { "text", HtmlDescription::ValueKind::Text },
        { "text2", HtmlDescription::ValueKind::QuotedTextOnly },
        { "loop", HtmlDescription::ValueKind::Loop },
        { "keywords", HtmlDescription::ValueKind::Keywords },
        { "exact", HtmlDescription::ValueKind::Exact },
    };
    auto found = kinds.find(word);
    if (found == kinds.end())
        throw std::invalid_argument(word);
    return found->second;
}

// Reads words:token or words:token:name. "left|start:301:Left" gives the words left and start,
// token 301 and the name Left; without the third part the name is empty.
HtmlDescription::Value valueOf(const std::string& word)
{
    const auto parts = split(word, ':');
    if (parts.size() < 2 || parts.size() > 3)
        throw std::invalid_argument(word);
    HtmlDescription::Value value;
    value.words = split(parts[0], '|');
    value.token = number(parts[1]);
    value.name = parts.size() == 3 ? parts[2] : "";
    return value;
}

} // namespace

HtmlDescription HtmlDescription::read(std::istream& in)
{
    HtmlDescription d;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        // Counted before blank and comment lines are skipped, so that error messages give the true
        // position in the input.
        ++lineNumber;
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty() || w[0][0] == '#')
            continue;
        try {
            if (w[0] == "frequent") {
                for (std::size_t i = 1; i < w.size(); ++i)
                    d.frequentTokens.push_back(number(w[i]));
            } else if (w[0] == "values" && w.size() >= 3) {
                ValueList list { number(w[1]), kindOf(w[2]), {} };
                for (std::size_t i = 3; i < w.size(); ++i)
                    list.keywords.push_back(valueOf(w[i]));
                d.valueLists.push_back(list);
            } else if (w[0] == "tag"
                && (w.size() == 5 || (w.size() == 8 && w[5] == "attributes"))) {
                // The two -1 values stand until the longer form of the line, with the word
                // attributes and two more numbers, replaces them.
                Tag tag { number(w[1]), number(w[2]), listOrNone(w[3]), split(w[4], '|'), -1, -1,
                    {} };
                if (w.size() == 8) {
                    tag.listProduction = number(w[6]);
                    tag.emptyListProduction = number(w[7]);
                }
                d.tags.push_back(tag);
            } else if (w[0] == "attribute" && w.size() >= 5 && !d.tags.empty()
                && d.tags.back().hasAttributes()) {
                Attribute a { number(w[1]), number(w[2]), split(w[3], '|'), listOrNone(w[4]), {} };
                for (std::size_t i = 5; i < w.size(); ++i)
                    a.valueProductions.push_back(number(w[i]));
                const ValueList* values = a.valueList >= 0 ? d.valueList(a.valueList) : nullptr;
                // An attribute with a value list needs one production more than the list has
                // tokens. A number list with two keywords has three tokens, so the line must end
                // with four productions. A list number not read so far is refused too.
                if (a.valueList >= 0
                    && (!values || a.valueProductions.size() != d.valueTokens(*values).size() + 1))
                    throw std::invalid_argument("value productions");
                // Without a value list there is nothing for value productions to belong to.
                if (a.valueList < 0 && !a.valueProductions.empty())
                    throw std::invalid_argument("value productions");
                d.tags.back().attributes.push_back(a);
            } else {
                // Reached by unknown first words, by lines with the wrong number of words and by
                // attributes with no suitable tag before them.
                throw std::invalid_argument(w[0]);
            }
        } catch (const std::logic_error& e) {
            throw std::runtime_error(
                "line " + std::to_string(lineNumber) + ": cannot read \"" + e.what() + "\"");
        }
    }
    return d;
}

std::vector<std::string> HtmlDescription::tokenProblems() const
{
    // The fixed tokens are entered first, so a description that reuses one of them is reported as
    // the second claimant.
    std::map<int, std::string> owner = {
        { HtmlTokens::LineEnds, "content" },
        { HtmlTokens::Characters, "content" },
        { HtmlTokens::NumericReference, "content" },
        { HtmlTokens::Ampersand, "content" },
        { HtmlTokens::NamedReference, "content" },
        { HtmlTokens::Declaration, "content" },
        { HtmlTokens::Comment, "content" },
        { HtmlTokens::UnknownTag, "content" },
        { HtmlTokens::UnknownEndTag, "content" },
        { HtmlTokens::TagEnd, "the end of a tag" },
        { HtmlTokens::Number, "a number value" },
        { HtmlTokens::Text, "a text value" },
        { HtmlTokens::LoopNumber, "a number value" },
    };
    std::vector<std::string> problems;
    // The first claim on a token stays; a later one is a problem only if its text differs. If 301
    // is claimed for the value left in two lists, that is accepted, but a further claim for the
    // value right is reported.
    auto claim = [&](int token, const std::string& what) {
        auto [it, added] = owner.emplace(token, what);
        if (!added && it->second != what)
            problems.push_back("token " + std::to_string(token) + " is given to " + it->second
                + " and to " + what);
    };
    for (const ValueList& list : valueLists) {
        // Only the first spelling identifies a value, so lists sharing a token must put the same
        // word first.
        for (const Value& value : list.keywords)
            claim(value.token, "the value " + value.words.front());
    }
    for (const Tag& tag : tags) {
        claim(tag.token, "the tag " + tag.names.front());
        for (const Attribute& a : tag.attributes) {
            // Attribute words share one token across tags; a token means one word.
            claim(a.token, "the attribute " + a.words.front());
            if (a.token < 1 || a.token > MaxAttributeToken)
                problems.push_back("token " + std::to_string(a.token) + " of " + a.words.front()
                    + " is outside 1 to " + std::to_string(MaxAttributeToken));
        }
    }
    return problems;
}

// Returns the first list with this number, or null. The pointer leads into valueLists and becomes
// invalid if that vector grows.
const HtmlDescription::ValueList* HtmlDescription::valueList(int list) const
{
    for (const ValueList& v : valueLists) {
        if (v.list == list)
            return &v;
    }
    return nullptr;
}

// Gives the token of the list's kind, if it has one, followed by the keyword tokens in their
// listed order. Both text kinds share one token, while Keywords and Exact contribute none of their
// own. read() relies on the length of this result to check an attribute's productions.
std::vector<int> HtmlDescription::valueTokens(const ValueList& list) const
{
    std::vector<int> tokens;
    if (list.kind == ValueKind::Number)
        tokens.push_back(HtmlTokens::Number);
    else if (list.kind == ValueKind::Loop)
        tokens.push_back(HtmlTokens::LoopNumber);
    else if (list.kind == ValueKind::Text || list.kind == ValueKind::QuotedTextOnly)
        tokens.push_back(HtmlTokens::Text);
    for (const Value& v : list.keywords)
        tokens.push_back(v.token);
    return tokens;
}

} // namespace marvik::tablegen

/*
 * Derives C++ identifiers from the words of the description and assigns one name to each token
 * number. The token map is filled in order of precedence: fixed tokens, keyword values, then tags
 * with their attributes. Since emplace leaves an existing entry alone, the first name given to a
 * number stays.
 */
#include "tools/tablegen/HtmlNames.h"

#include "tools/tablegen/HtmlTokens.h"

#include <cctype>

namespace marvik::tablegen {

std::string HtmlNames::identifier(const std::string& word)
{
    std::string name;
    bool upper = true;
    for (char c : word) {
        // The upper flag is left as it was, so a leading slash still gives a capital after it:
        // "/P" becomes "EndP".
        if (c == '/') {
            name += "End";
            continue;
        }
        // Other punctuation is dropped and starts a new capital, which also means that "HREF=" and
        // "HREF" give the same identifier. The cast is needed because isalnum is undefined for
        // negative char values.
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c)))
                      : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        upper = false;
    }
    return name;
}

std::string HtmlNames::valueName(const HtmlDescription::Value& value)
{
    // The word is used only when no name is given, so such a value needs at least one word.
    return value.name.empty() ? identifier(value.words.front()) : value.name;
}

std::map<int, std::string> HtmlNames::tokens(const HtmlDescription& d)
{
    std::map<int, std::string> names = {
        { HtmlTokens::LineEnds, "TokLineEnds" },
        { HtmlTokens::Characters, "TokText" },
        { HtmlTokens::NumericReference, "TokNumericReference" },
        { HtmlTokens::Ampersand, "TokAmpersand" },
        { HtmlTokens::NamedReference, "TokNamedReference" },
        { HtmlTokens::Declaration, "TokDeclaration" },
        { HtmlTokens::Comment, "TokComment" },
        { HtmlTokens::UnknownTag, "TokUnknownTag" },
        { HtmlTokens::UnknownEndTag, "TokUnknownEndTag" },
        { HtmlTokens::TagEnd, "TokTagEnd" },
        { HtmlTokens::Number, "TokValueNumber" },
        { HtmlTokens::Text, "TokValueText" },
        { HtmlTokens::LoopNumber, "TokValueLoopNumber" },
    };
    for (const auto& list : d.valueLists) {
        for (const auto& value : list.keywords)
            names.emplace(value.token, "TokValue" + valueName(value));
    }
    std::map<std::string, int> tokenOfWord;
    for (const auto& tag : d.tags) {
        names.emplace(tag.token, "Tok" + identifier(tag.names.front()));
        for (const auto& a : tag.attributes) {
            // Tags may share an attribute token; the name from the first tag that has it is kept.
            if (names.count(a.token))
                continue;
            std::string word = identifier(a.words.front());
            // If BORDER= and BORDER of TABLE have two tokens and no earlier tag used the word, the
            // first is named TokAttrBorder and the second TokAttrTableBorder.
            auto [it, added] = tokenOfWord.emplace(word, a.token);
            if (!added && it->second != a.token)
                word = identifier(tag.names.front()) + word;
            names.emplace(a.token, "TokAttr" + word);
        }
    }
    return names;
}

} // namespace marvik::tablegen

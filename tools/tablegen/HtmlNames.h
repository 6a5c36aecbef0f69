#pragma once

#include "tools/tablegen/HtmlDescription.h"

#include <map>
#include <string>

namespace marvik::tablegen {

// Identifiers for the generated header: "HTTP-EQUIV=" becomes "HttpEquiv", "/PRE" "EndPre".
class HtmlNames {
public:
    static std::string identifier(const std::string& word);
    static std::string valueName(const HtmlDescription::Value& value);
    // A name for every token: content tokens by what they match, tags by their first name,
    // attribute words with "Attr" before them (a word that has a second token gets its tag's name
    // in it) and values with "Value".
    static std::map<int, std::string> tokens(const HtmlDescription& description);
};

} // namespace marvik::tablegen

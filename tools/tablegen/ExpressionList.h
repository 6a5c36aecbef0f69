#pragma once

#include "tools/tablegen/Pattern.h"

#include <cstdint>
#include <string>
#include <vector>

namespace marvik::tablegen {

// Flags of an accept record, as the lexer runtime reads them.
enum AcceptFlag : std::uint32_t {
    LeadingNewline = 0x02,
    PopList = 0x08,
    Accepting = 0x10,
    PushList = 0x20,
    IgnoreMatch = 0x40,
    GiveBackNewline = 0x80,
};

struct AcceptRecord {
    std::int32_t token = 0;
    std::int32_t list = 0;
    std::uint32_t flags = 0;

    bool operator==(const AcceptRecord&) const = default;
    auto operator<=>(const AcceptRecord&) const = default;
};

struct LexRule {
    Pattern pattern;
    AcceptRecord record;
};

// One lexical mode. Among matches of equal length the rule listed first wins.
struct ExpressionList {
    std::string name;
    std::vector<LexRule> rules;

    void add(const Pattern& pattern, std::int32_t token, std::uint32_t flags, std::int32_t list = 0)
    {
        rules.push_back({ pattern, { token, list, flags | Accepting } });
    }
};

} // namespace marvik::tablegen

#pragma once

#include "control/parser/SSLexRuleSet.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace marvik {

// The lexer's table set: a 36-byte header ("XLSS" or 0) and one automaton per lexical mode, back
// to back. Loaded once, checked completely, immutable afterwards and shared by reference: every
// SSLex holds it, so a parse still running keeps it alive.
class SSLexDfaTable {
public:
    static constexpr std::uint32_t magic = 0x53534C58; // "XLSS"
    static constexpr std::uint32_t headerSize = 36;

    // The resource of the given type and name ("#334"), used in place. Raises
    // "SSLex0108e: Resource not found, <name>" or "SSLex0104e: Invalid table, <name>".
    static std::shared_ptr<const SSLexDfaTable> load(
        std::string_view name, std::string_view type = "PARSER_TABLES");
    // A table set held in memory (a generator's output); the bytes are copied.
    static std::shared_ptr<const SSLexDfaTable> fromBytes(
        std::span<const std::uint8_t> bytes, std::string_view name = "memory");

    std::uint32_t listCount() const { return std::uint32_t(lists_.size()); }
    // The list, or null when the index is out of range.
    const SSLexRuleSet* list(std::uint32_t index) const
    {
        return index < lists_.size() ? &lists_[index] : nullptr;
    }

private:
    SSLexDfaTable(std::vector<std::uint8_t> owned, std::span<const std::uint8_t> bytes,
        std::string_view name);

    std::vector<std::uint8_t> owned_;
    std::vector<SSLexRuleSet> lists_;
};

} // namespace marvik

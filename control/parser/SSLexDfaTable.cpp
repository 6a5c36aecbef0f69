#include "control/parser/SSLexDfaTable.h"

#include "control/parser/SSErrorSlot.h"

#include <string>
#include <utility>

namespace marvik {

namespace {

[[noreturn]] void invalidTable(std::string_view name)
{
    SSErrorSlot errors;
    errors.raise(ssmsg::lexInvalidTable, std::string(name).c_str());
}

} // namespace

std::shared_ptr<const SSLexDfaTable> SSLexDfaTable::load(
    std::string_view name, std::string_view type)
{
    auto bytes = SSTableBytes::resource(name, type, ssmsg::lexResourceNotFound);
    return std::shared_ptr<const SSLexDfaTable>(new SSLexDfaTable({}, bytes, name));
}

std::shared_ptr<const SSLexDfaTable> SSLexDfaTable::fromBytes(
    std::span<const std::uint8_t> bytes, std::string_view name)
{
    std::vector<std::uint8_t> owned(bytes.begin(), bytes.end());
    std::span<const std::uint8_t> view(owned);
    return std::shared_ptr<const SSLexDfaTable>(new SSLexDfaTable(std::move(owned), view, name));
}

SSLexDfaTable::SSLexDfaTable(
    std::vector<std::uint8_t> owned, std::span<const std::uint8_t> bytes, std::string_view name)
    : owned_(std::move(owned))
{
    SSTableBytes block(bytes);
    if (!block.has(0, headerSize))
        invalidTable(name);
    std::uint32_t count = block.word(0);
    std::uint32_t headerMagic = block.word(4);
    if (headerMagic != magic && headerMagic != 0)
        invalidTable(name);
    // Each list takes at least its header, which bounds the count before anything is reserved.
    // The lexer starts in list 0, so a set without lists is as unusable as a damaged one.
    if (count == 0 || count > block.size() / SSLexRuleSet::headerSize)
        invalidTable(name);
    lists_.reserve(count);
    std::uint64_t offset = headerSize;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto list = SSLexRuleSet::read(block, offset);
        if (!list)
            invalidTable(name);
        offset += list->size();
        lists_.push_back(std::move(*list));
    }
}

} // namespace marvik

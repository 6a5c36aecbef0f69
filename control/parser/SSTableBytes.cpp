#include "control/parser/SSTableBytes.h"

#include "control/parser/ResourceRegistry.h"
#include "control/parser/SSErrorSlot.h"

#include <string>

namespace marvik {

namespace {

[[noreturn]] void outside()
{
    SSErrorSlot slot;
    slot.raise(ssmsg::parseInvalidTable);
}

} // namespace

std::span<const std::uint8_t> SSTableBytes::resource(
    std::string_view name, std::string_view type, const SSMessage& notFound)
{
    auto bytes = ResourceRegistry::find(type, name);
    if (!bytes) {
        SSErrorSlot errors;
        errors.raise(notFound, std::string(name).c_str());
    }
    return *bytes;
}

std::uint32_t SSTableBytes::word(std::uint64_t offset) const
{
    if (!has(offset, 4))
        outside();
    const std::uint8_t* p = bytes_.data() + offset;
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16
        | std::uint32_t(p[3]) << 24;
}

SSTableBytes SSTableBytes::slice(std::uint64_t offset, std::uint64_t length) const
{
    if (!has(offset, length))
        outside();
    return SSTableBytes(bytes_.subspan(offset, length));
}

} // namespace marvik

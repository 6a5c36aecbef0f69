/*
 * Finds table blocks by name and cuts checked sub-views out of them without copying, so the bytes
 * must outlive each view.
 */
#include "control/parser/SSTableBytes.h"

#include "control/parser/SSErrorSlot.h"
#include "platform/base/ResourceRegistry.h"

#include <string>

namespace marvik {

std::span<const std::uint8_t> SSTableBytes::resource(
    std::string_view name, std::string_view type, const SSMessage& notFound)
{
    auto bytes = platform::base::ResourceRegistry::find(type, name);
    if (!bytes) {
        SSErrorSlot errors;
        // A string_view need not end in a null byte; the temporary string does, and it lives
        // through the call.
        errors.raise(notFound, std::string(name).c_str());
    }
    return *bytes;
}

void SSTableBytes::outside()
{
    SSErrorSlot slot;
    slot.raise(ssmsg::parseInvalidTable);
}

SSTableBytes SSTableBytes::slice(std::uint64_t offset, std::uint64_t length) const
{
    // subspan() has undefined behaviour for a range outside the span, so the test must come first.
    if (!has(offset, length))
        outside();
    return SSTableBytes(bytes_.subspan(offset, length));
}

} // namespace marvik

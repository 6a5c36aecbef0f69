/*
 * Keeps one process-wide map from type and name to a view of the bytes. Adding, removing and
 * finding all fold both keys to upper case and hold the same lock.
 */
#include "platform/base/ResourceRegistry.h"

#include <map>
#include <mutex>
#include <utility>

namespace platform::base {

namespace {

// Folds ASCII letters only, so the result does not depend on the locale.
std::string upper(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return out;
}

struct Registry {
    std::mutex lock;
    std::map<std::pair<std::string, std::string>, std::span<const std::uint8_t>> entries;
};

Registry& registry()
{
    // Built on first use, so static initialisers elsewhere can already add resources.
    static Registry r;
    return r;
}

} // namespace

std::string ResourceRegistry::idName(int id)
{
    return "#" + std::to_string(id);
}

void ResourceRegistry::add(
    std::string_view type, std::string_view name, std::span<const std::uint8_t> bytes)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    r.entries[{ upper(type), upper(name) }] = bytes;
}

bool ResourceRegistry::remove(std::string_view type, std::string_view name)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    return r.entries.erase({ upper(type), upper(name) }) > 0;
}

std::optional<std::span<const std::uint8_t>> ResourceRegistry::find(
    std::string_view type, std::string_view name)
{
    Registry& r = registry();
    std::lock_guard guard(r.lock);
    auto it = r.entries.find({ upper(type), upper(name) });
    if (it == r.entries.end())
        return std::nullopt;
    // The view outlives the lock; removing the entry later drops only the map's view, not the
    // bytes.
    return it->second;
}

} // namespace platform::base

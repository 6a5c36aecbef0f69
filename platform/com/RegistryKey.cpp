/*
 * Orders registry names and walks the key tree along paths. split cuts a path into parts, and each
 * part is looked up in the map of the key reached so far: find gives up at the first missing part,
 * create adds it, and erase stops one level early because it needs the parent's map.
 */
#include "platform/com/RegistryKey.h"

#include <algorithm>
#include <vector>

namespace platform::com {
namespace {

// Only A to Z are folded, so the result does not depend on the locale and the bytes of other UTF-8
// characters stay as they are.
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Empty parts are dropped: "\A\\B\" gives A and B. The parts are views into path, whose text must
// outlive them.
std::vector<std::string_view> split(std::string_view path)
{
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        const std::size_t cut = path.find('\\');
        const std::string_view part = path.substr(0, cut);
        if (!part.empty())
            parts.push_back(part);
        if (cut == std::string_view::npos)
            break;
        path.remove_prefix(cut + 1);
    }
    return parts;
}

} // namespace

bool NoCaseLess::operator()(std::string_view a, std::string_view b) const
{
    return std::lexicographical_compare(
        a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) { return lower(x) < lower(y); });
}

RegistryKey* RegistryKey::find(std::string_view path)
{
    RegistryKey* key = this;
    for (std::string_view part : split(path)) {
        auto found = key->keys.find(part);
        if (found == key->keys.end())
            return nullptr;
        key = found->second.get();
    }
    return key;
}

const RegistryKey* RegistryKey::find(std::string_view path) const
{
    // The cast is sound because the other overload changes nothing in the tree.
    return const_cast<RegistryKey*>(this)->find(path);
}

RegistryKey& RegistryKey::create(std::string_view path)
{
    RegistryKey* key = this;
    for (std::string_view part : split(path)) {
        auto found = key->keys.find(part);
        // An existing key is reused with the spelling it was first made with.
        if (found == key->keys.end())
            found = key->keys.emplace(std::string(part), std::make_unique<RegistryKey>()).first;
        key = found->second.get();
    }
    return *key;
}

bool RegistryKey::erase(std::string_view path)
{
    const std::vector<std::string_view> parts = split(path);
    // An empty path names this key itself, which only its parent could remove.
    if (parts.empty())
        return false;
    RegistryKey* parent = this;
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        auto found = parent->keys.find(parts[i]);
        if (found == parent->keys.end())
            return false;
        parent = found->second.get();
    }
    auto found = parent->keys.find(parts.back());
    if (found == parent->keys.end())
        return false;
    parent->keys.erase(found);
    return true;
}

} // namespace platform::com

#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform::com {

// Orders registry names as the platform compares them: without regard to ASCII case.
struct NoCaseLess {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// One key of the registry tree held in memory: text values by name ("" is the default value) and
// subkeys by name, both found without regard to case and keeping the case they were made with.
// Paths name subkeys below this one, separated by "\".
class RegistryKey {
public:
    std::map<std::string, std::string, NoCaseLess> values;
    std::map<std::string, std::unique_ptr<RegistryKey>, NoCaseLess> keys;

    RegistryKey* find(std::string_view path);
    const RegistryKey* find(std::string_view path) const;
    // Finds or makes every key along the path.
    RegistryKey& create(std::string_view path);
    // Removes the key with everything below it; false when it was not there.
    bool erase(std::string_view path);
};

} // namespace platform::com

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace platform::base {

// A module's compiled-in resources (parser tables, internal pages, dialogs, cursors, bitmaps),
// found by type and name the way a module's resources are: names and types compare without regard
// to case, and a numeric id is named "#334". The bytes are not copied; they must live as long as
// the process (or until removed).
class ResourceRegistry {
public:
    static std::string idName(int id);

    // Replaces any resource of the same type and name.
    static void add(
        std::string_view type, std::string_view name, std::span<const std::uint8_t> bytes);
    static void add(std::string_view type, int id, std::span<const std::uint8_t> bytes)
    {
        add(type, idName(id), bytes);
    }
    static bool remove(std::string_view type, std::string_view name);

    static std::optional<std::span<const std::uint8_t>> find(
        std::string_view type, std::string_view name);
};

} // namespace platform::base

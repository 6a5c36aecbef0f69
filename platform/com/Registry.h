#pragma once

#include "platform/com/HResult.h"
#include "platform/com/RegistryKey.h"

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::com {

// The registry as a file: a tree of keys with text values, kept as one JSON document. Readers take
// the file as it stands; a change is made under an exclusive lock on "<file>.lock" by reading the
// tree, changing it and writing a temporary file that is renamed over the old one, so a reader sees
// the old tree or the new one, and two writers never lose each other's changes. A malformed file
// (bad JSON, unexpected members, a non-text value, a name with "\", over 16 MiB) is rejected whole
// with REGDB_E_READREGDB and never overwritten. A missing file is an empty registry.
class Registry {
public:
    // Names the file; tests and the built program folder set it.
    static constexpr const char* kEnvironmentVariable = "COM_REGISTRY_FILE";
    // The variable's file when set, else "com-registry.json" in the user's configuration folder.
    static std::filesystem::path defaultPath();

    explicit Registry(std::filesystem::path file = defaultPath())
        : file_(std::move(file))
    {
    }
    const std::filesystem::path& file() const { return file_; }

    HRESULT read(RegistryKey& root) const;
    // The tree in a file's text; REGDB_E_READREGDB (and an empty tree) when it is malformed.
    static HRESULT parse(std::string_view text, RegistryKey& root);
    // Runs `change` on the current tree under the lock and writes the result when it succeeds;
    // its failure is returned and nothing is written. REGDB_E_WRITEREGDB when writing fails.
    HRESULT update(const std::function<HRESULT(RegistryKey& root)>& change);

    // REGDB_E_KEYMISSING when the key or the value is not there.
    HRESULT queryValue(std::string_view keyPath, std::string_view name, std::string& value) const;
    HRESULT setValue(std::string_view keyPath, std::string_view name, std::string_view value);
    HRESULT createKey(std::string_view keyPath);
    // S_FALSE when there was no such key.
    HRESULT deleteTree(std::string_view keyPath);
    HRESULT enumKeys(std::string_view keyPath, std::vector<std::string>& names) const;
    HRESULT enumValues(
        std::string_view keyPath, std::vector<std::pair<std::string, std::string>>& values) const;

private:
    std::filesystem::path file_;
};

} // namespace platform::com

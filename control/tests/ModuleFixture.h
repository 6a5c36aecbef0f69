#pragma once

#include "platform/com/ModuleLoader.h"
#include "testsupport/TempDir.h"

#include <filesystem>
#include <string>
#include <vector>

namespace marvik3test {

// The built module loaded into the test process, with a registry file of each test's own that
// COM_REGISTRY_FILE names while the test runs.
class ModuleFixture : public testsupport::TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    const platform::com::LoadedModule& module() const { return *module_; }
    // Points the registry elsewhere (a file that cannot be written, say).
    void useRegistry(const std::filesystem::path& file);

    // What the registry holds below a key, one line per key and value, sorted, paths relative to
    // the key: "InprocServer32 ThreadingModel=Apartment", "Programmable" for an empty key; empty
    // when the key is missing.
    std::vector<std::string> dump(const std::string& key) const;
    bool hasKey(const std::string& key) const;
    // A key's default value; "" when it is missing.
    std::string value(const std::string& key) const;
    // The real path of the built module, as the registry names it.
    static std::string modulePath();

    std::filesystem::path registryFile;

private:
    const platform::com::LoadedModule* module_ = nullptr;
};

} // namespace marvik3test

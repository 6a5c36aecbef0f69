/*
 * Gives each test a temporary registry file and the loaded module, and reads that file back as
 * sorted text lines for comparison. An environment variable carries the file's path to the code
 * under test, while registryFile keeps the same path for the fixture's own reads; useRegistry sets
 * both so that they agree.
 */
#include "control/tests/ModuleFixture.h"

#include "platform/com/Registry.h"

#include <algorithm>
#include <cstdlib>

namespace marvik3test {

using namespace platform::com;

namespace {

// Walks the tree depth first. A subkey A with default value v and a value N=w gives "A=v" and "A
// N=w"; the starting key has an empty path, so its own default value gives "=v", and if it is
// empty it gives no line.
void collect(const RegistryKey& key, const std::string& path, std::vector<std::string>& lines)
{
    if (!path.empty() && key.values.empty() && key.keys.empty())
        lines.push_back(path);
    for (const auto& [name, value] : key.values) {
        std::string line = path;
        if (!name.empty())
            line += (line.empty() ? "" : " ") + name;
        lines.push_back(line + "=" + value);
    }
    for (const auto& [name, sub] : key.keys)
        collect(*sub, path.empty() ? name : path + "\\" + name, lines);
}

} // namespace

void ModuleFixture::SetUp()
{
    TempDirTest::SetUp();
    // Needs the temporary folder from the step before, and comes before the load so that the
    // module never runs with another registry in force.
    useRegistry(dir() / "registry.json");
    ASSERT_EQ(ModuleLoader::load(MARVIK3_MODULE, &module_), S_OK) << ModuleLoader::lastError();
}

void ModuleFixture::TearDown()
{
    unsetenv(Registry::kEnvironmentVariable);
    TempDirTest::TearDown();
}

void ModuleFixture::useRegistry(const std::filesystem::path& file)
{
    registryFile = file;
    setenv(Registry::kEnvironmentVariable, file.c_str(), 1);
}

std::vector<std::string> ModuleFixture::dump(const std::string& key) const
{
    std::vector<std::string> lines;
    RegistryKey root;
    if (FAILED(Registry(registryFile).read(root)))
        return lines;
    // The found key points into root, so root has to live until collect is done.
    if (const RegistryKey* found = root.find(key))
        collect(*found, "", lines);
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool ModuleFixture::hasKey(const std::string& key) const
{
    RegistryKey root;
    return SUCCEEDED(Registry(registryFile).read(root)) && root.find(key);
}

std::string ModuleFixture::value(const std::string& key) const
{
    std::string found;
    Registry(registryFile).queryValue(key, "", found);
    return found;
}

std::string ModuleFixture::modulePath()
{
    return std::filesystem::canonical(MARVIK3_MODULE).string();
}

} // namespace marvik3test

/*
 * Checks the file-backed registry: keys and values survive between Registry objects, names match
 * without regard to case, and damaged files are refused untouched. The tests use separate Registry
 * objects on one path, so what one sees of another has gone through the file. The fixture places
 * that file in a temporary directory. One test runs two writer threads against it, and the last
 * checks how the default path is chosen from the environment.
 */
#include "platform/com/Registry.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace platform::com {
namespace {

// Reads in binary mode so that the comparison with the written text is exact to the byte.
std::string contentsOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class RegistryTest : public testsupport::TempDirTest {
protected:
    // The reg folder is not created here, so the first write has to make it.
    std::filesystem::path file() const { return dir() / "reg" / "registry.json"; }
};

TEST_F(RegistryTest, KeysAndValuesPersistAndMatchWithoutCase)
{
    Registry writer(file());
    ASSERT_EQ(writer.setValue("CLSID\\{ABC}\\InprocServer32", "", "/lib/x.so"), S_OK);
    // Spelled in lower case on purpose: this must land in the key made by the line above and not
    // start a second one.
    ASSERT_EQ(writer.setValue("clsid\\{abc}\\InprocServer32", "ThreadingModel", "Apartment"), S_OK);
    ASSERT_EQ(writer.createKey("CLSID\\{ABC}\\Programmable"), S_OK);
    ASSERT_EQ(writer.setValue("Maker.Thing", "", "A thing"), S_OK);

    Registry reader(file());
    std::string value;
    ASSERT_EQ(reader.queryValue("CLSID\\{abc}\\INPROCSERVER32", "threadingmodel", value), S_OK);
    EXPECT_EQ(value, "Apartment");
    ASSERT_EQ(reader.queryValue("CLSID\\{ABC}\\InprocServer32", "", value), S_OK);
    EXPECT_EQ(value, "/lib/x.so");
    // The key itself exists, but it has no default value. A missing value and a missing key give
    // the same code.
    EXPECT_EQ(reader.queryValue("CLSID\\{ABC}", "", value), REGDB_E_KEYMISSING);
    EXPECT_EQ(reader.queryValue("Nothing\\Here", "", value), REGDB_E_KEYMISSING);

    std::vector<std::string> names;
    ASSERT_EQ(reader.enumKeys("", names), S_OK);
    EXPECT_EQ(names, (std::vector<std::string> { "CLSID", "Maker.Thing" }))
        << "the first spelling stays";
    ASSERT_EQ(reader.enumKeys("CLSID\\{ABC}", names), S_OK);
    EXPECT_EQ(names, (std::vector<std::string> { "InprocServer32", "Programmable" }));
    std::vector<std::pair<std::string, std::string>> values;
    ASSERT_EQ(reader.enumValues("CLSID\\{ABC}\\InprocServer32", values), S_OK);
    EXPECT_EQ(values.size(), 2u);

    // Deleting takes the whole subtree, and a second attempt finds nothing and says S_FALSE, which
    // still counts as success.
    EXPECT_EQ(writer.deleteTree("clsid\\{ABC}"), S_OK);
    EXPECT_EQ(writer.deleteTree("CLSID\\{ABC}"), S_FALSE);
    // The reader was opened before the deletion yet sees it, so it must not answer from an old
    // copy. The parent key stays, now empty.
    ASSERT_EQ(reader.enumKeys("CLSID", names), S_OK);
    EXPECT_TRUE(names.empty());
    // A finished write must not leave its temporary file beside the registry.
    EXPECT_FALSE(std::filesystem::exists(file().string() + ".tmp"));
}

TEST_F(RegistryTest, AMissingFileIsAnEmptyRegistry)
{
    RegistryKey root;
    // Reading must replace what the tree held before, otherwise this key would still be there
    // afterwards.
    root.create("stale");
    ASSERT_EQ(Registry(file()).read(root), S_OK);
    EXPECT_TRUE(root.keys.empty());
}

TEST_F(RegistryTest, AMalformedFileIsRejectedWholeAndNeverOverwritten)
{
    // The accepted form from which the bad cases differ. Changing it successfully first shows that
    // they fail for their own defect and not for the common layout.
    const std::string good
        = R"({"format": "component-registry", "version": 1, "root": {"keys": {"A": {"values": {"": "x"}}}}})";
    // In order: no JSON, the wrong top-level type, a text that ends early, a foreign format name,
    // another version, a number as a value, a backslash inside a key name, an unknown member in a
    // key, two keys that differ only in case, and an unknown member at the top.
    const char* cases[] = {
        "not json at all",
        "[]",
        R"({"format": "component-registry", "version": 1, "root": {"keys": {"A": {"values": {"": "x"}}})",
        R"({"format": "other", "version": 1, "root": {}})",
        R"({"format": "component-registry", "version": 2, "root": {}})",
        R"({"format": "component-registry", "version": 1, "root": {"keys": {"A": {"values": {"": 5}}}}})",
        R"({"format": "component-registry", "version": 1, "root": {"keys": {"A\\B": {}}}})",
        R"({"format": "component-registry", "version": 1, "root": {"keys": {"A": {"extra": {}}}}})",
        R"({"format": "component-registry", "version": 1, "root": {"keys": {"A": {}, "a": {}}}})",
        R"({"format": "component-registry", "version": 1, "root": {}, "more": 1})",
    };
    ASSERT_EQ(Registry(writeFile("good.json", good)).setValue("B", "", "y"), S_OK);
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        const auto path = writeFile("bad.json", text);
        Registry registry(path);
        RegistryKey root;
        EXPECT_EQ(registry.read(root), REGDB_E_READREGDB);
        EXPECT_TRUE(root.keys.empty()) << "no half-read tree";
        // A write first has to read the existing tree. If it took a damaged file for an empty one,
        // it would replace the contents and lose whatever could still be rescued.
        EXPECT_EQ(registry.setValue("C", "", "z"), REGDB_E_READREGDB);
        EXPECT_EQ(contentsOf(path), text);
    }
    // This makes 17,825,792 blanks, so a very large file without any content is refused with the
    // same code.
    std::string big(17 * 1024 * 1024, ' ');
    RegistryKey root;
    EXPECT_EQ(Registry(writeFile("big.json", big)).read(root), REGDB_E_READREGDB);
}

// Two writers at once, each adding its own values: the lock and the rename keep every change.
TEST_F(RegistryTest, TwoWritersAtOnceLoseNothing)
{
    constexpr int kEach = 40;
    // Each thread has its own Registry, so the two share only the file. A write reads, changes and
    // replaces the whole tree, so without a lock one writer could put back a tree that lacks the
    // other's latest value.
    auto writer = [this](char who) {
        Registry registry(file());
        for (int i = 0; i < kEach; ++i)
            ASSERT_EQ(registry.setValue(std::string("Writer") + who, std::to_string(i), "v"), S_OK);
    };
    std::thread first(writer, 'A');
    std::thread second(writer, 'B');
    // Both threads must have finished before the counts are read, and a std::thread must be joined
    // before it is destroyed.
    first.join();
    second.join();
    std::vector<std::pair<std::string, std::string>> values;
    ASSERT_EQ(Registry(file()).enumValues("WriterA", values), S_OK);
    // The value names run from 0 to 39 and are all different, so 40 entries mean that no write was
    // lost.
    EXPECT_EQ(values.size(), std::size_t(kEach));
    ASSERT_EQ(Registry(file()).enumValues("WriterB", values), S_OK);
    EXPECT_EQ(values.size(), std::size_t(kEach));
}

TEST_F(RegistryTest, TheEnvironmentNamesTheFile)
{
    const char* saved = std::getenv(Registry::kEnvironmentVariable);
    // Copied at once, because the pointer from getenv may no longer hold after the setenv below.
    const std::string keep = saved ? saved : "";
    setenv(Registry::kEnvironmentVariable, file().c_str(), 1);
    EXPECT_EQ(Registry::defaultPath(), file());
    // The variable takes precedence, so it has to be gone before the fallback to XDG_CONFIG_HOME
    // can be seen.
    unsetenv(Registry::kEnvironmentVariable);
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string keepXdg = xdg ? xdg : "";
    setenv("XDG_CONFIG_HOME", dir().c_str(), 1);
    EXPECT_EQ(Registry::defaultPath(), dir() / "velmora" / "com-registry.json");
    // Puts the environment back for later tests in this process. A variable that was empty before
    // is treated as not set.
    if (keepXdg.empty())
        unsetenv("XDG_CONFIG_HOME");
    else
        setenv("XDG_CONFIG_HOME", keepXdg.c_str(), 1);
    if (!keep.empty())
        setenv(Registry::kEnvironmentVariable, keep.c_str(), 1);
}

} // namespace
} // namespace platform::com

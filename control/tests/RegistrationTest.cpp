/*
 * Registers and unregisters the module and compares the registry with tables of expected keys,
 * through the fixture's dump, hasKey and value. The work is done by the module's own functions, by
 * the command-line registration tool or, in the last test, by an earlier build step whose registry
 * is only read. The page table drives both the list of keys that must appear and the list that
 * must vanish, so a page added there is covered both ways.
 */
#include "control/shell/QuillonIds.h"
#include "control/tests/ModuleFixture.h"
#include "platform/com/Registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace marvik3test {
namespace {

using namespace platform::com;
using Lines = std::vector<std::string>;

const std::string kDescription = "Quillon Pro 3.1 Browser Control (Norvan)";

std::string classKey(const CLSID& clsid)
{
    return "CLSID\\" + guidToString(clsid);
}

struct Page {
    CLSID clsid;
    std::string name;
};

// The order matters to one user: the unregistration test takes entry 4 as its page. The names also
// have to match the registered ProgIDs, since allClassKeys builds "Tessaly.<name>.1" and
// "Tessaly.<name>" from them.
const std::vector<Page> kPages {
    { marvik::CLSID_CQuillonGeneralPropPage, "CQuillonGeneralPropPage" },
    { marvik::CLSID_CQuillonDirPropPage, "CQuillonDirPropPage" },
    { marvik::CLSID_CQuillonBevelPropPage, "CQuillonBevelPropPage" },
    { marvik::CLSID_CQuillonPagesPropPage, "CQuillonPagesPropPage" },
    { marvik::CLSID_CQuillonMiscPropPage, "CQuillonMiscPropPage" },
    { marvik::CLSID_CQuillonProxyPropPage, "CQuillonProxyPropPage" },
    { marvik::CLSID_CQuillonPrintPropPage, "CQuillonPrintPropPage" },
    { marvik::CLSID_CQuillonEventsPropPage, "CQuillonEventsPropPage" },
};

// Every class id key and ProgID key the module registers.
Lines allClassKeys()
{
    // Three keys for the control and three for each of the eight pages, 27 in all. The type
    // library's key is not among them, so tests that care about it check it separately.
    Lines keys { classKey(marvik::CLSID_QuillonPro), "Tessaly.QuillonPro.3", "Tessaly.QuillonPro" };
    for (const Page& page : kPages) {
        keys.push_back(classKey(page.clsid));
        keys.push_back("Tessaly." + page.name + ".1");
        keys.push_back("Tessaly." + page.name);
    }
    return keys;
}

const std::string kTypeLibKey = "TypeLib\\" + guidToString(marvik::LIBID_QuillonProLib);

class RegistrationTest : public ModuleFixture {
protected:
    Lines sorted(Lines lines)
    {
        // dump returns its lines sorted, while the tables list them in reading order, so the
        // expected lines are sorted before the comparison. The argument is a copy, so the table
        // stays as written.
        std::sort(lines.begin(), lines.end());
        return lines;
    }
};

TEST_F(RegistrationTest, WritesTheControlItsPagesAndTheTypeLibraryReplacingTheClassKeyWhole)
{
    const std::string control = classKey(marvik::CLSID_QuillonPro);
    // Planted below the control's class key before registration: if registering merely added to
    // the key, the dump would contain an extra "Stale=left behind" line and the exact comparison
    // would fail.
    ASSERT_EQ(Registry(registryFile).setValue(control + "\\Stale", "", "left behind"), S_OK);
    ASSERT_EQ(module().registerServer(), S_OK);

    const std::string path = modulePath();
    const std::string clsid = guidToString(marvik::CLSID_QuillonPro);
    const std::string general = guidToString(marvik::CLSID_CQuillonGeneralPropPage);
    // Lines are in dump's form: "=text" is the key's own default value, "Control" is a subkey with
    // nothing in it, "MiscStatus\\1=..." is a subkey of a subkey, and a space sets a named value
    // apart from its key.
    const struct {
        std::string key;
        Lines expected;
    } cases[] {
        { control,
            { "=" + kDescription, "Control", "InprocServer32 ThreadingModel=Apartment",
                "InprocServer32=" + path, "Insertable", "MiscStatus=0", "MiscStatus\\1=131473",
                "ProgID=Tessaly.QuillonPro.3", "Programmable", "ToolboxBitmap32=" + path + ", 1",
                "TypeLib=" + guidToString(marvik::LIBID_QuillonProLib), "Version=1.0",
                "VersionIndependentProgID=Tessaly.QuillonPro" } },
        { "Tessaly.QuillonPro.3", { "=" + kDescription, "CLSID=" + clsid } },
        { "Tessaly.QuillonPro",
            { "=" + kDescription, "CLSID=" + clsid, "CurVer=Tessaly.QuillonPro.3" } },
        { classKey(marvik::CLSID_CQuillonGeneralPropPage),
            { "=CQuillonGeneralPropPage Class", "InprocServer32 ThreadingModel=Apartment",
                "InprocServer32=" + path, "Programmable" } },
        { "Tessaly.CQuillonGeneralPropPage.1",
            { "=CQuillonGeneralPropPage Class", "CLSID=" + general } },
        { "Tessaly.CQuillonGeneralPropPage",
            { "=CQuillonGeneralPropPage Class", "CLSID=" + general,
                "CurVer=Tessaly.CQuillonGeneralPropPage.1" } },
        { kTypeLibKey, { "1.0=" + kDescription, "1.0\\0\\linux=" + path, "1.0\\FLAGS=0" } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(dump(c.key), sorted(c.expected)) << c.key;
    for (const std::string& key : allClassKeys())
        EXPECT_TRUE(hasKey(key)) << key;
    // The first line is the default value because the lines are sorted and "=" comes before the
    // letters that start the other lines, such as "CLSID=".
    for (const Page& page : kPages)
        EXPECT_EQ(dump("Tessaly." + page.name + ".1")[0], "=" + page.name + " Class");
}

// Unregistration removes every row's keys, also when one row's keys were removed by hand.
class UnregistrationTest : public RegistrationTest, public testing::WithParamInterface<bool> { };

TEST_P(UnregistrationTest, RemovesEveryClassKeyBothProgIdsAndTheTypeLibraryKeepingTheTopKey)
{
    ASSERT_EQ(module().registerServer(), S_OK);
    Registry registry(registryFile);
    // Stands for a class of some other module, so that the test can tell removal of the module's
    // own keys from removal of everything below CLSID.
    ASSERT_EQ(
        registry.setValue("CLSID\\{00000000-0000-0000-0000-000000000001}", "", "other"), S_OK);
    // Takes away all three keys of one page in the true case. The deletions are asserted, so
    // unregistration really does meet a page with nothing left, and it still has to answer S_OK
    // and clear the rest.
    if (GetParam()) {
        const Page& misc = kPages[4];
        ASSERT_EQ(registry.deleteTree(classKey(misc.clsid)), S_OK);
        ASSERT_EQ(registry.deleteTree("Tessaly." + misc.name + ".1"), S_OK);
        ASSERT_EQ(registry.deleteTree("Tessaly." + misc.name), S_OK);
    }

    EXPECT_EQ(module().unregisterServer(), S_OK);
    for (const std::string& key : allClassKeys())
        EXPECT_FALSE(hasKey(key)) << key;
    EXPECT_FALSE(hasKey(kTypeLibKey));
    EXPECT_TRUE(hasKey("CLSID\\{00000000-0000-0000-0000-000000000001}"))
        << "another class stays under the top key";
}

// Bool() runs the test twice, with the page's keys left in place and with them removed beforehand.
INSTANTIATE_TEST_SUITE_P(PageRemovedByHand, UnregistrationTest, testing::Bool());

TEST_F(RegistrationTest, ARegistryThatCannotBeWrittenFailsRegistrationAndUnregistration)
{
    ASSERT_EQ(module().registerServer(), S_OK);
    // A file below a plain file cannot be made, not even by root.
    const std::filesystem::path plain = writeFile("plain", "not a folder");
    // Treats the plain file as a folder, so opening the path fails whatever the permissions are.
    // The registration just made stays behind in the first file.
    useRegistry(plain / "registry.json");
    // Finds out which error this registry gives by an update that changes nothing. Unregistration
    // must return that very code, so the test need not name it and also notices if the code is
    // replaced on the way.
    const HRESULT writeFailure = Registry(registryFile).update([](RegistryKey&) { return S_OK; });
    ASSERT_TRUE(FAILED(writeFailure));

    EXPECT_EQ(module().unregisterServer(), writeFailure);
    EXPECT_TRUE(FAILED(module().registerServer()));
}

TEST_F(RegistrationTest, TheRegistrationToolRegistersAndUnregistersTheModule)
{
    // The registry path is quoted for the shell in case it holds spaces, and the trailing space
    // lets the remaining arguments be appended directly.
    const std::string tool
        = std::string(COMREG_TOOL) + " --registry '" + registryFile.string() + "' ";
    // Zero means that the shell ran and the tool exited with success. Its normal output is
    // discarded, while error messages still reach the test log.
    ASSERT_EQ(std::system((tool + MARVIK3_MODULE + " > /dev/null").c_str()), 0);
    EXPECT_EQ(dump("Tessaly.QuillonPro\\CurVer"), Lines { "=Tessaly.QuillonPro.3" });
    EXPECT_EQ(value(classKey(marvik::CLSID_QuillonPro) + "\\InprocServer32"), modulePath());

    ASSERT_EQ(std::system((tool + "-u " + MARVIK3_MODULE + " > /dev/null").c_str()), 0);
    for (const std::string& key : allClassKeys())
        EXPECT_FALSE(hasKey(key)) << key;
    // The registry file started out fresh, so the top key was made by the registration; it stays
    // although the module's classes below it are gone.
    EXPECT_TRUE(hasKey("CLSID"));
}

TEST_F(RegistrationTest, TheBuiltProgramFolderRegistryNamesTheControlAndTheBuiltModule)
{
    const std::filesystem::path folder = PROGRAM_FOLDER;
    // This file belongs to the built program folder and not to the test's temporary one, so the
    // test only reads it; registering here would change it for everyone who uses that folder.
    useRegistry(folder / "com-registry.json");
    EXPECT_EQ(dump("Tessaly.QuillonPro\\CurVer"), Lines { "=Tessaly.QuillonPro.3" });
    EXPECT_EQ(dump("Tessaly.QuillonPro.3\\CLSID"),
        Lines { "=" + guidToString(marvik::CLSID_QuillonPro) });
    // canonical resolves links and relative parts, so the registry has to name the real path of
    // the library in this folder, and the call throws if the library is not there.
    EXPECT_EQ(value(classKey(marvik::CLSID_QuillonPro) + "\\InprocServer32"),
        std::filesystem::canonical(folder / "libmarvik3.so").string());
}

} // namespace
} // namespace marvik3test

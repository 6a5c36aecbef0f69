/*
 * Runs the life of a component module end to end: the registration tool writes its class into a
 * registry file, creation finds and loads the module from there, and calls reach the object late
 * bound. The fixture gives each test its own file and names it in an environment variable, so
 * in-process calls and the tool, which gets the path as an argument, work on the same data.
 * Failures are provoked step by step, from no registration through unusable modules to an
 * unreadable registry, and each must give its own error code.
 */
#include "platform/com/ClassRegistration.h"
#include "platform/com/ComPtr.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/LateBound.h"
#include "platform/com/ModuleLoader.h"
#include "platform/com/ObjectCreation.h"
#include "platform/com/Registry.h"
#include "platform/com/tests/testclass/ITestObject.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace comtest {
namespace {

// Each test registers into a registry file of its own.
class ModuleTest : public testsupport::TempDirTest {
protected:
    // The base must run first, since dir() supplies the folder for the registry path. The variable
    // has to be set before a test makes its first registry call, or that call would use the
    // default file.
    void SetUp() override
    {
        TempDirTest::SetUp();
        registryFile = dir() / "registry.json";
        setenv(Registry::kEnvironmentVariable, registryFile.c_str(), 1);
    }
    void TearDown() override
    {
        // Unset before the base cleans up, so that later code in this process is not pointed at
        // this test's file.
        unsetenv(Registry::kEnvironmentVariable);
        TempDirTest::TearDown();
    }

    // Runs the tool in a process of its own and returns the status from std::system, so 0 means
    // success and anything else a failure. The paths are quoted or passed as they are, so they
    // must not contain a single quote or, in arguments, a blank.
    int comreg(const std::string& arguments) const
    {
        const std::string command = std::string(COMREG_TOOL) + " --registry '"
            + registryFile.string() + "' " + arguments + " > /dev/null";
        return std::system(command.c_str());
    }

    // An empty name asks for the key's default value. The status of the query is dropped, so a
    // failed read shows only as text that differs from what the test expects.
    std::string value(const std::string& key, const std::string& name = "") const
    {
        std::string v;
        Registry(registryFile).queryValue(key, name, v);
        return v;
    }

    std::filesystem::path registryFile;
};

const std::string kClassKey = "CLSID\\" + guidToString(CLSID_TestObject);

TEST_F(ModuleTest, RegistrationWritesTheClassAndUnregistrationRemovesIt)
{
    ASSERT_EQ(comreg(COM_TEST_MODULE), 0);
    // Registration stores the resolved path, so the expected value has to be made canonical as
    // well.
    const std::string path = std::filesystem::canonical(COM_TEST_MODULE).string();
    EXPECT_EQ(value(kClassKey + "\\InprocServer32"), path);
    EXPECT_EQ(value(kClassKey + "\\InprocServer32", "ThreadingModel"), "Apartment");
    EXPECT_EQ(value(kClassKey + "\\ProgID"), "ComTest.TestObject.2");
    EXPECT_EQ(value(kClassKey + "\\VersionIndependentProgID"), "ComTest.TestObject");
    EXPECT_EQ(value(kClassKey + "\\MiscStatus\\1"), "131473");
    EXPECT_EQ(value(kClassKey + "\\ToolboxBitmap32"), path + ", 1");
    EXPECT_EQ(value("ComTest.TestObject\\CurVer"), "ComTest.TestObject.2");
    EXPECT_EQ(value("ComTest.TestObject.2\\CLSID"), guidToString(CLSID_TestObject));

    ASSERT_EQ(comreg(std::string("-u ") + COM_TEST_MODULE), 0);
    // Reading the whole tree lets the test check that keys are gone, which value() could not tell
    // from empty values.
    RegistryKey root;
    ASSERT_EQ(Registry(registryFile).read(root), S_OK);
    EXPECT_FALSE(root.find(kClassKey));
    EXPECT_FALSE(root.find("ComTest.TestObject"));
    EXPECT_FALSE(root.find("ComTest.TestObject.2"));
    EXPECT_TRUE(root.find("CLSID")) << "the top key stays";

    // Both a path that does not exist and a module without the needed exports must make the tool
    // fail.
    EXPECT_NE(comreg("/nonexistent/module.so"), 0);
    EXPECT_NE(comreg(COM_NOEXPORTS_MODULE), 0);
}

TEST_F(ModuleTest, CreatesByProgIdThroughTheModuleAndCallsLateBound)
{
    ASSERT_EQ(comreg(COM_TEST_MODULE), 0);
    CLSID clsid;
    // The name has no version and is in lower case, so the lookup must ignore case and go on
    // through CurVer to ComTest.TestObject.2.
    ASSERT_EQ(CLSIDFromProgID(u"comtest.testobject", &clsid), S_OK) << "CurVer is followed";
    EXPECT_EQ(clsid, CLSID_TestObject);
    ASSERT_EQ(CLSIDFromProgID(u"ComTest.TestObject.2", &clsid), S_OK);
    CLSID unknown;
    // A failed lookup must also clear the output, so a caller does not go on with an indeterminate
    // CLSID.
    EXPECT_EQ(CLSIDFromProgID(u"ComTest.Missing", &unknown), CO_E_CLASSSTRING);
    EXPECT_EQ(unknown, GUID_NULL);

    ComPtr<IDispatch> object;
    ASSERT_EQ(
        CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IDispatch::iid, object.putVoid()),
        S_OK);
    DISPID id = 0;
    ASSERT_EQ(dispidOfName(object.get(), u"Value", &id), S_OK);
    // The text "12" is converted on its way to the property, which then reads back as the number
    // 12.
    ASSERT_EQ(putProperty(object.get(), id, Variant::text(u"12")), S_OK);
    Variant result;
    ASSERT_EQ(getProperty(object.get(), id, result), S_OK);
    EXPECT_EQ(result.lVal, 12);

    // The module is loaded once, answers S_FALSE to DllCanUnloadNow while the object lives, and
    // gives the same class object twice.
    const LoadedModule* module = nullptr;
    const LoadedModule* again = nullptr;
    ASSERT_EQ(ModuleLoader::load(COM_TEST_MODULE, &module), S_OK);
    // The second load uses the canonical path. Getting the same pointer shows that one file is not
    // loaded twice under two spellings.
    ASSERT_EQ(
        ModuleLoader::load(std::filesystem::canonical(COM_TEST_MODULE).string(), &again), S_OK);
    EXPECT_EQ(module, again);
    EXPECT_EQ(module->canUnloadNow(), S_FALSE);
    // The object was the only thing keeping the module busy, so dropping it must turn the answer
    // from S_FALSE to S_OK.
    object.reset();
    EXPECT_EQ(module->canUnloadNow(), S_OK);
    ComPtr<IClassFactory> f1, f2;
    ASSERT_EQ(module->getClassObject(CLSID_TestObject, IClassFactory::iid, f1.putVoid()), S_OK);
    ASSERT_EQ(module->getClassObject(CLSID_TestObject, IClassFactory::iid, f2.putVoid()), S_OK);
    EXPECT_EQ(f1.get(), f2.get());
    // A server lock keeps the module loaded even when no object lives, so it has to be undone by
    // the matching call with FALSE.
    ASSERT_EQ(f1->LockServer(TRUE), S_OK);
    EXPECT_EQ(module->canUnloadNow(), S_FALSE);
    f1->LockServer(FALSE);
    // A non-null start value shows that the failing call itself sets the pointer to null.
    void* none2 = reinterpret_cast<void*>(1);
    EXPECT_EQ(
        module->getClassObject(GUID_NULL, IClassFactory::iid, &none2), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(none2, nullptr);
    // A non-null first argument asks for aggregation, which the factory refuses.
    EXPECT_EQ(f1->CreateInstance(f1.get(), IUnknown::iid, &none2), CLASS_E_NOAGGREGATION);
}

TEST_F(ModuleTest, ErrorCodesForAnUnknownClassAMissingModuleAndAMissingExport)
{
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, &object),
        REGDB_E_CLASSNOTREG);
    EXPECT_EQ(object, nullptr);

    // The same registration is pointed at one bad module after another, each registerClass
    // replacing the path. A missing file gives CO_E_DLLNOTFOUND, while a file that exists but
    // lacks the exports or is no module gives CO_E_ERRORINDLL.
    ClassRegistration missing { CLSID_TestObject, "ComTest.TestObject.2", "ComTest.TestObject",
        "x" };
    ASSERT_EQ(registerClass(missing, (dir() / "gone.so").string()), S_OK);
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, &object),
        CO_E_DLLNOTFOUND);

    ASSERT_EQ(registerClass(missing, COM_NOEXPORTS_MODULE), S_OK);
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, &object),
        CO_E_ERRORINDLL);

    writeFile("notamodule.so", "text, not a module");
    ASSERT_EQ(registerClass(missing, (dir() / "notamodule.so").string()), S_OK);
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, &object),
        CO_E_ERRORINDLL);
    EXPECT_EQ(object, nullptr);

    ASSERT_EQ(unregisterClass(missing), S_OK);
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, &object),
        REGDB_E_CLASSNOTREG);

    // A broken registry file is reported, not taken for an empty one.
    writeFile("registry.json", "{broken");
    CLSID clsid;
    EXPECT_EQ(CLSIDFromProgID(u"ComTest.TestObject", &clsid), REGDB_E_READREGDB);
    EXPECT_EQ(
        CoCreateInstance(CLSID_TestObject, nullptr, CLSCTX_INPROC_SERVER, IUnknown::iid, &object),
        REGDB_E_READREGDB);
}

} // namespace
} // namespace comtest

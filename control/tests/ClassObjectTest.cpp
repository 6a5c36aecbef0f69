/*
 * Loads nothing itself but calls the built module through the fixture and checks what it hands
 * out: class objects for a class id, the objects those class objects make, and the answer to
 * whether the module may be unloaded. That answer depends on what is still held, so the tests
 * release references and server locks in a deliberate order and ask again after a step. The final
 * test never calls the module; it reads the exported names of the module file with nm.
 */
#include "control/shell/QuillonIds.h"
#include "control/tests/ModuleFixture.h"
#include "platform/com/ComPtr.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/IDispatch.h"
#include "platform/com/IPropertyPage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <thread>

namespace marvik3test {
namespace {

using namespace platform::com;

using ClassObjectTest = ModuleFixture;

TEST_F(ClassObjectTest, AnswersEachClassIdAndInterface)
{
    const CLSID unknown { 0x12345678, 0x1234, 0x1234, { 1, 2, 3, 4, 5, 6, 7, 8 } };
    const struct {
        const char* name;
        CLSID clsid;
        IID iid;
        bool nullOut;
        HRESULT expected;
    } cases[] {
        { "unknown class", unknown, IClassFactory::iid, false, CLASS_E_CLASSNOTAVAILABLE },
        { "null out pointer", marvik::CLSID_QuillonPro, IClassFactory::iid, true, E_POINTER },
        { "the control", marvik::CLSID_QuillonPro, IClassFactory::iid, false, S_OK },
        { "the control as IUnknown", marvik::CLSID_QuillonPro, IUnknown::iid, false, S_OK },
        { "a page", marvik::CLSID_CQuillonEventsPropPage, IClassFactory::iid, false, S_OK },
        { "no such interface", marvik::CLSID_QuillonPro, IDispatch::iid, false, E_NOINTERFACE },
    };
    for (const auto& c : cases) {
        // Starts as a non-null junk value, so a refused request passes only if the module itself
        // writes null: an untouched 1 would fail the check below against a failing HRESULT.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(
            module().getClassObject(c.clsid, c.iid, c.nullOut ? nullptr : &object), c.expected)
            << c.name;
        // The module was given no out pointer in this row, so object still holds 1, and going on
        // would call Release through that address.
        if (c.nullOut)
            continue;
        EXPECT_EQ(object != nullptr, SUCCEEDED(c.expected)) << c.name;
        // A successful request hands over one reference, which has to be given back here or it
        // would outlast the test. COM interfaces begin with IUnknown's methods, so the cast fits
        // whichever interface the row asked for.
        if (object)
            static_cast<IUnknown*>(object)->Release();
    }
    // Pins the constant to its number: the table above would still pass if the module and this
    // test were built with the same wrong value.
    EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, static_cast<HRESULT>(0x80040111));
}

ComPtr<IClassFactory> classObject(const LoadedModule& module, const CLSID& clsid)
{
    // The HRESULT is dropped on purpose of brevity: a refused request shows up as an empty
    // pointer, so callers test the pointer before they use it.
    ComPtr<IClassFactory> factory;
    module.getClassObject(clsid, IClassFactory::iid, factory.putVoid());
    return factory;
}

TEST_F(ClassObjectTest, TheSameClassObjectAnswersEveryRequestAlsoFromTwoThreadsAtOnce)
{
    ComPtr<IClassFactory> first = classObject(module(), marvik::CLSID_QuillonPro);
    ASSERT_TRUE(first);
    // Comparing addresses proves identity here because first still holds its object, so a second
    // object could not have been given the same address.
    EXPECT_EQ(classObject(module(), marvik::CLSID_QuillonPro).get(), first.get());

    // A row whose class object nobody asked for yet, asked for by two threads at once.
    for (int round = 0; round < 2; ++round) {
        // Each thread writes a slot of its own, so the array needs no lock. In the first round the
        // class object may have to be made; by the second it has been asked for before.
        ComPtr<IClassFactory> made[2];
        std::thread a(
            [&] { made[0] = classObject(module(), marvik::CLSID_CQuillonPrintPropPage); });
        std::thread b(
            [&] { made[1] = classObject(module(), marvik::CLSID_CQuillonPrintPropPage); });
        // Both threads are joined before a slot is read, and before an ASSERT can return:
        // destroying a std::thread that is still joinable ends the process.
        a.join();
        b.join();
        ASSERT_TRUE(made[0]);
        EXPECT_EQ(made[0].get(), made[1].get());
    }
}

TEST_F(ClassObjectTest, EachPageIsMadeByItsClassIdAndLocksTheModuleWhileItLives)
{
    const struct {
        const char* name;
        CLSID clsid;
    } pages[] {
        { "General", marvik::CLSID_CQuillonGeneralPropPage },
        { "Directories", marvik::CLSID_CQuillonDirPropPage },
        { "Display", marvik::CLSID_CQuillonBevelPropPage },
        { "Pages", marvik::CLSID_CQuillonPagesPropPage },
        { "Misc", marvik::CLSID_CQuillonMiscPropPage },
        { "Proxy", marvik::CLSID_CQuillonProxyPropPage },
        { "Printing", marvik::CLSID_CQuillonPrintPropPage },
        { "Events", marvik::CLSID_CQuillonEventsPropPage },
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(c.name);
        ComPtr<IClassFactory> factory = classObject(module(), c.clsid);
        ASSERT_TRUE(factory);
        ComPtr<IPropertyPage> page;
        ASSERT_EQ(factory->CreateInstance(nullptr, IPropertyPage::iid, page.putVoid()), S_OK);
        ASSERT_TRUE(page);
        // Dropping the class object first leaves the page as the one thing held, so the S_FALSE
        // below can be put down to the page.
        factory.reset();
        EXPECT_EQ(module().canUnloadNow(), S_FALSE) << "a page lives";
        page.reset();
        EXPECT_EQ(module().canUnloadNow(), S_OK);
    }
}

TEST_F(ClassObjectTest, TheModuleCanUnloadOnlyOnceNoControlOrServerLockLives)
{
    // The later answers mean something only from a clean start: an object still alive from before
    // would make every S_FALSE below true for the wrong reason.
    ASSERT_EQ(module().canUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory = classObject(module(), marvik::CLSID_QuillonPro);
    ASSERT_TRUE(factory);
    ComPtr<IDispatch> control;
    ASSERT_EQ(factory->CreateInstance(nullptr, IDispatch::iid, control.putVoid()), S_OK);
    EXPECT_EQ(module().canUnloadNow(), S_FALSE) << "a control lives";
    // The lock is taken while the control lives and the control goes first, so the next S_FALSE
    // comes from the lock alone.
    ASSERT_EQ(factory->LockServer(TRUE), S_OK);
    control.reset();
    EXPECT_EQ(module().canUnloadNow(), S_FALSE) << "the server is locked";
    ASSERT_EQ(factory->LockServer(FALSE), S_OK);
    // The class object is still held by factory at this point, so S_OK also shows that a mere
    // reference to it does not keep the module.
    EXPECT_EQ(module().canUnloadNow(), S_OK);

    ComPtr<IClassFactory> page = classObject(module(), marvik::CLSID_CQuillonDirPropPage);
    ASSERT_EQ(page->LockServer(TRUE), S_OK);
    EXPECT_EQ(module().canUnloadNow(), S_FALSE) << "a page's class object locked the server";
    ASSERT_EQ(page->LockServer(FALSE), S_OK);
    EXPECT_EQ(module().canUnloadNow(), S_OK);
}

TEST_F(ClassObjectTest, TheModuleDefinesOnlyItsFourEntryPoints)
{
    // Only external names can be bound by another module. A link-time-optimised link may leave
    // local entries for standard-library code in the dynamic table: they bind nothing.
    const std::string command = "nm -D --defined-only --extern-only '" + modulePath() + "'";
    // With pclose as the deleter the pipe is closed on each way out, also when an ASSERT returns
    // early; a failed popen gives null, for which no deleter runs.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::vector<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe.get())) {
        std::string text(line);
        // fgets keeps the line's newline. For a line of nothing else the search gives npos, and
        // npos + 1 is 0, so the whole text is erased.
        text.erase(text.find_last_not_of("\n") + 1);
        // The name is the last column: "0000 T Name" gives "Name". A line without a space is kept
        // whole, again because npos + 1 is 0.
        names.push_back(text.substr(text.rfind(' ') + 1));
    }
    std::sort(names.begin(), names.end());
    // The comparison is exact, so one more exported name fails it as surely as a missing one. The
    // bare last entry is the symbol version itself, which nm lists beside the functions that carry
    // it.
    EXPECT_EQ(names,
        (std::vector<std::string> { "DllCanUnloadNow@@MARVIK3_1.0",
            "DllGetClassObject@@MARVIK3_1.0", "DllRegisterServer@@MARVIK3_1.0",
            "DllUnregisterServer@@MARVIK3_1.0", "MARVIK3_1.0" }));
}

} // namespace
} // namespace marvik3test

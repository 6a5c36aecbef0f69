// The test module: the test class behind the four exports, as a real module has them.

#include "platform/com/IOleObject.h"
#include "platform/com/ModuleExports.h"
#include "platform/com/server/ClassTable.h"
#include "platform/com/server/ModuleLock.h"
#include "platform/com/tests/testclass/CTestObject.h"

using namespace platform::com;

namespace {

// The four exports share this one table, which is built on the first call.
ClassTable& classes()
{
    static ClassTable table({
        { { comtest::CLSID_TestObject, "ComTest.TestObject.2", "ComTest.TestObject",
              "Test object of the component layer", true,
              OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT
                  | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST },
            makeFactoryFor<comtest::CTestObject> },
    });
    return table;
}

} // namespace

// Looks the class up in the table and has it hand out the factory.
extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return classes().getClassObject(clsid, riid, object);
}

// The answer comes from the module lock, not from the table; each CTestObject holds a ModuleLock
// for as long as it lives.
extern "C" HRESULT DllCanUnloadNow()
{
    return moduleCanUnloadNow();
}

// Registers from the same entries that creation uses, so the two can't drift apart.
extern "C" HRESULT DllRegisterServer()
{
    return classes().registerServer();
}

extern "C" HRESULT DllUnregisterServer()
{
    return classes().unregisterServer();
}

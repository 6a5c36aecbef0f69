// The fake control's module: its one class behind the four exports, registered under the HTML
// control's ProgIDs so that a container creates it as it would create the control.

#include "platform/com/ModuleExports.h"
#include "platform/com/server/ClassTable.h"
#include "platform/com/server/ModuleLock.h"
#include "testsupport/fakecontrol/FakeHtmlControl.h"

using namespace platform::com;
using testsupport::fake::FakeHtmlControl;

namespace {

ClassTable& classes()
{
    static ClassTable table({
        { { testsupport::fake::CLSID_FakeHtmlControl, "Tessaly.QuillonPro.3", "Tessaly.QuillonPro",
              "Fake HTML control for tests", true,
              OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT
                  | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST },
            makeFactoryFor<FakeHtmlControl> },
    });
    return table;
}

} // namespace

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return classes().getClassObject(clsid, riid, object);
}

extern "C" HRESULT DllCanUnloadNow()
{
    return moduleCanUnloadNow();
}

extern "C" HRESULT DllRegisterServer()
{
    return classes().registerServer();
}

extern "C" HRESULT DllUnregisterServer()
{
    return classes().unregisterServer();
}

// The module's four entry points, forwarding to the control's class table.

#include "control/shell/QuillonClassTable.h"
#include "platform/com/ModuleExports.h"
#include "platform/com/server/ClassTable.h"
#include "platform/com/server/ModuleLock.h"

using namespace platform::com;

extern "C" HRESULT DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    return marvik::quillonClassTable().getClassObject(clsid, riid, object);
}

// Unlike the other three, this answer comes from the module and not from the class table. By COM's
// convention S_OK lets the host unload the library, and S_FALSE keeps it loaded.
extern "C" HRESULT DllCanUnloadNow()
{
    return moduleCanUnloadNow();
}

extern "C" HRESULT DllRegisterServer()
{
    return marvik::quillonClassTable().registerServer();
}

extern "C" HRESULT DllUnregisterServer()
{
    return marvik::quillonClassTable().unregisterServer();
}

/*
 * Builds the table of classes the module can create, each row pairing a registration with the
 * function that makes its class object. The control's row is written out, since it alone carries a
 * misc status and a type library. The property pages differ only in class id, name and factory, so
 * one helper derives their rows.
 */
#include "control/shell/QuillonClassTable.h"

#include "control/shell/CQuillonPro.h"
#include "control/shell/QuillonIds.h"
#include "control/shell/QuillonProLib.h"
#include "control/shell/pages/CQuillonBevelPropPage.h"
#include "control/shell/pages/CQuillonDirPropPage.h"
#include "control/shell/pages/CQuillonEventsPropPage.h"
#include "control/shell/pages/CQuillonGeneralPropPage.h"
#include "control/shell/pages/CQuillonMiscPropPage.h"
#include "control/shell/pages/CQuillonPagesPropPage.h"
#include "control/shell/pages/CQuillonPrintPropPage.h"
#include "control/shell/pages/CQuillonProxyPropPage.h"
#include "platform/com/server/ClassTable.h"

namespace marvik {

using namespace platform::com;

namespace {

// Takes the factory maker as a plain function pointer and only stores it, so building a row makes
// no class object.
ClassTable::Row pageRow(
    const CLSID& clsid, const std::string& className, ComPtr<IClassFactory> (*makeFactory)())
{
    // For "CQuillonDirPropPage" this gives the program ids "Tessaly.CQuillonDirPropPage.1" and
    // "Tessaly.CQuillonDirPropPage" and the description "CQuillonDirPropPage Class". Fields not
    // named here keep the defaults of ClassRegistration.
    ClassRegistration registration {
        .clsid = clsid,
        .progId = "Tessaly." + className + ".1",
        .versionIndependentProgId = "Tessaly." + className,
        .description = className + " Class",
        .progIdsUnderClassKey = false,
    };
    return { std::move(registration), makeFactory };
}

} // namespace

ClassTable& quillonClassTable()
{
    // The table gets a pointer to the type library, not a copy, so the library must live as long
    // as the table uses it.
    static ClassTable table(
        {
            { {
                  .clsid = CLSID_QuillonPro,
                  .progId = "Tessaly.QuillonPro.3",
                  .versionIndependentProgId = "Tessaly.QuillonPro",
                  .description = "Quillon Pro 3.1 Browser Control (Norvan)",
                  .control = true,
                  .miscStatus = CQuillonPro::MiscStatus,
                  .typeLibrary = LIBID_QuillonProLib,
              },
                makeFactoryFor<CQuillonPro> },
            pageRow(CLSID_CQuillonGeneralPropPage, "CQuillonGeneralPropPage",
                makeFactoryFor<CQuillonGeneralPropPage>),
            pageRow(CLSID_CQuillonDirPropPage, "CQuillonDirPropPage",
                makeFactoryFor<CQuillonDirPropPage>),
            pageRow(CLSID_CQuillonBevelPropPage, "CQuillonBevelPropPage",
                makeFactoryFor<CQuillonBevelPropPage>),
            pageRow(CLSID_CQuillonPagesPropPage, "CQuillonPagesPropPage",
                makeFactoryFor<CQuillonPagesPropPage>),
            pageRow(CLSID_CQuillonMiscPropPage, "CQuillonMiscPropPage",
                makeFactoryFor<CQuillonMiscPropPage>),
            pageRow(CLSID_CQuillonProxyPropPage, "CQuillonProxyPropPage",
                makeFactoryFor<CQuillonProxyPropPage>),
            pageRow(CLSID_CQuillonPrintPropPage, "CQuillonPrintPropPage",
                makeFactoryFor<CQuillonPrintPropPage>),
            pageRow(CLSID_CQuillonEventsPropPage, "CQuillonEventsPropPage",
                makeFactoryFor<CQuillonEventsPropPage>),
        },
        &quillonProLib());
    return table;
}

} // namespace marvik

#pragma once

#include "platform/com/Guid.h"

#include <array>

namespace platform::com {
struct TypeLibrary;
}

namespace marvik {

// The ids the type library names: its own, the control's class and the eight property pages' in
// the order General, Dir, Bevel, Pages, Misc, Proxy, Print, Events.
struct QuillonProLibIds {
    platform::com::GUID library;
    platform::com::CLSID control;
    std::array<platform::com::CLSID, 8> pages;
};

// Fills `lib` as the control's type library QuillonProLib: version 1.0, the member tables of
// IQuillonPro, of its event interface and of the two collection interfaces, the enumerations with
// a help for each value, the ObjectHandle alias, the control's class and the eight page classes.
void FillQuillonProLib(platform::com::TypeLibrary& lib, const QuillonProLibIds& ids);

// The control's type library, filled once with the module's ids: registered with the module,
// named by the control's class key.
const platform::com::TypeLibrary& quillonProLib();

} // namespace marvik

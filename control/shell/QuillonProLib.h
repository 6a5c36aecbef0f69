#pragma once

namespace platform::com {
struct TypeLibrary;
}

namespace marvik {

// The control's type library, QuillonProLib 1.0: registered with the module, named by the
// control's class key.
const platform::com::TypeLibrary& quillonProLib();

} // namespace marvik

#pragma once

namespace platform::com {
class ClassTable;
}

namespace marvik {

// The module's creatable classes, in registration and lookup order: the control, then its eight
// property pages; registered with the type library. Made on first use (the module's start) and
// destroyed with the module's statics (its end), which releases the class objects it kept; neither
// touches a widget or any other Qt object, since the registration tool loads the module without an
// application and the module's end comes after the application is gone.
platform::com::ClassTable& quillonClassTable();

} // namespace marvik

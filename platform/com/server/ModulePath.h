#pragma once

#include <string>

namespace platform::com {

// The full path of the module this code is linked into (in place of the platform's module file
// name): what registration writes as InprocServer32.
std::string modulePath();

} // namespace platform::com

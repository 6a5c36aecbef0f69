#pragma once

#include <string>

namespace marvik {

// The tool-tip and status text of a title-bar button by its command id (400 to 414); empty for
// any other id.
std::string ButtonText(int commandId);

} // namespace marvik

#pragma once

#include "control/url/CUrl.h"

#include <string>

namespace marvik {

// The URL a user typed: an absolute path is a local file; text without a scheme is a web address.
CUrl TypedUrl(const std::string& typed);

} // namespace marvik

#pragma once

#include <string>

namespace marvik {

class CHtmlPage;
class CUrl;

// What the status page says of a load that failed for a known reason (its response head too long
// or cut off, its data cut off or too long, a redirect not followed), without the final "."; empty
// when no more is known than that it failed.
std::string FailureReasonText(const CHtmlPage& page);
// What it says of a URL whose scheme the control does not load.
std::string UnsupportedScheme(const CUrl& url);

} // namespace marvik

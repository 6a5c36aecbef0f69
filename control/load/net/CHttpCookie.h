#pragma once

#include <cstdint>
#include <string>

namespace marvik {

// One cookie of the jar. Only persistent cookies (transient false) are written to the cookie file,
// which keeps name, nameValue, domain, path, expiry and secure; transient and fresh are not stored.
class CHttpCookie {
public:
    std::string name; // the text before the first '=' of nameValue (set by the jar's Add)
    std::string nameValue; // sent back as it stands in the "Cookie:" header
    std::string domain; // default: the request host
    std::string path; // default: the whole request path
    std::int32_t expiry = 0; // seconds since 1970; meaningful when transient is false
    bool transient = true; // until a valid "expires" attribute was read
    bool fresh = true; // received since the control started, not read from the file
    bool secure = false; // kept and stored, not used for matching

    bool operator==(const CHttpCookie&) const = default;
};

} // namespace marvik

#pragma once

#include "control/load/net/CHttpCookie.h"

#include <string>
#include <string_view>
#include <vector>

namespace marvik {

// The cookie file: the class library's archive of CHttpCookie objects (schema 1), little-endian.
// The first object names its class (WORD 0xFFFF, WORD schema, WORD name length, the name), every
// later one refers to it (WORD 0x8001). A cookie is its name, nameValue, domain and path as
// strings, then expiry and secure as DWORDs. A string is a BYTE length below 255, else 0xFF and a
// WORD length below 0xFFFE, else 0xFF, 0xFFFF and a DWORD length; then its bytes.

inline constexpr std::string_view CookieFileName = "TSLW.CKI";

// Every cookie given, in order.
std::string WriteCookieFile(const std::vector<CHttpCookie>& cookies);

// The cookies before the end of the bytes or the first damage: an unknown object tag or class, or a
// field that would reach past the end. They come back persistent and not fresh.
std::vector<CHttpCookie> ReadCookieFile(std::string_view bytes);

} // namespace marvik

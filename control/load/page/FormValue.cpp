/*
 * Looks a name up in submitted form data, cuts its value out and decodes it.
 */
#include "control/load/page/FormValue.h"

#include "control/url/StringHelpers.h"

namespace marvik {

std::string GetFormValue(std::string_view formData, std::string_view name)
{
    const std::string key = std::string(name) + "=";
    const std::size_t found = formData.find(key);
    if (found == std::string_view::npos)
        return {};
    std::string_view value = formData.substr(found + key.size());
    if (name != "dir" && name != "url")
        value = value.substr(0, value.find('&'));
    // Form data writes a blank as "+" and a "+" as "%2B".
    std::string decoded(value);
    // Blanks go first: after decoding, a "+" that came from "%2B" would become a blank as well.
    ReplaceChar(decoded, '+', ' ');
    UrlDecode(decoded);
    return decoded;
}

} // namespace marvik

/*
 * Splits a connect text at its semicolons, checks the type in front and picks the password out of
 * the settings behind it. Names are compared without regard to case or surrounding blanks, and
 * other settings are skipped.
 */
#include "platform/dao/ConnectText.h"

#include "platform/dao/DaoError.h"

#include <strings.h>

namespace platform::dao {
namespace {

// Compares a name of the connect text, which may stand between blanks, with an expected one.
bool sameName(const std::string& text, const char* name)
{
    const auto first = text.find_first_not_of(' ');
    // A name made only of blanks matches nothing.
    if (first == std::string::npos)
        return false;
    const std::string trimmed = text.substr(first, text.find_last_not_of(' ') - first + 1);
    return strcasecmp(trimmed.c_str(), name) == 0;
}

} // namespace

ConnectText ConnectText::parse(const std::string& connect)
{
    ConnectText result;
    const auto firstSeparator = connect.find(';');
    // Without a semicolon the whole text is the type.
    const std::string type = connect.substr(0, firstSeparator);
    if (type.find_first_not_of(' ') != std::string::npos && !sameName(type, "MS Access"))
        throw DaoError(DaoError::UnknownConnectType, "Could not find installable ISAM.");
    if (firstSeparator == std::string::npos)
        return result;

    size_t start = firstSeparator + 1;
    while (start <= connect.size()) {
        auto end = connect.find(';', start);
        if (end == std::string::npos)
            end = connect.size();
        const std::string setting = connect.substr(start, end - start);
        const auto equals = setting.find('=');
        // The split is at the first equals sign, so "PWD=a=b" gives "a=b". Blanks in the value are
        // kept, and a later PWD replaces an earlier one.
        if (equals != std::string::npos && sameName(setting.substr(0, equals), "PWD"))
            result.password = setting.substr(equals + 1);
        start = end + 1;
    }
    return result;
}

} // namespace platform::dao

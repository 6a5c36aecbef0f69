#include "platform/dao/ConnectText.h"

#include "platform/dao/DaoError.h"

#include <strings.h>

namespace platform::dao {
namespace {

bool sameName(const std::string& a, const char* b)
{
    return strcasecmp(a.c_str(), b) == 0;
}

} // namespace

ConnectText ConnectText::parse(const std::string& connect)
{
    ConnectText result;
    const auto firstSeparator = connect.find(';');
    const std::string type = connect.substr(0, firstSeparator);
    if (!type.empty() && !sameName(type, "MS Access"))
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
        if (equals != std::string::npos && sameName(setting.substr(0, equals), "PWD"))
            result.password = setting.substr(equals + 1);
        start = end + 1;
    }
    return result;
}

} // namespace platform::dao

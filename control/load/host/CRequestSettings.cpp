/*
 * Works out, from a request's own copy of the settings, whether its host goes through the proxy
 * and which credentials it may carry, the site's being bound to one scheme, host and port.
 */
#include "control/load/host/CRequestSettings.h"

#include "control/load/host/Base64Encode.h"
#include "control/url/CUrl.h"
#include "control/url/StringHelpers.h"

namespace marvik {

bool UseProxyFor(const CRequestSettings& settings, std::string_view host)
{
    if (settings.ProxyServer.empty() && settings.ProxyPort == 0)
        return false;
    for (const std::string& entry : settings.ProxyExclusions) {
        if (!host.ends_with(entry))
            continue;
        if (host.size() == entry.size() || host[host.size() - entry.size() - 1] == '.')
            return false;
    }
    return true;
}

std::string SiteOf(const CUrl& url)
{
    if (!(url.flags & CUrl::FlagHttp))
        return {};
    return "http://" + LowerAscii(url.host) + ":" + std::to_string(url.port);
}

std::string CredentialsFor(const CRequestSettings& settings, const CUrl& url)
{
    if (settings.AuthenticSite.empty() || SiteOf(url) != settings.AuthenticSite)
        return {};
    std::string credentials = settings.AuthenticName + ":" + settings.AuthenticPassword;
    // With name and password both empty only ":" is left, size 1, which counts as no credentials.
    return credentials.size() > 1 ? credentials : std::string();
}

std::string MakeProxyCredentials(std::string_view userName, std::string_view password)
{
    if (userName.empty())
        return {};
    std::string credentials(userName);
    credentials += ':';
    credentials += password;
    return Base64Encode(credentials);
}

} // namespace marvik

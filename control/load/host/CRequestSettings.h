#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marvik {

class CUrl;

// The control's properties that the HTTP request writer reads, as one value. The control keeps the
// live value and hands out copies (CPageHost::GetRequestSettings); a request reads only its own
// copy, so a property changed during a load applies from the next request and no load thread ever
// reads a text the window thread is writing. Copies share one flag: whether proxy credentials have
// been sent, after which every proxied request of the control carries them.
class CRequestSettings {
public:
    static constexpr std::string_view ProductName = "Quillon Pro V3.1";

    std::string BrowserName { ProductName }; // the User-Agent text before the product
    std::string FromName;
    bool ShowReferer = true;
    std::string AuthenticName;
    std::string AuthenticPassword;
    // The site (SiteOf) the credentials were given for: the one the container or the user
    // navigated to, or the one the status page's login form named; empty: none yet.
    std::string AuthenticSite;
    std::string ProxyServer; // empty with a port set: the proxy on this machine
    int ProxyPort = 0;
    std::vector<std::string> ProxyExclusions; // hosts, and domains of hosts, that go direct
    std::string ProxyCredentials; // Base64 of "user:password"; see MakeProxyCredentials
    std::shared_ptr<std::atomic<bool>> ProxyCredentialsSent
        = std::make_shared<std::atomic<bool>>(false);
};

// Whether a request to the host goes through the proxy: a proxy server or port is set, and no
// exclusion entry is the host or a domain of it (the host ends with "." and the entry). Case-
// sensitive.
bool UseProxyFor(const CRequestSettings& settings, std::string_view host);

// The scheme, host and port of an http URL as one text ("http://host:80", host in lower case);
// empty for any other scheme.
std::string SiteOf(const CUrl& url);

// "AuthenticName:AuthenticPassword" for a request to the URL, when the URL is on the site the
// credentials were given for and they are more than the ":"; empty otherwise.
std::string CredentialsFor(const CRequestSettings& settings, const CUrl& url);

// The proxy credential text: Base64 of the user name, ":" and the password; empty when the user
// name is empty.
std::string MakeProxyCredentials(std::string_view userName, std::string_view password);

} // namespace marvik

#pragma once

#include "control/load/host/CPageHost.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/net/CHttpResponse.h"
#include "control/load/net/CHttpSource.h"
#include "control/load/tests/SocketFixture.h"
#include "control/load/tests/SourceTesting.h"
#include "testsupport/ScriptedHttpServer.h"

#include <memory>
#include <string>

namespace marvik::test {

// The page host of HTTP tests: the request settings and the cookie jar are filled by the test.
class HttpPageHost : public CPageHost {
public:
    CRequestSettings settings;
    std::shared_ptr<CCookieJar> jar = std::make_shared<CCookieJar>();

    CRequestSettings GetRequestSettings() const override { return settings; }
    std::shared_ptr<CCookieJar> GetCookieJar() const override { return jar; }
    void SetAuthenticName(const std::string& name) override { settings.AuthenticName = name; }
    void SetAuthenticPassword(const std::string& password) override
    {
        settings.AuthenticPassword = password;
    }
    void SetAuthenticSite(const std::string& site) override { settings.AuthenticSite = site; }
};

// Tests of the HTTP client against the scripted server on 127.0.0.1, every host name resolving to
// it.
class HttpTest : public SocketFixture {
protected:
    testsupport::ScriptedHttpServer server;
    HttpPageHost host;

    // "http://<name>:<server port><rest>".
    std::string At(const std::string& name, const std::string& rest = "/") const
    {
        return "http://" + name + ":" + std::to_string(server.port()) + rest;
    }
    UrlSourcePtr Source(const CUrl& url) { return UrlSourcePtr(new CHttpSource(url, &host)); }
};

} // namespace marvik::test

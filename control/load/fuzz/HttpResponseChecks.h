#pragma once

// What must hold for any response a server sends, read as the HTTP source reads it: used by the
// response fuzzer and by the mutation test of the ordinary build.
#include "control/load/fuzz/CookieFuzzChecks.h"
#include "control/load/host/CPageHost.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/net/CHttpResponse.h"
#include "control/load/net/CMemorySource.h"
#include "control/load/net/CookieParsing.h"
#include "control/load/tests/SourceTesting.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace marvik::fuzz {

class ResponsePageHost : public CPageHost {
public:
    std::shared_ptr<CCookieJar> GetCookieJar() const override { return jar; }
    std::shared_ptr<CCookieJar> jar = std::make_shared<CCookieJar>();
};

// The fields of a response in one line.
inline std::string ResponseFields(const CHttpResponse& response)
{
    return std::to_string(response.status) + "|" + response.contentType + "|"
        + std::to_string(response.contentLength) + "|" + response.location + "|"
        + response.authenticate + "|" + std::to_string(response.refreshSeconds) + "|"
        + response.refreshUrl;
}

// Reads the response bytes through a memory source, head and body; returns what went wrong, or
// nothing. The head is read twice by one response record, as the passes of a load job read theirs.
inline std::string CheckHttpResponse(std::string_view input)
{
    const CUrl url("http://web.test/dir/page.htm");
    ResponsePageHost host;
    CHttpResponse response;
    std::string firstFields;
    std::string firstRaw;
    for (int pass = 0; pass < 2; ++pass) {
        UrlSourcePtr source(new CMemorySource(url, &host, std::string(input)));
        source->Open(false);
        const std::size_t rawBefore = response.rawHeader.size();
        if (!response.ReadHeader(*source)) {
            if (input.size() <= CHttpResponse::MaxHeaderBytes)
                return "a head within the bound failed";
            if (!host.jar->GetCookies().empty())
                return "a failed head set a cookie";
            return {};
        }
        if (response.cut && !host.jar->GetCookies().empty())
            return "a head cut off set a cookie";
        const std::string raw = response.rawHeader.substr(rawBefore);
        if (raw.empty() == input.starts_with("HTTP/"))
            return "raw header and status line disagree";
        for (std::size_t at = 0; at < raw.size();) {
            const std::size_t end = raw.find("\r\n", at);
            if (end == std::string::npos)
                return "raw header does not end with a line end";
            if (end - at > CHttpResponse::MaxLineBytes)
                return "a header line longer than the bound";
            at = end + 2;
        }
        const std::string body = test::ReadAll(*source, 1 + input.size() % 700);
        if (!input.ends_with(body))
            return "the body is not what follows the head";
        if (input.size() - body.size() > CHttpResponse::MaxHeaderBytes)
            return "the head went past the bound";
        if (test::ContentOf(*source) != body || source->GetBytesReceived() != body.size())
            return "the content is not the body";
        for (const std::string* field : { &response.contentType, &response.location,
                 &response.authenticate, &response.refreshUrl }) {
            if (field->find_first_of("\r\n") != std::string::npos)
                return "a field holds a line end";
        }
        if (pass == 0) {
            firstFields = ResponseFields(response);
            firstRaw = raw;
        } else if (ResponseFields(response) != firstFields || raw != firstRaw) {
            return "the second response's fields depend on the first";
        }
    }
    const std::vector<CHttpCookie> cookies = host.jar->GetCookies();
    for (const CHttpCookie& cookie : cookies) {
        if (breaksHeader(cookie) || !CookieDomainMatches(cookie.domain, url.host))
            return "a cookie that breaks the header or belongs elsewhere";
    }
    if (!withinBounds(cookies))
        return "the jar past its bounds";
    return {};
}

} // namespace marvik::fuzz

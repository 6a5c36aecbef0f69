#pragma once

#include <string>
#include <string_view>

namespace marvik {

// A parsed, resolvable URL: method code, port, scheme, host, path, query and fragment, with the
// request flags the loaders act on. Every page, frame page, embedded object, load job and source
// holds its own copy; an object is never shared between threads (copies are deep).
//
// The text comes from pages and servers (links, frame sources, Location headers): parsing accepts
// any bytes and never fails, it only yields a URL that may not load.
class CUrl {
public:
    enum Method : int {
        MethodGet = 0,
        MethodGetNoCache = 1, // a GET that bypasses caches
        MethodPost = 2,
        MethodHead = 3,
    };

    enum Flag : int {
        FlagNoCache = 0x01, // a GET with method 0 also sends "Pragma: no-cache"
        FlagHttp = 0x02,
        FlagFile = 0x04,
        FlagExplicitPort = 0x08, // written back by GetSiteString
        FlagAuthorization = 0x10, // send "Authorization" (after a 401)
        FlagProxyAuthorization = 0x20, // send "Proxy-Authorization" (after a 407)
        FlagFormSubmit = 0x40,
        FlagInlineText = 0x80, // the query holds the page text itself
    };

    static constexpr int kDefaultPort = 80;
    static constexpr int kDefaultMaxPostTextInKey = 512;

    CUrl() = default;
    explicit CUrl(std::string_view text, const CUrl* base = nullptr);

    // Empties text, scheme, host, path, query and fragment and resets method, port and flags;
    // the referer and the extra header text stay.
    void Clear();
    void Parse(std::string_view text, const CUrl* base = nullptr);
    void Copy(const CUrl& other, const CUrl* base = nullptr);
    // Fills what the reference leaves out from the base and takes the base's key as the referer.
    void Resolve(const CUrl& base);

    // scheme://host, with ":port" when the port was given; empty without a scheme.
    std::string GetSiteString() const;
    // The URL composed again. In key mode the fragment appears only with withFragment, and the
    // query of a POST is cut to the process-wide MaxPostTextInKey characters.
    std::string GetUrlString(bool keyMode, bool withQuery, bool withFragment) const;
    // The form under which pages and objects are cached and compared.
    std::string GetKey() const;

    // For form submissions and ISINDEX queries; data begins with "?". A GET carries the data in its
    // URL text; a POST keeps it as the request body.
    void SetRequestData(std::string_view text, std::string_view data, int method);

    bool IsInternalPage() const;
    bool IsImageUrl() const;
    bool IsWavUrl() const;
    bool IsEmpty() const;

    // Characters of POST data kept in a key. One value for the process, set by the control and read
    // by every thread that builds keys; values below 0 are stored as 0.
    static void SetMaxPostTextInKey(int characters);
    static int GetMaxPostTextInKey();

    int method = MethodGet;
    int port = kDefaultPort;
    std::string text; // as given to Parse, trimmed
    std::string scheme; // lower case, except the internal scheme "Quillon"
    std::string host;
    std::string path; // "/" separators
    std::string query; // with its leading "?"
    std::string fragment; // without the "#"
    std::string referer;
    int flags = 0;
    std::string extra; // request header lines, each ending in CR LF

private:
    void ParseAuthority(std::string& rest, const CUrl* base);
    void ResolvePath(const CUrl& base, bool hadScheme);
    void SplitHttpPort();
    void SetSchemeFlag();
};

} // namespace marvik

/*
 * Runs CUrl through tables of inputs and expected results, then through short sequences in which
 * each step starts from the state the previous one left. The tables compare the parsed members as
 * well as the composed strings, so a wrong split cannot hide behind a correct recomposition. Cases
 * that depend on the length of POST data in keys set a process-wide value through a scope object,
 * which puts the default back before the next case runs. The sequences cover what survives a reset
 * and what happens when an object is its own input.
 */
#include "control/url/CUrl.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using marvik::CUrl;

namespace {

// Sets the process-wide key length for one test and puts the default back.
class MaxPostTextInKeyScope {
public:
    explicit MaxPostTextInKeyScope(int characters) { CUrl::SetMaxPostTextInKey(characters); }
    // Writes the default, not the value found at construction, so an inner scope would also end
    // the setting of an outer one. As a destructor it runs on an early return from the test too.
    ~MaxPostTextInKeyScope() { CUrl::SetMaxPostTextInKey(CUrl::kDefaultMaxPostTextInKey); }
};

// One row: the input with its optional base, then the expected members and composed strings. The
// member initializers let a row name just what differs from a plain GET on port 80. Designated
// initializers must follow the declaration order, so moving a member here means reordering the
// rows.
struct UrlCase {
    std::string text;
    // Null means that no base is passed at all, which also leaves the expected referer empty. An
    // empty string would instead build an empty CUrl and resolve against it.
    const char* base = nullptr; // parsed on its own first
    int method = 0;
    int port = 80;
    // The exact sum of CUrl::Flag bits, so an unexpected extra bit fails the row. For example 0x0A
    // is FlagHttp (0x02) plus FlagExplicitPort (0x08), and 0x04 is FlagFile alone.
    int flags = 0;
    // Expected empty when left out.
    std::string scheme {}, host {}, path {}, query {}, fragment {}, referer {}, key {}, site {},
        full {};
};

// 600 characters with the "?" counted, which is longer than the default key limit of 512, so a cut
// would show.
const std::string kQuery600 = "?" + std::string(599, 'a');

// Expected paths follow from the base's folder. "../img/a.gif" under "/d1/d2/p.htm" starts in
// "/d1/d2/", goes up to "/d1/" and gives "/d1/img/a.gif". "../../../x.htm" under "/a/p.htm"
// reaches the root with its first step, and the two further steps change nothing, so "/x.htm" is
// left.
std::vector<UrlCase> urlCases()
{
    return {
        // Every part, with an explicit http port.
        { .text = "http://Host:8080/a/b.htm?x=1#top",
            .port = 8080,
            .flags = 0x0A,
            .scheme = "http",
            .host = "Host",
            .path = "/a/b.htm",
            .query = "?x=1",
            .fragment = "top",
            .key = "http://Host:8080/a/b.htm?x=1",
            .site = "http://Host:8080",
            .full = "http://Host:8080/a/b.htm?x=1#top" },
        { .text = "http://h",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .key = "http://h",
            .site = "http://h",
            .full = "http://h" },
        // Scheme case: folded, except the internal scheme.
        { .text = "HTTP://h/x",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/x",
            .key = "http://h/x",
            .site = "http://h",
            .full = "http://h/x" },
        { .text = "Quillon://Internal/315",
            .scheme = "Quillon",
            .host = "Internal",
            .path = "/315",
            .key = "Quillon://Internal/315",
            .site = "Quillon://Internal",
            .full = "Quillon://Internal/315" },
        // Ports are split off for http only.
        { .text = "ftp://h:21/x",
            .scheme = "ftp",
            .host = "h:21",
            .path = "/x",
            .key = "ftp://h:21/x",
            .site = "ftp://h:21",
            .full = "ftp://h:21/x" },
        // Enclosing quotes and blanks go, line ends inside a link go, inner blanks stay; blanks
        // around the fragment go.
        { .text = "  \"http://h o/a b\tc.htm\r\n\"  ",
            .flags = 0x02,
            .scheme = "http",
            .host = "ho",
            .path = "/a bc.htm",
            .key = "http://ho/a bc.htm",
            .site = "http://ho",
            .full = "http://ho/a bc.htm" },
        { .text = "p.htm # top ",
            .path = "p.htm",
            .fragment = "top",
            .key = "/p.htm",
            .full = "/p.htm#top" },
        // A drive letter is no scheme.
        { .text = "c:\\pages\\a.htm",
            .path = "c:/pages/a.htm",
            .key = "/c:/pages/a.htm",
            .full = "/c:/pages/a.htm" },
        // File URLs keep no host: drives, servers and localhost.
        { .text = "file://c|/a.htm",
            .flags = 0x04,
            .scheme = "file",
            .path = "/c:/a.htm",
            .key = "file:///c:/a.htm",
            .site = "file://",
            .full = "file:///c:/a.htm" },
        { .text = "file://c:/x",
            .flags = 0x04,
            .scheme = "file",
            .path = "/c:/x",
            .key = "file:///c:/x",
            .site = "file://",
            .full = "file:///c:/x" },
        { .text = "file:///c:/x",
            .flags = 0x04,
            .scheme = "file",
            .path = "/c:/x",
            .key = "file:///c:/x",
            .site = "file://",
            .full = "file:///c:/x" },
        { .text = "file://server/share/x",
            .flags = 0x04,
            .scheme = "file",
            .path = "/server/share/x",
            .key = "file:///server/share/x",
            .site = "file://",
            .full = "file:///server/share/x" },
        { .text = "file://LocalHost/x",
            .flags = 0x04,
            .scheme = "file",
            .path = "/x",
            .key = "file:///x",
            .site = "file://",
            .full = "file:///x" },
        { .text = "//c:/x.htm",
            .base = "file:///c:/d/p.htm",
            .flags = 0x04,
            .scheme = "file",
            .path = "/c:/x.htm",
            .referer = "file:///c:/d/p.htm",
            .key = "file:///c:/x.htm",
            .site = "file://",
            .full = "file:///c:/x.htm" },
        // mailto and news take nothing from a base but the referer.
        { .text = "mailto:someone@example.com",
            .base = "http://h:81/a/p.htm?q",
            .scheme = "mailto",
            .path = "someone@example.com",
            .referer = "http://h:81/a/p.htm",
            .key = "mailto:someone@example.com",
            .site = "mailto://",
            .full = "mailto:someone@example.com" },
        { .text = "NEWS:comp.infosystems",
            .scheme = "news",
            .path = "comp.infosystems",
            .key = "news:comp.infosystems",
            .site = "news://",
            .full = "news:comp.infosystems" },
        // Relative paths climb from the base's folder, never above its root.
        { .text = "../img/a.gif",
            .base = "http://h/d1/d2/p.htm?q",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/d1/img/a.gif",
            .referer = "http://h/d1/d2/p.htm",
            .key = "http://h/d1/img/a.gif",
            .site = "http://h",
            .full = "http://h/d1/img/a.gif" },
        { .text = "../../../x.htm",
            .base = "http://h/a/p.htm",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/x.htm",
            .referer = "http://h/a/p.htm",
            .key = "http://h/x.htm",
            .site = "http://h",
            .full = "http://h/x.htm" },
        { .text = "/../x.htm",
            .base = "http://h/a/b/p.htm",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/a/x.htm",
            .referer = "http://h/a/b/p.htm",
            .key = "http://h/a/x.htm",
            .site = "http://h",
            .full = "http://h/a/x.htm" },
        { .text = "././a.htm",
            .base = "http://h/d/p.htm",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/d/a.htm",
            .referer = "http://h/d/p.htm",
            .key = "http://h/d/a.htm",
            .site = "http://h",
            .full = "http://h/d/a.htm" },
        { .text = "http:x.htm",
            .base = "http://h/d/p.htm",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/d/x.htm",
            .referer = "http://h/d/p.htm",
            .key = "http://h/d/x.htm",
            .site = "http://h",
            .full = "http://h/d/x.htm" },
        // An empty reference is the base's folder.
        { .text = "",
            .base = "http://h/d/p.htm?q#f",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/d/",
            .referer = "http://h/d/p.htm",
            .key = "http://h/d/",
            .site = "http://h",
            .full = "http://h/d/" },
        { .text = "",
            .base = "http://h",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/",
            .referer = "http://h",
            .key = "http://h/",
            .site = "http://h",
            .full = "http://h/" },
        // Fragment-only and query-only references stay in the base document.
        { .text = "#sec",
            .base = "http://h/p.htm?q=1",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/p.htm",
            .query = "?q=1",
            .fragment = "sec",
            .referer = "http://h/p.htm",
            .key = "http://h/p.htm?q=1",
            .site = "http://h",
            .full = "http://h/p.htm?q=1#sec" },
        { .text = "?y=2",
            .base = "http://h/d/p.htm?x=1#f",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/d/p.htm",
            .query = "?y=2",
            .referer = "http://h/d/p.htm",
            .key = "http://h/d/p.htm?y=2",
            .site = "http://h",
            .full = "http://h/d/p.htm?y=2" },
        // The base's port comes along with its host, and only then.
        { .text = "x.htm",
            .base = "http://h:81/d/p.htm",
            .port = 81,
            .flags = 0x0A,
            .scheme = "http",
            .host = "h",
            .path = "/d/x.htm",
            .referer = "http://h:81/d/p.htm",
            .key = "http://h:81/d/x.htm",
            .site = "http://h:81",
            .full = "http://h:81/d/x.htm" },
        { .text = "http://other/x",
            .base = "http://h:81/d/p.htm",
            .flags = 0x02,
            .scheme = "http",
            .host = "other",
            .path = "/x",
            .referer = "http://h:81/d/p.htm",
            .key = "http://other/x",
            .site = "http://other",
            .full = "http://other/x" },
        { .text = ":8080",
            .base = "http://h/d/p.htm",
            .port = 8080,
            .flags = 0x0A,
            .scheme = "http",
            .host = "h",
            .path = "/d/",
            .referer = "http://h/d/p.htm",
            .key = "http://h:8080/d/",
            .site = "http://h:8080",
            .full = "http://h:8080/d/" },
        // A host without a scheme takes the base's scheme, and then its port is an http port.
        { .text = "//other:8081/y",
            .base = "http://h/p.htm",
            .port = 8081,
            .flags = 0x0A,
            .scheme = "http",
            .host = "other",
            .path = "/y",
            .referer = "http://h/p.htm",
            .key = "http://other:8081/y",
            .site = "http://other:8081",
            .full = "http://other:8081/y" },
        // Under a file base: a drive path is absolute; a root-relative path stays in the base
        // document's folder unless it names a drive or its own scheme.
        { .text = "c:\\pages\\a.htm",
            .base = "file:///c:/base/p.htm",
            .flags = 0x04,
            .scheme = "file",
            .path = "/c:/pages/a.htm",
            .referer = "file:///c:/base/p.htm",
            .key = "file:///c:/pages/a.htm",
            .site = "file://",
            .full = "file:///c:/pages/a.htm" },
        { .text = "/img/a.gif",
            .base = "file:///c:/site/pages/p.htm",
            .flags = 0x04,
            .scheme = "file",
            .path = "/c:/site/pages/img/a.gif",
            .referer = "file:///c:/site/pages/p.htm",
            .key = "file:///c:/site/pages/img/a.gif",
            .site = "file://",
            .full = "file:///c:/site/pages/img/a.gif" },
        { .text = "/c:/other/a.gif",
            .base = "file:///c:/site/p.htm",
            .flags = 0x04,
            .scheme = "file",
            .path = "/c:/other/a.gif",
            .referer = "file:///c:/site/p.htm",
            .key = "file:///c:/other/a.gif",
            .site = "file://",
            .full = "file:///c:/other/a.gif" },
        { .text = "file:/img/a.gif",
            .base = "file:///c:/site/p.htm",
            .flags = 0x04,
            .scheme = "file",
            .path = "/img/a.gif",
            .referer = "file:///c:/site/p.htm",
            .key = "file:///img/a.gif",
            .site = "file://",
            .full = "file:///img/a.gif" },
        { .text = "/x",
            .base = "http://h/a/p.htm",
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/x",
            .referer = "http://h/a/p.htm",
            .key = "http://h/x",
            .site = "http://h",
            .full = "http://h/x" },
        // A long GET query is kept whole in the key.
        { .text = "http://h/s" + kQuery600,
            .flags = 0x02,
            .scheme = "http",
            .host = "h",
            .path = "/s",
            .query = kQuery600,
            .key = "http://h/s" + kQuery600,
            .site = "http://h",
            .full = "http://h/s" + kQuery600 },
    };
}

TEST(CUrl, ParsesAndResolves)
{
    for (const UrlCase& c : urlCases()) {
        // The EXPECT macros carry on after a failure, so one run can report several rows. The
        // trace adds the row's text and base to each report, as the line number is the same for
        // all of them.
        SCOPED_TRACE("text: " + c.text + (c.base ? std::string(" base: ") + c.base : ""));
        // Declared outside the if so that the base is still alive when its address goes to the
        // constructor below.
        std::optional<CUrl> base;
        if (c.base)
            base.emplace(c.base);
        const CUrl url(c.text, base ? &*base : nullptr);
        EXPECT_EQ(url.method, c.method);
        EXPECT_EQ(url.port, c.port);
        EXPECT_EQ(url.flags, c.flags);
        EXPECT_EQ(url.scheme, c.scheme);
        EXPECT_EQ(url.host, c.host);
        EXPECT_EQ(url.path, c.path);
        EXPECT_EQ(url.query, c.query);
        EXPECT_EQ(url.fragment, c.fragment);
        EXPECT_EQ(url.referer, c.referer);
        EXPECT_EQ(url.GetKey(), c.key);
        EXPECT_EQ(url.GetSiteString(), c.site);
        // With keyMode false the query is not cut and the fragment is written.
        EXPECT_EQ(url.GetUrlString(false, true, true), c.full);
    }
}

// Checks where submitted data ends up: in the query member for every method tried here, but in the
// URL text for the GET and HEAD rows and not for the POST rows. The same rows show which methods
// the key limit applies to.
TEST(CUrl, SetRequestDataAndKeys)
{
    struct Case {
        std::string text, data;
        // A CUrl::Method value: 0 and 1 are the two GET forms, 2 is POST and 3 is HEAD.
        int method;
        int maxPostTextInKey;
        // urlText is the expected text member, key the possibly shortened form, and full the
        // composition that ignores the limit.
        std::string path, query, urlText, key, full;
    };
    // Serves as the action and also as the expected text of a POST, whose data must not be
    // appended.
    const std::string site = "http://h/post";
    // The "?" and the 511 letters after it, since the limit counts the leading character.
    const std::string keptQuery = kQuery600.substr(0, 512);
    const Case cases[] = {
        // GET data joins the URL text; POST data is the body only.
        { "http://h/cgi/find", "?q=a+b", 1, 512, "/cgi/find", "?q=a+b", "http://h/cgi/find?q=a+b",
            "http://h/cgi/find?q=a+b", "http://h/cgi/find?q=a+b" },
        // The action's own query stays in the path.
        { "http://h/cgi?x=1", "?q=2", 2, 512, "/cgi?x=1", "?q=2", "http://h/cgi?x=1",
            "http://h/cgi?x=1?q=2", "http://h/cgi?x=1?q=2" },
        // Only a POST query is cut in the key, its "?" counted.
        { site, kQuery600, 2, 512, "/post", kQuery600, site, site + keptQuery, site + kQuery600 },
        { site, kQuery600, 1, 512, "/post", kQuery600, site + kQuery600, site + kQuery600,
            site + kQuery600 },
        { site, kQuery600, 3, 512, "/post", kQuery600, site + kQuery600, site + kQuery600,
            site + kQuery600 },
        { site, "?a=12345", 2, 5, "/post", "?a=12345", site, site + "?a=12", site + "?a=12345" },
        { site, kQuery600, 2, 0, "/post", kQuery600, site, site, site + kQuery600 },
        { site, kQuery600, 0, 0, "/post", kQuery600, site + kQuery600, site + kQuery600,
            site + kQuery600 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " method " + std::to_string(c.method) + " data size "
            + std::to_string(c.data.size()) + " kept " + std::to_string(c.maxPostTextInKey));
        // Has to exist before GetKey is called below. It lives for one pass of the loop, so the
        // next row starts from the default again.
        const MaxPostTextInKeyScope scope(c.maxPostTextInKey);
        CUrl url;
        url.SetRequestData(c.text, c.data, c.method);
        EXPECT_EQ(url.method, c.method);
        EXPECT_EQ(url.path, c.path);
        EXPECT_EQ(url.query, c.query);
        // The text tells the methods apart where the composed URL cannot: for the same action and
        // data, a POST and a GET give the same full form.
        EXPECT_EQ(url.text, c.urlText);
        EXPECT_EQ(url.GetKey(), c.key);
        // The full form is never shortened. With the 13-character action, the 600-character query
        // and the limit of 512, it has 613 characters while the POST key has 525.
        EXPECT_EQ(url.GetUrlString(false, true, true), c.full);
    }
}

// Shows how the three switches interact. Outside key mode the fragment is written even when
// withFragment is false, so that switch matters in key mode, whereas withQuery is obeyed in both
// modes.
TEST(CUrl, ComposesWithAndWithoutQueryAndFragment)
{
    struct Case {
        // inlineText changes the URL before composing; the other three are the arguments of
        // GetUrlString in their order.
        bool inlineText, keyMode, withQuery, withFragment;
        const char* expected;
    };
    const Case cases[] = {
        { false, false, false, false, "http://h/p.htm#f" },
        { false, false, true, false, "http://h/p.htm?x=1#f" },
        { false, true, true, false, "http://h/p.htm?x=1" },
        { false, true, false, true, "http://h/p.htm#f" },
        { false, true, true, true, "http://h/p.htm?x=1#f" },
        // Inline page text is never part of the URL.
        { true, false, true, true, "http://h/p.htm#f" },
    };
    for (const Case& c : cases) {
        // Built anew for each row, because the flag set below would otherwise carry over into
        // later rows.
        CUrl url("http://h/p.htm?x=1#f");
        // The flag is added after parsing, since parsing resets the flags. The query member still
        // holds "?x=1" then, so its absence from the result comes from the flag and not from an
        // empty query.
        if (c.inlineText)
            url.flags |= CUrl::FlagInlineText;
        // The streamed switches identify the row in a failure: 0110 is the one with keyMode and
        // withQuery set.
        EXPECT_EQ(url.GetUrlString(c.keyMode, c.withQuery, c.withFragment), c.expected)
            << c.inlineText << c.keyMode << c.withQuery << c.withFragment;
    }
}

// Covers the four yes-or-no questions a URL answers about itself. Each row expects at most one
// yes, and a row with none marks a near miss, such as "x.png", which does not count as an image.
TEST(CUrl, AnswersItsTests)
{
    struct Case {
        const char* text;
        bool internal, image, wav, empty;
    };
    const Case cases[] = {
        { "http://h/a.HTM", true, false, false, false },
        { "http://h/a.html#x", true, false, false, false },
        { "Quillon://Internal/315", true, false, false, false },
        { "Quillon://Command/Back", true, false, false, false },
        { "quillon://Internal/315", false, false, false, false },
        { "Quillon://Other/1", false, false, false, false },
        { "http://h/x.gif?page.htm", false, true, false, false },
        { "x.JPEG", false, true, false, false }, { "x.jpg", false, true, false, false },
        { "x.bmp", false, true, false, false }, { "x.dib", false, true, false, false },
        { "x.tga", false, true, false, false }, { "x.Targa", false, true, false, false },
        { "x.png", false, false, false, false }, { "sound.WAV", false, false, true, false },
        { "", false, false, false, true }, { " '' ", false, false, false, true },
        { "#", false, false, false, false }, // the text is kept
    };
    for (const Case& c : cases) {
        // No base is given, so a bare name such as "x.bmp" is judged as it stands, without a
        // scheme or host.
        const CUrl url(c.text);
        EXPECT_EQ(url.IsInternalPage(), c.internal) << c.text;
        EXPECT_EQ(url.IsImageUrl(), c.image) << c.text;
        EXPECT_EQ(url.IsWavUrl(), c.wav) << c.text;
        EXPECT_EQ(url.IsEmpty(), c.empty) << c.text;
    }
}

// Separates the state that belongs to one address from the state that outlives it. The members
// below are set to values that differ from the defaults first, so a reset that misses one of them,
// or clears too much, becomes visible.
TEST(CUrl, ClearAndParseKeepRefererAndExtraHeaders)
{
    CUrl url("x.htm", nullptr);
    // Resolving is what fills the referer here. It takes the base's key without its query, so "?q"
    // is missing from the value expected below.
    url.Resolve(CUrl("http://h:81/d/p.htm?q"));
    url.extra = "X-A: 1\r\n";
    url.flags |= CUrl::FlagAuthorization;
    url.method = CUrl::MethodPost;

    // Parsed without a base, so nothing supplies a new referer and the old one has to remain.
    url.Parse("http://other/y");
    EXPECT_EQ(url.referer, "http://h:81/d/p.htm");
    EXPECT_EQ(url.extra, "X-A: 1\r\n");
    // An exact comparison: the authorization bit set above and the explicit-port bit taken from
    // the first base must both be gone.
    EXPECT_EQ(url.flags, CUrl::FlagHttp);
    EXPECT_EQ(url.method, CUrl::MethodGet);

    // Clear goes further than the parse above, as it leaves no address behind, but it spares the
    // same two members.
    url.Clear();
    EXPECT_EQ(url.port, 80);
    EXPECT_EQ(url.flags, 0);
    EXPECT_TRUE(url.IsEmpty());
    EXPECT_EQ(url.referer, "http://h:81/d/p.htm");
    EXPECT_EQ(url.extra, "X-A: 1\r\n");
}

// A URL parsed again from its own text, or resolved against itself, sees itself as it was.
TEST(CUrl, ParsesItsOwnTextAndResolvesAgainstItself)
{
    CUrl url("http://h:81/d/p.htm?q#f");
    // The argument is a view into the member that Parse assigns. Parse has to finish with the old
    // characters, or hold its own copy, before it changes text.
    url.Parse(url.text);
    EXPECT_EQ(url.GetUrlString(false, true, true), "http://h:81/d/p.htm?q#f");

    // The object is its own base, so its old scheme, host, port and folder must still be readable
    // after the new reference has been taken in. Without that the result would be a bare "/x.htm".
    url.Parse("x.htm", &url);
    EXPECT_EQ(url.GetKey(), "http://h:81/d/x.htm");
    // The referer is the key the object had before this call, not the one it has now.
    EXPECT_EQ(url.referer, "http://h:81/d/p.htm");

    CUrl other("../y.htm");
    url.Copy(other, &url);
    EXPECT_EQ(url.GetKey(), "http://h:81/y.htm");

    url.SetRequestData("http://h/f", "?a=1", CUrl::MethodPost);
    // Both arguments are views into members that the call replaces. The changed method then joins
    // them, so a view read too late or data appended twice would alter the text expected below.
    url.SetRequestData(url.text, url.query, CUrl::MethodGetNoCache);
    EXPECT_EQ(url.text, "http://h/f?a=1");
}

TEST(CUrl, CopyResolvesOnlyWithABase)
{
    const CUrl base("http://h/d/p.htm");
    const CUrl relative("x.htm");
    // The copy constructor takes the members as they are and resolves nothing, so the key has no
    // scheme or host and just gains its leading slash.
    CUrl copied(relative);
    EXPECT_EQ(copied.GetKey(), "/x.htm");
    // With a base the same source resolves in the copy: "x.htm" joins the folder "/d/", and the
    // base's key becomes the referer. The source is const and stays relative, so it can be copied
    // again against another base.
    copied.Copy(relative, &base);
    EXPECT_EQ(copied.GetKey(), "http://h/d/x.htm");
    EXPECT_EQ(copied.referer, "http://h/d/p.htm");
}

TEST(CUrl, MaxPostTextInKeyIsNeverNegative)
{
    // The scope passes -5 straight to the setter, so the clamping is done by CUrl and not by this
    // helper. The destructor then restores 512 for later tests.
    const MaxPostTextInKeyScope scope(-5);
    EXPECT_EQ(CUrl::GetMaxPostTextInKey(), 0);
}

} // namespace

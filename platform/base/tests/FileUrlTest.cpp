/*
 * Checks the conversion between file URLs and local paths against tables of pairs. Reading a URL
 * is tested one way, writing one is tested against the expected text and then read back.
 */
#include "platform/base/FileUrl.h"

#include <gtest/gtest.h>

using namespace platform::base;

TEST(FileUrl, PathFromUrl)
{
    struct Case {
        const char* url;
        const char* path;
    };
    // A percent sign without two hex digits after it stays as text, so "%2" and "%zz" come back
    // unchanged.
    const Case cases[] = {
        {"file:///home/u/x.htm", "/home/u/x.htm"},
        {"file:///C:\\dir\\x.htm", "/C:/dir/x.htm"},
        {"file:////dir\\x.htm", "/dir/x.htm"},
        {"FILE:///a/b", "/a/b"},
        {"file:/a", "/a"},
        {"file:\\\\a\\b", "/a/b"},
        {"file:///a%20b/c%25d.htm", "/a b/c%d.htm"},
        {"file:///a%2", "/a%2"},
        {"file:///a%zzb", "/a%zzb"},
        {"file:///caf%C3%A9", "/caf\xC3\xA9"},
        {"http://host/x", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pathFromFileUrl(c.url), c.path) << c.url;
}

TEST(FileUrl, UrlFromPathRoundTrips)
{
    struct Case {
        const char* path;
        const char* url;
    };
    const Case cases[] = {
        {"/home/u/x.htm", "file:///home/u/x.htm"},
        {"/a b/c%d#e?f.htm", "file:///a%20b/c%25d%23e%3Ff.htm"},
        {"/caf\xC3\xA9", "file:///caf%C3%A9"},
        {"C:\\dir\\x.htm", "file:///C:/dir/x.htm"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fileUrlFromPath(c.path), c.url) << c.path;
        // "C:\dir\x.htm" is left out of the way back: its URL reads as "/C:/dir/x.htm", not the
        // text it came from.
        if (c.path[0] == '/') {
            EXPECT_EQ(pathFromFileUrl(fileUrlFromPath(c.path)), c.path) << c.path;
        }
    }
}

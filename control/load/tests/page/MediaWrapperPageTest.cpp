// The page generated around a picture, a video or a sound given as a page address.
#include "control/load/net/CreateUrlSource.h"
#include "control/load/tests/SourceTesting.h"

#include <gtest/gtest.h>

#include <string>

using namespace marvik;

namespace {

TEST(MediaWrapperPage, NamesTheUrlInOneAttribute)
{
    struct Case {
        std::string url, page;
    };
    const Case cases[] = {
        { "http://www.example.com/pics/a.gif",
            "<HTML><BODY><IMG SRC=\"http://www.example.com/pics/a.gif\"><BODY></HTML>" },
        { "http://www.example.com:8080/pics/b.JPG#top",
            "<HTML><BODY><IMG SRC=\"http://www.example.com:8080/pics/b.JPG#top\"><BODY></HTML>" },
        { "http://www.example.com/v/clip.AVI",
            "<HTML><BODY><IMG LOOP=1 DYNSRC=\"http://www.example.com/v/clip.AVI\"><BODY></HTML>" },
        { "file:///media/sounds/bell.wav",
            "<HTML><BODY><BGSOUND LOOP=1 SRC=\"file:///media/sounds/bell.wav\"><BODY></HTML>" },
        // Every byte but the quote stands as it is, so that the URL reads back unchanged.
        { "http://h/img.gif;jsessionid=1?a=1&b=2",
            "<HTML><BODY><IMG SRC=\"http://h/img.gif;jsessionid=1?a=1&b=2\"><BODY></HTML>" },
        { "http://h/a\"><SCRIPT>x</SCRIPT>.gif",
            "<HTML><BODY><IMG SRC=\"http://h/a&quot;><SCRIPT>x</SCRIPT>.gif\"><BODY></HTML>" },
    };
    test::FixedPageHost host;
    for (const Case& c : cases) {
        const CUrl url(c.url);
        UrlSourcePtr source = MakeMediaWrapperPage(url, &host);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->GetUrl().GetKey(), url.GetKey());
        ASSERT_TRUE(source->Open(true));
        EXPECT_EQ(test::ReadAll(*source), c.page) << c.url;
        EXPECT_EQ(source->GetBytesReceived(), c.page.size());
    }
}

} // namespace

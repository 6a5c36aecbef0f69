// A page parsed with the grammar actions while its fonts come from the control's font cache, with
// a fixed set of installed faces: the derived fonts a load makes for the page's tags and FONT
// faces, which the parser tests make with their double of the cache.
#include "control/parser/tests/HtmlDocumentDriver.h"
#include "control/render/CFontCache.h"

#include <gtest/gtest.h>

#include <memory>

using namespace marvik;
using namespace marvik::testing;

namespace {

struct ReleaseCache {
    void operator()(CFontCache* cache) const { cache->Release(); }
};

} // namespace

TEST(HtmlFonts, APageDerivesItsFontsFromTheFontCache)
{
    CFontCache::SetInstalledFaces({ "Arial", "Times New Roman", "Courier New", "Verdana" });
    std::unique_ptr<CFontCache, ReleaseCache> cache(new CFontCache(0));
    for (int i = 0; i < CFontCache::ClassCount; ++i)
        cache->SetFont(i, nullptr);
    ParsedPage page;
    page.fontCache = cache.get();
    htmlParseInto(page,
        "<P ALIGN='left'><FONT FACE='arial' SIZE='2'><b>Term</b></FONT><br>Its <i>meaning</i> "
        "in <tt>code</tt>, <font face=\"Missing, Verdana\" size=+1>x<sub>2</sub></font>.</P>"
        "<h2>Head <u>line</u></h2><pre>a  b</pre>");
    // The page's FONT faces as written when installed, the first installed face of a list; tags
    // derive from the class fonts' faces and weights; PRE keeps its blanks by its class.
    const auto describe = [&](int index) {
        return DescribeFont(cache->GetBaseIndex(index), cache->GetFontDescription(index));
    };
    EXPECT_EQ(pageDocument(page, describe),
        R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CTextElement f12 b1 s0000 i0 m0 t0/0 ""
2 FONT CFontElement f14 b0 s0000 i0 m0 t0/0 "" size=2 face="arial"
3 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 ""
4 TEXT CHtmlElement f15 b0 s0000 i0 m0 t0/0 "Term"
5 FONT CHtmlElement f14 b0 s0000 i0 m0 t4/0 ""
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 ""
7 BR CTextElement f12 b1 s0000 i0 m0 t4/0 ""
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 "Its "
9 TEXT CHtmlElement f16 b0 s0000 i0 m0 t8/0 "meaning"
10 TEXT CHtmlElement f12 b0 s0000 i0 m0 t15/0 " in "
11 TEXT CHtmlElement f11 b0 s0000 i0 m0 t19/0 "code"
12 TEXT CHtmlElement f12 b0 s0000 i0 m0 t23/0 ", "
13 FONT CFontElement f17 b0 s0000 i0 m0 t25/0 "" size=4 face="Missing, Verdana"
14 TEXT CHtmlElement f17 b0 s0000 i0 m0 t25/0 "x"
15 FONT CFontElement f18 b0 s4000 i0 m0 t26/0 ""
16 TEXT CHtmlElement f18 b0 s4000 i0 m0 t26/0 "2"
17 FONT CHtmlElement f17 b0 s0000 i0 m0 t27/0 ""
18 TEXT CHtmlElement f12 b0 s0000 i0 m0 t27/0 "."
19 TEXT CHtmlElement f12 b2 s0000 i0 m0 t28/0 ""
20 TEXT CTextElement f1 b1 s0000 i0 m0 t28/0 "Head "
21 TEXT CHtmlElement f19 b0 s0000 i0 m0 t33/0 "line"
22 TEXT CHtmlElement f1 b0 s0000 i0 m0 t37/0 ""
23 TEXT CHtmlElement f12 b2 s0000 i0 m0 t37/0 ""
24 TEXT CHtmlElement f10 b1 s0000 i0 m0 t37/0 "a  b"
25 TEXT CHtmlElement f12 b2 s0000 i0 m0 t41/0 ""
visible: 26 of 26, frozen 0
f14 = 12 arial 400 2
f15 = 12 arial 700 2
f16 = 12 Times New Roman 400 italic 3
f17 = 12 Verdana 400 4
f18 = 12 Verdana 400 -4
f19 = 1 Arial 700 underline 3
page: title "" basefont 3 result 0
)");
}

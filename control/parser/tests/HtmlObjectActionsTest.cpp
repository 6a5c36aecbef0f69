// Links, image maps, images, sounds, META, BODY, BASE and frames through the parser and its
// grammar actions, each page compared with the document it builds (HtmlDocumentCases.h): the
// elements with the attributes their tags set, what the page set in the store (document colours,
// base target, background and sound, frameset flag), and what the loader was told.
#include "control/parser/tests/HtmlDocumentCases.h"

using namespace marvik::testing;

TEST(HtmlActions, Links)
{
    expectDocuments({
        // An anchor's attributes, decoded; HREF puts the text up to /A in a link, style bit 0x200,
        // also under a style opened inside it.
        { "a<a href=\"x.htm?a=1&amp;b=2\" name=top target=_blank title='The \"top\"'>link <b>bold"
          "</b></a> after",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "a"
1 A CAnchorElement f12 b0 s0000 i0 m0 t1/0 "" href="x.htm?a=1&b=2" name="top" target="_blank" title="The \"top\""
2 TEXT CHtmlElement f12 b0 s0200 i0 m0 t1/0 "link "
3 TEXT CHtmlElement f14 b0 s0200 i0 m0 t6/0 "bold"
4 TEXT CHtmlElement f12 b0 s0200 i0 m0 t10/0 ""
5 TEXT CHtmlElement f12 b0 s0000 i0 m0 t10/0 " after"
visible: 6 of 6, frozen 0
f14 = 12 Times New Roman 700 3
page: title "" basefont 3 result 0
)" },
        // NAME alone makes an anchor without a link; HREF without a value and a bare A make none.
        { "<a name=n2>anchor</a><a href=>no link</a><a>bare</a>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 A CAnchorElement f12 b0 s0000 i0 m0 t0/0 "" name="n2"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "anchor"
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t6/0 ""
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t6/0 "no link"
5 TEXT CHtmlElement f12 b0 s0000 i0 m0 t13/0 ""
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t13/0 "bare"
7 TEXT CHtmlElement f12 b0 s0000 i0 m0 t17/0 ""
visible: 8 of 8, frozen 0
page: title "" basefont 3 result 0
)" },
    });
}

TEST(HtmlActions, ImageMaps)
{
    expectDocuments({
        // A map with three areas: a rectangle, a circle whose TITLE is its ALT, a polygon closed to
        // its first point; ALT keeps single quotes. An AREA outside a MAP adds nothing.
        { "<map name=\"nav\"><area shape=rect coords=\"0,0,10,10\" href=a.htm target=main alt='it"
          "'s'><area shape=circle coords=\"20, 20 5\" href=\"b.htm\" title=\"B\"><area shape=poly"
          " coords=\"0,0 10,0 10,10\" href=c.htm></map>after<area href=lost.htm><img src=map.gif "
          "usemap=\"#nav\" ismap>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 MAP CMapElement f12 b0 s0000 i0 m0 t0/0 "" name="nav" area=0:0,0,10,10:"a.htm":"main":"'it's'" area=1:20,20,5:"b.htm":"":"B" area=2:0,0,10,0,10,10,0,0:"c.htm":"":""
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "after"
3 IMG CImageElement f12 b0 s0000 i0 m0 t5/0 "" src="map.gif" usemap="#nav" ismap=1
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t5/0 ""
visible: 5 of 5, frozen 0
flags: objects
maps: "nav"=MAP#1
page: title "" basefont 3 result 0
)" },
    });
}

TEST(HtmlActions, Objects)
{
    expectDocuments({
        // IMG with every attribute it keeps; sizes in pixels or percent.
        { "<img src=\"a.gif\" alt=\"A &amp; B\" align=left width=\"50%\" height=20 border=2 hspac"
          "e=3 vspace=4 usemap=\"#m\" ismap lowsrc=low.gif>x<img align=bogus border=\"\" loop=inf"
          "inite dynsrc=clip.avi start=fileopen><img loop=3 start=mouseover border><img loop=>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 IMG CImageElement f12 b0 s0000 i0 m0 t0/0 "" src="a.gif" alt="A & B" usemap="#m" ismap=1 widthPercent=50 height=20 border=2 hspace=3 vspace=4 align=1
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "x"
3 IMG CImageElement f12 b0 s0000 i0 m0 t1/0 "" source="clip.avi" loop=-1 fileopen=1 border=1
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 ""
5 IMG CImageElement f12 b0 s0000 i0 m0 t1/0 "" loop=3 mouseover=1
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 ""
7 IMG CImageElement f12 b0 s0000 i0 m0 t1/0 "" loop=-1
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 ""
visible: 9 of 9, frozen 0
flags: objects
page: title "" basefont 3 result 0
)" },
        // SRC loses its single quotes; ALT, read as text in which a single quote is ordinary, keeps
        // them.
        { "<img src='a.gif' alt='it's'>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 IMG CImageElement f12 b0 s0000 i0 m0 t0/0 "" src="a.gif" alt="'it's'"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
visible: 3 of 3, frozen 0
flags: objects
page: title "" basefont 3 result 0
)" },
        // BGSOUND is the page's sound: its source and loops.
        { "<bgsound src=\"tune.wav\" loop=infinite>a<bgsound src=two.wav loop=0>b",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 BGSOUND CSoundElement f12 b0 s0000 i0 m0 t0/0 "" source="tune.wav" loop=-1
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "a"
3 BGSOUND CSoundElement f12 b0 s0000 i0 m0 t1/0 "" source="two.wav"
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 "b"
visible: 5 of 5, frozen 0
flags: objects sound=3
page: title "" basefont 3 result 0
)" },
    });
}

TEST(HtmlActions, ThePageSettings)
{
    expectDocuments({
        // BODY sets the five document colours, each followed by a call to the loader; its first
        // BACKGROUND is the background image, complete at once, so nothing stays frozen; a later
        // one is ignored.
        { "<body background=\"bg.gif\" bgcolor=white text=\"#102030\" link=red alink=lime vlink=p"
          "urple>text<body background=second.gif bgcolor=black>more</body>end",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 BACKGROUND CImageElement f12 b0 s0000 i0 m0 t0/0 "" src="bg.gif"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "text"
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 "more"
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t8/0 "end"
visible: 5 of 5, frozen 0
flags: objects background=1
document colours: 000000 302010 0000FF 00FF00 800080
page: title "" basefont 3 result 0
loader: colours
loader: colours
loader: colours
loader: colours
loader: colours
loader: colours
)" },
        // BASE HREF is side text of its own kind, and the loader takes it as the base URL; TARGET
        // is the base target.
        { "<base href=\"http://h/dir/&amp;x/\" target=frame1>text<base href=\"\">t2",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 BASE CHtmlElement f12 b0 s1000 i0 m0 t0/0 "http://h/dir/&x/"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/16 "text"
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/16 "t2"
visible: 4 of 4, frozen 0
base target: "frame1"
page: title "" basefont 3 result 0
loader: base 'http://h/dir/&x/'
)" },
        // META keeps HTTP-EQUIV and CONTENT as written; the text after HEAD is shown.
        { "<head><meta http-equiv=\"Refresh\" content=\"5; URL=next.htm\"><meta name=author></hea"
          "d>Shown",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 META CMetaElement f12 b0 s0000 i0 m0 t0/0 "" equiv="Refresh" content="5; URL=next.htm"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
3 META CMetaElement f12 b0 s0000 i0 m0 t0/0 ""
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "Shown"
visible: 5 of 5, frozen 0
page: title "" basefont 3 result 0
)" },
    });
}

// A frameset page with a nested FRAMESET and NOFRAMES content, and text after it.
const char* const FramesetPage
    = "<html><head><title>F</title></head><frameset rows=\"20%,*\" "
      "border=3 frameborder=YES><frame src=\"top.htm\" name=top "
      "scrolling=no noresize marginwidth=5 marginheight=0><frameset "
      "cols='100,*' frameborder=0><frame src=left.htm frameborder=1>"
      "<frame name=main scrolling=auto></frameset><noframes>Your browser "
      "<b>lacks</b> frames</noframes></frameset>ignored<p>text";

TEST(HtmlActions, Frames)
{
    expectDocuments({
        // Frames shown: FRAMESETs nest with their ROWS and COLS as written and their borders handed
        // down; NOFRAMES content is skipped; the outermost end ends the parse with 1.
        { FramesetPage,
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 FRAMESET CFrameSetElement f12 b0 s2000 i0 m0 t0/0 "" parent=0 border=3 frameBorder=0 own=1 last=5 children=2 rows="20%,*"
2 FRAME CFrameElement f12 b0 s0000 i0 m0 t0/0 "" parent=1 border=3 frameBorder=0 src="top.htm" name="top" marginWidth=5 marginHeight=0 scrolling=0 noresize=1
3 FRAMESET CFrameSetElement f12 b0 s2000 i0 m0 t0/0 "" parent=1 border=3 frameBorder=0 own=3 last=5 children=2 cols="100,*"
4 FRAME CFrameElement f12 b0 s0000 i0 m0 t0/0 "" parent=3 border=3 frameBorder=1 src="left.htm"
5 FRAME CFrameElement f12 b0 s0000 i0 m0 t0/0 "" parent=3 border=3 frameBorder=0 name="main"
visible: 6 of 6, frozen 0
flags: frameset suppressed
page: title "F" basefont 3 result 1
loader: title 'F'
)" },
        // A FRAME outside any FRAMESET, and a FRAMESET end without one.
        { "a<frame src=alone.htm scrolling=yes>b</frameset>c",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "a"
1 FRAME CFrameElement f12 b0 s0000 i0 m0 t1/0 "" parent=0 border=5 frameBorder=1 src="alone.htm" scrolling=1
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 "bc"
visible: 3 of 3, frozen 0
page: title "" basefont 3 result 0
)" },
    });
    // Without frames, FRAMESET and FRAME build nothing and NOFRAMES content is ordinary content.
    expectDocuments({ { FramesetPage,
                        R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "Your browser "
1 TEXT CHtmlElement f14 b0 s0000 i0 m0 t13/0 "lacks"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t18/0 " framesignored"
3 TEXT CTextElement f12 b1 s0000 i0 m0 t32/0 "text"
visible: 4 of 4, frozen 0
f14 = 12 Times New Roman 700 3
page: title "F" basefont 3 result 0
loader: title 'F'
)" } },
        true);
}

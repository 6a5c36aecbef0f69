// HTML through the generated tables, the HTML lexer and the parser with its grammar actions, each
// compared with the document it builds: the elements, what is left open or set, the derived fonts
// (base class, face, weight, style, size), then the title, the base font size and the parse result,
// and what the loader was told.
#include "control/parser/tests/HtmlDocumentCases.h"

using namespace marvik::testing;

// In an element's line, f is its index in the font cache, s its style bits in hexadecimal, i its
// indent, and the number after t counts the characters of text before it. The value after b is 0
// for inline tags and rises to 1 or 2 around blocks. Because t adds up, one character gained or
// lost in an element shifts the t of every element after it, so a changed text needs the later
// offsets changed too.
TEST(HtmlActions, Text)
{
    // In the PRE case CR LF becomes one line end but LF CR becomes two, because only the first
    // order counts as a pair. The text is then 11 + 1 + 5 + 2 + 5 = 24 characters long, which is
    // the t24 of "after". In the case of numeric references the same source gives 7 characters
    // outside PRE and 8 inside it, since the two &#32; collapse to one blank only outside; hence
    // t7 and t15.
    expectDocuments({
        // Blanks, tabs and line ends collapse to one blank outside preformatted text; inside it
        // they stay, a CR LF being one line end.
        { "two  blanks\tand a tab\r\n\r\nand line ends",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "two blanks and a tab and line ends"
visible: 1 of 1, frozen 0
page: title "" basefont 3 result 0
)" },
        { "<pre>two  blanks\r\nCR LF\n\rLF CR</pre>after",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CHtmlElement f10 b1 s0000 i0 m0 t0/0 "two  blanks\nCR LF\n\nLF CR"
2 TEXT CHtmlElement f12 b2 s0000 i0 m0 t24/0 "after"
visible: 3 of 3, frozen 0
page: title "" basefont 3 result 0
)" },
        // Numeric references to tab, line feed and blank are white space like the characters.
        { "a&#9;b&#10;c&#32;&#32;d<pre>a&#9;b&#10;c&#32;&#32;d</pre>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "a b c d"
1 TEXT CHtmlElement f10 b1 s0000 i0 m0 t7/0 "a\tb\nc  d"
2 TEXT CHtmlElement f12 b2 s0000 i0 m0 t15/0 ""
visible: 3 of 3, frozen 0
page: title "" basefont 3 result 0
)" },
        // A reference is one byte of the code page, nothing for 0; an unknown name and a lone "&"
        // stay as written.
        { "&#8364;&#65; &#0;x",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "\x80A x"
visible: 1 of 1, frozen 0
page: title "" basefont 3 result 0
)" },
        { "x &amp; &bogus; & &lt;b&gt; &copy",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "x & &bogus; & <b> \xA9"
visible: 1 of 1, frozen 0
page: title "" basefont 3 result 0
)" },
    });
}

// Skipped content must leave no trace at all: no characters, which would move t, and no element
// boundary. That is why "abc" is expected as a single element although STYLE and SCRIPT stood
// between its letters. The loader line is written for the pages with a title; a case without that
// line expects the loader to have been told nothing.
TEST(HtmlActions, ThePage)
{
    // A title is not collapsed as page text is: its line break becomes a blank, but the two blanks
    // in "line  two" stay, and a line break at its very start leaves nothing, as "Again" shows. In
    // the BLINK case the start and end tag each open an element, so a, b and c begin at t0, t1 and
    // t2. WBR, /LI and HTML open none, so c, d, e and f run together, and these four characters
    // put g at t6.
    expectDocuments({
        // Title text goes to the loader, never the document, with a line break as one blank; HEAD
        // content is dropped.
        { "<html><head><title>Line one\r\nline  two &amp; "
          "&#65;</title>dropped\r\n</head>shown</html>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "shown"
visible: 1 of 1, frozen 0
page: title "Line one line  two & A" basefont 3 result 0
loader: title 'Line one line  two & A'
)" },
        { "<title>\r\nAgain</title>x",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "x"
visible: 1 of 1, frozen 0
page: title "Again" basefont 3 result 0
loader: title 'Again'
)" },
        // STYLE and SCRIPT content is skipped up to their end tag, whatever tags it holds.
        { "a<style>p { color: red }<b>x</b></style>b<script>if (a < b) "
          "document.write(\"<p>\")</script>c",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "abc"
visible: 1 of 1, frozen 0
page: title "" basefont 3 result 0
)" },
        // Unknown tags and BASE only start a new element in the same style; HTML, WBR and /LI
        // leave nothing.
        { "a<blink>b</blink>c<wbr>d</li>e<html>f</html><base>g",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "a"
1 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 "b"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t2/0 "cdef"
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t6/0 "g"
visible: 4 of 4, frozen 0
page: title "" basefont 3 result 0
)" },
        // NOFRAMES content is skipped when frames are shown.
        { "a<noframes>b<p>c</noframes>d",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "ad"
visible: 1 of 1, frozen 0
page: title "" basefont 3 result 0
)" },
    });
    // The last argument, true, turns frames off for this list, so the page that gave "ad" above
    // now shows all its text. The NOFRAMES tags open no element themselves: b joins a in "ab". P
    // then starts a paragraph at t2, and as the NOFRAMES end tag does not close it, d lands in the
    // same paragraph as c.
    expectDocuments(
        {
            // Without frames, NOFRAMES content is ordinary content.
            { "a<noframes>b<p>c</noframes>d",
                R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "ab"
1 TEXT CTextElement f12 b1 s0000 i0 m0 t2/0 "cd"
visible: 2 of 2, frozen 0
page: title "" basefont 3 result 0
)" },
        },
        true);
}

// Derived fonts are numbered from 14 in the order a page first needs them, and an equal request
// finds the earlier font again. Reordering the tags of a case therefore renumbers its fonts. A
// FONT, BIG, SMALL, SUB or SUP tag opens a FONT element and then a separate one for its content,
// which explains the empty elements. The element after an end tag is coded FONT while an outer tag
// of this kind is still open, and TEXT once none is.
TEST(HtmlActions, FontSizes)
{
    // From the base size 3, +2 gives 5, +9 would give 12 and stops at 7, and both -9 and 0 stop at
    // 1 and so share f16. After BASEFONT 5, +2 gives 7 and -1 gives 4, while size=5 equals the
    // base and stays on f12. BASEFONT 9 is itself cut to 7, so -1 gives 6. Nested BIG goes 3, 4,
    // 5, and SMALL after both end tags starts from 3 again and gives 2. SUP sets 8000 and SUB
    // 4000, together C000, and both use the one font of size -3.
    expectDocuments({
        // FONT SIZE: signed values count from the base font size; the result is kept within 1 and
        // 7, and a size equal to the base font size changes nothing.
        { "<font size=+2>a</font><font size=+9>b</font><font size=-9>c</font><font "
          "size=0>d</font><font size=3>e</font>f",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 FONT CFontElement f14 b0 s0000 i0 m0 t0/0 "" size=5
2 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 "a"
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 ""
4 FONT CFontElement f15 b0 s0000 i0 m0 t1/0 "" size=7
5 TEXT CHtmlElement f15 b0 s0000 i0 m0 t1/0 "b"
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t2/0 ""
7 FONT CFontElement f16 b0 s0000 i0 m0 t2/0 "" size=1
8 TEXT CHtmlElement f16 b0 s0000 i0 m0 t2/0 "c"
9 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 ""
10 FONT CFontElement f16 b0 s0000 i0 m0 t3/0 "" size=1
11 TEXT CHtmlElement f16 b0 s0000 i0 m0 t3/0 "d"
12 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 ""
13 FONT CFontElement f12 b0 s0000 i0 m0 t4/0 ""
14 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 "e"
15 TEXT CHtmlElement f12 b0 s0000 i0 m0 t5/0 "f"
visible: 16 of 16, frozen 0
f14 = 12 Times New Roman 400 5
f15 = 12 Times New Roman 400 7
f16 = 12 Times New Roman 400 1
page: title "" basefont 3 result 0
)" },
        { "<basefont size=5><font size=\"+2\">a</font><font size='-1'>b</font><font "
          "size=5>c</font>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 FONT CFontElement f14 b0 s0000 i0 m0 t0/0 "" size=7
2 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 "a"
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 ""
4 FONT CFontElement f15 b0 s0000 i0 m0 t1/0 "" size=4
5 TEXT CHtmlElement f15 b0 s0000 i0 m0 t1/0 "b"
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t2/0 ""
7 FONT CFontElement f12 b0 s0000 i0 m0 t2/0 ""
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t2/0 "c"
9 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 ""
visible: 10 of 10, frozen 0
f14 = 12 Times New Roman 400 7
f15 = 12 Times New Roman 400 4
page: title "" basefont 5 result 0
)" },
        { "<basefont size=9><font size=-1>a</font>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 FONT CFontElement f14 b0 s0000 i0 m0 t0/0 "" size=6
2 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 "a"
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 ""
visible: 4 of 4, frozen 0
f14 = 12 Times New Roman 400 6
page: title "" basefont 7 result 0
)" },
        // BIG and SMALL step the size in effect, never past 7 or below 1.
        { "<big>a<big>b</big></big><small>c</small>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 FONT CFontElement f14 b0 s0000 i0 m0 t0/0 ""
2 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 "a"
3 FONT CFontElement f15 b0 s0000 i0 m0 t1/0 ""
4 TEXT CHtmlElement f15 b0 s0000 i0 m0 t1/0 "b"
5 FONT CHtmlElement f14 b0 s0000 i0 m0 t2/0 ""
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t2/0 ""
7 FONT CFontElement f16 b0 s0000 i0 m0 t2/0 ""
8 TEXT CHtmlElement f16 b0 s0000 i0 m0 t2/0 "c"
9 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 ""
visible: 10 of 10, frozen 0
f14 = 12 Times New Roman 400 4
f15 = 12 Times New Roman 400 5
f16 = 12 Times New Roman 400 2
page: title "" basefont 3 result 0
)" },
        { "<font size=7><big>a</big>b</font><font size=1><small>c</small>d</font>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 FONT CFontElement f14 b0 s0000 i0 m0 t0/0 "" size=7
2 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 ""
3 FONT CFontElement f14 b0 s0000 i0 m0 t0/0 ""
4 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 "a"
5 FONT CHtmlElement f14 b0 s0000 i0 m0 t1/0 "b"
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t2/0 ""
7 FONT CFontElement f15 b0 s0000 i0 m0 t2/0 "" size=1
8 TEXT CHtmlElement f15 b0 s0000 i0 m0 t2/0 ""
9 FONT CFontElement f15 b0 s0000 i0 m0 t2/0 ""
10 TEXT CHtmlElement f15 b0 s0000 i0 m0 t2/0 "c"
11 FONT CHtmlElement f15 b0 s0000 i0 m0 t3/0 "d"
12 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 ""
visible: 13 of 13, frozen 0
f14 = 12 Times New Roman 400 7
f15 = 12 Times New Roman 400 1
page: title "" basefont 3 result 0
)" },
        // SUB and SUP set their style bit and take three quarters of the size in effect; a script
        // inside a script stays that small.
        { "<sup>a<sub>b</sub>c</sup>d",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 FONT CFontElement f14 b0 s8000 i0 m0 t0/0 ""
2 TEXT CHtmlElement f14 b0 s8000 i0 m0 t0/0 "a"
3 FONT CFontElement f14 b0 sC000 i0 m0 t1/0 ""
4 TEXT CHtmlElement f14 b0 sC000 i0 m0 t1/0 "b"
5 FONT CHtmlElement f14 b0 s8000 i0 m0 t2/0 "c"
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 "d"
visible: 7 of 7, frozen 0
f14 = 12 Times New Roman 400 -3
page: title "" basefont 3 result 0
)" },
    });
}

// Tags that ask for the same change must end up on the same font: I, EM, CITE and DFN share f14,
// and S and STRIKE share f17. KBD, SAMP and TT derive nothing, because class font 11 already is
// Courier New at weight 400 and size 3. Unlike FONT, these tags open just one TEXT element at the
// start and one at the end, and the one at the end goes back to the font in effect before.
TEST(HtmlActions, FontStyles)
{
    // CODE inside B cannot use f11, which is not bold, so it derives f15 from class 11 with weight
    // 700, and its end tag returns to the bold f14. Colours are printed with red in the last two
    // digits: red is 0000FF, while 00FF00 reads the same either way. B inherits the colour around
    // it, the inner FONT end brings red back, and the outer one leaves no colour. The FONT element
    // keeps the FACE list as written, though f15 holds only the face chosen from it.
    expectDocuments({
        // Phrase tags derive the font in effect with their change; the listing tags take the
        // listing font's face and keep bold.
        { "<i>a</i><em>b</em><cite>c</cite><dfn>d</dfn><strong>e</strong><u>f</u><s>g</"
          "s><strike>h</strike><var>i</var><kbd>j</kbd><samp>k</samp><tt>l</tt>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 "a"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 ""
3 TEXT CHtmlElement f14 b0 s0000 i0 m0 t1/0 "b"
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t2/0 ""
5 TEXT CHtmlElement f14 b0 s0000 i0 m0 t2/0 "c"
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 ""
7 TEXT CHtmlElement f14 b0 s0000 i0 m0 t3/0 "d"
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 ""
9 TEXT CHtmlElement f15 b0 s0000 i0 m0 t4/0 "e"
10 TEXT CHtmlElement f12 b0 s0000 i0 m0 t5/0 ""
11 TEXT CHtmlElement f16 b0 s0000 i0 m0 t5/0 "f"
12 TEXT CHtmlElement f12 b0 s0000 i0 m0 t6/0 ""
13 TEXT CHtmlElement f17 b0 s0000 i0 m0 t6/0 "g"
14 TEXT CHtmlElement f12 b0 s0000 i0 m0 t7/0 ""
15 TEXT CHtmlElement f17 b0 s0000 i0 m0 t7/0 "h"
16 TEXT CHtmlElement f12 b0 s0000 i0 m0 t8/0 ""
17 TEXT CHtmlElement f18 b0 s0000 i0 m0 t8/0 "i"
18 TEXT CHtmlElement f12 b0 s0000 i0 m0 t9/0 ""
19 TEXT CHtmlElement f11 b0 s0000 i0 m0 t9/0 "j"
20 TEXT CHtmlElement f12 b0 s0000 i0 m0 t10/0 ""
21 TEXT CHtmlElement f11 b0 s0000 i0 m0 t10/0 "k"
22 TEXT CHtmlElement f12 b0 s0000 i0 m0 t11/0 ""
23 TEXT CHtmlElement f11 b0 s0000 i0 m0 t11/0 "l"
24 TEXT CHtmlElement f12 b0 s0000 i0 m0 t12/0 ""
visible: 25 of 25, frozen 0
f14 = 12 Times New Roman 400 italic 3
f15 = 12 Times New Roman 700 3
f16 = 12 Times New Roman 400 underline 3
f17 = 12 Times New Roman 400 strike 3
f18 = 12 Times New Roman 700 italic 3
page: title "" basefont 3 result 0
)" },
        { "<b>a<code>b</code>c</b>d",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 "a"
2 TEXT CHtmlElement f15 b0 s0000 i0 m0 t1/0 "b"
3 TEXT CHtmlElement f14 b0 s0000 i0 m0 t2/0 "c"
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 "d"
visible: 5 of 5, frozen 0
f14 = 12 Times New Roman 700 3
f15 = 11 Courier New 700 3
page: title "" basefont 3 result 0
)" },
        // FONT COLOR is in force until its end tag; FACE takes the first usable face of its list.
        { "<font color=red>a<b>b</b>c<font color=\"#00ff00\" face=\"Missing, 'Courier "
          "New'\">d</font>e</font>f",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 FONT CFontElement f12 b0 s0000 i0 m0 t0/0 "" colour=0000FF
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "a" colour=0000FF
3 TEXT CHtmlElement f14 b0 s0000 i0 m0 t1/0 "b" colour=0000FF
4 FONT CHtmlElement f12 b0 s0000 i0 m0 t2/0 "c" colour=0000FF
5 FONT CFontElement f15 b0 s0000 i0 m0 t3/0 "" colour=00FF00 face="Missing, 'Courier New'"
6 TEXT CHtmlElement f15 b0 s0000 i0 m0 t3/0 "d" colour=00FF00
7 FONT CHtmlElement f12 b0 s0000 i0 m0 t4/0 "e" colour=0000FF
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t5/0 "f"
visible: 9 of 9, frozen 0
f14 = 12 Times New Roman 700 3
f15 = 12 Courier New 400 3
page: title "" basefont 3 result 0
)" },
    });
}

// The last digit of the style is the element's own alignment, 0 for left, 1 for right and 2 for
// centre, and the digit before it is that of the enclosing block. Headings and paragraphs set only
// the last digit, as in s0002, whereas DIV and CENTER set both, as in s0011 and s0022. The block's
// digit is what text after a heading or paragraph falls back to.
TEST(HtmlActions, Blocks)
{
    // A new P does not take over the alignment of the open one: a is s0001 and b is s0000. When
    // CENTER ends inside an open B, c loses the centring but keeps the bold f14 until B ends too,
    // as each end tag undoes only its own change. A rule without ALIGN is centred, and "50%" is
    // stored as percent where 200 is stored as width. CLEAR sets 0400 for left and 0800 for right,
    // and a BR end tag makes the same element as BR. QVPRINTER opens an element only with
    // PAGEBREAK, so d and e run together.
    expectDocuments({
        // Headings and paragraphs take their ALIGN; the end tags go back to the block's alignment.
        { "<h2 align='center'>Title</h2>after<h1>big</h1>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CTextElement f1 b1 s0002 i0 m0 t0/0 "Title"
2 TEXT CHtmlElement f12 b2 s0000 i0 m0 t5/0 "after"
3 TEXT CTextElement f0 b1 s0000 i0 m0 t10/0 "big"
4 TEXT CHtmlElement f12 b2 s0000 i0 m0 t13/0 ""
visible: 5 of 5, frozen 0
page: title "" basefont 3 result 0
)" },
        { "<p align=right>a<p>b</p>c<P ALIGN=bogus>d",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CTextElement f12 b1 s0001 i0 m0 t0/0 "a"
2 TEXT CTextElement f12 b1 s0000 i0 m0 t1/0 "b"
3 TEXT CHtmlElement f12 b2 s0000 i0 m0 t2/0 "c"
4 TEXT CTextElement f12 b1 s0000 i0 m0 t3/0 "d"
visible: 5 of 5, frozen 0
page: title "" basefont 3 result 0
)" },
        // A centred block restores the alignment it found, also when it closes under an open
        // style.
        { "<div align=right>a<center>b</center>c</div>d",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 DIV CBlockElement f12 b0 s0000 i0 m0 t0/0 ""
2 TEXT CHtmlElement f12 b1 s0011 i0 m0 t0/0 "a"
3 CENTER CHtmlElement f12 b1 s0022 i0 m0 t1/0 "b"
4 DIV CHtmlElement f12 b1 s0011 i0 m0 t2/0 "c"
5 TEXT CHtmlElement f12 b1 s0000 i0 m0 t3/0 "d"
visible: 6 of 6, frozen 0
page: title "" basefont 3 result 0
)" },
        { "<center>a<b>b</center>c</b>d",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 CENTER CHtmlElement f12 b1 s0022 i0 m0 t0/0 "a"
2 TEXT CHtmlElement f14 b0 s0022 i0 m0 t1/0 "b"
3 TEXT CHtmlElement f14 b1 s0000 i0 m0 t2/0 "c"
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 "d"
visible: 5 of 5, frozen 0
f14 = 12 Times New Roman 700 3
page: title "" basefont 3 result 0
)" },
        // ADDRESS, BLOCKQUOTE, PRE, XMP and LISTING open styles of their font class; quotations
        // indent.
        { "<address>a</address><blockquote>b<blockquote>c</blockquote>d</blockquote>e",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CHtmlElement f13 b1 s0000 i0 m0 t0/0 "a"
2 TEXT CHtmlElement f12 b1 s0000 i0 m0 t1/0 ""
3 TEXT CHtmlElement f8 b2 s0000 i1 m0 t1/0 "b"
4 TEXT CHtmlElement f8 b1 s0000 i2 m0 t2/0 "c"
5 TEXT CHtmlElement f8 b1 s0000 i1 m0 t3/0 "d"
6 TEXT CHtmlElement f12 b2 s0000 i0 m0 t4/0 "e"
visible: 7 of 7, frozen 0
page: title "" basefont 3 result 0
)" },
        { "<xmp>a  b</xmp><listing>c</listing>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CHtmlElement f10 b1 s0000 i0 m0 t0/0 "a  b"
2 TEXT CHtmlElement f12 b2 s0000 i0 m0 t4/0 ""
3 TEXT CHtmlElement f10 b1 s0000 i0 m0 t4/0 "c"
4 TEXT CHtmlElement f12 b2 s0000 i0 m0 t5/0 ""
visible: 5 of 5, frozen 0
page: title "" basefont 3 result 0
)" },
        // Rules and breaks.
        { "<hr align=left size=3 width=\"50%\"><hr width=200 align=center><hr>x",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 HR CRuleElement f12 b1 s0000 i0 m0 t0/0 "" size=3 percent=50
2 TEXT CHtmlElement f12 b1 s0000 i0 m0 t0/0 ""
3 HR CRuleElement f12 b1 s0002 i0 m0 t0/0 "" width=200
4 TEXT CHtmlElement f12 b1 s0000 i0 m0 t0/0 ""
5 HR CRuleElement f12 b1 s0002 i0 m0 t0/0 ""
6 TEXT CHtmlElement f12 b1 s0000 i0 m0 t0/0 "x"
visible: 7 of 7, frozen 0
page: title "" basefont 3 result 0
)" },
        { "a<br clear=\"LEFT\">b<br clear=right>c<br>d</br>e<br clear=all>f<br clear=>g",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "a"
1 BR CTextElement f12 b1 s0400 i0 m0 t1/0 ""
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/0 "b"
3 BR CTextElement f12 b1 s0800 i0 m0 t2/0 ""
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t2/0 "c"
5 BR CTextElement f12 b1 s0000 i0 m0 t3/0 ""
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 "d"
7 BR CTextElement f12 b1 s0000 i0 m0 t4/0 ""
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 "e"
9 BR CTextElement f12 b1 s0000 i0 m0 t5/0 ""
10 TEXT CHtmlElement f12 b0 s0000 i0 m0 t5/0 "f"
11 BR CTextElement f12 b1 s0000 i0 m0 t6/0 ""
12 TEXT CHtmlElement f12 b0 s0000 i0 m0 t6/0 "g"
visible: 13 of 13, frozen 0
page: title "" basefont 3 result 0
)" },
        { "<nobr>a b</nobr>c<qvprinter pagebreak>d<qvprinter>e",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CHtmlElement f12 b0 s0100 i0 m0 t0/0 "a b"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t3/0 "c"
3 PAGEBREAK CHtmlElement f12 b0 s0000 i0 m0 t4/0 "de"
visible: 4 of 4, frozen 0
page: title "" basefont 3 result 0
)" },
    });
}

// The value after m depends on the element: -1 on an item with a bullet, 1 on an item's number,
// and on the OL itself the last number given, so it is 2 after two items and 11 after 5, 10 and
// 11. An item's number is real text in an element of its own: " 1. " has four characters, which
// moves b from t1 to t5. A longer number therefore shifts all later offsets. An outermost list
// breaks with b2, one inside another list with b1.
TEST(HtmlActions, Lists)
{
    expectDocuments({
        // Nested lists indent; items under an OL show their number, under an UL a marker of -1; an
        // end goes back one level.
        { "<ul><li>a<ol><li>b<li>c</ol><li>d</ul>e",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 UL CListElement f12 b2 s0000 i1 m0 t0/0 ""
2 TEXT CHtmlElement f12 b1 s0000 i1 m-1 t0/0 "a"
3 OL COrderedListElement f12 b1 s0000 i2 m2 t1/0 "" numbering=0
4 TEXT CHtmlElement f12 b1 s0000 i2 m1 t1/0 " 1. "
5 TEXT CHtmlElement f12 b0 s0000 i2 m0 t5/0 "b"
6 TEXT CHtmlElement f12 b1 s0000 i2 m1 t6/0 " 2. "
7 TEXT CHtmlElement f12 b0 s0000 i2 m0 t10/0 "c"
8 TEXT CHtmlElement f12 b1 s0000 i1 m0 t11/0 ""
9 TEXT CHtmlElement f12 b1 s0000 i1 m-1 t11/0 "d"
10 TEXT CHtmlElement f12 b2 s0000 i0 m0 t12/0 "e"
visible: 11 of 11, frozen 0
page: title "" basefont 3 result 0
)" },
        { "<dir><li>a</dir><menu><li>b</menu><li>c",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 UL CListElement f12 b2 s0000 i1 m0 t0/0 ""
2 TEXT CHtmlElement f12 b1 s0000 i1 m-1 t0/0 "a"
3 TEXT CHtmlElement f12 b2 s0000 i0 m0 t1/0 ""
4 UL CListElement f12 b2 s0000 i1 m0 t1/0 ""
5 TEXT CHtmlElement f12 b1 s0000 i1 m-1 t1/0 "b"
6 TEXT CHtmlElement f12 b2 s0000 i0 m0 t2/0 ""
7 TEXT CHtmlElement f12 b1 s0000 i0 m0 t2/0 "c"
visible: 8 of 8, frozen 0
page: title "" basefont 3 result 0
)" },
        // START and VALUE set the counter; TYPE chooses the numbering; the counter stops at the
        // largest number.
        { "<ol start=5><li>a<li value=10>b<li>c</ol>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 OL COrderedListElement f12 b2 s0000 i1 m11 t0/0 "" numbering=0
2 TEXT CHtmlElement f12 b1 s0000 i1 m1 t0/0 " 5. "
3 TEXT CHtmlElement f12 b0 s0000 i1 m0 t4/0 "a"
4 TEXT CHtmlElement f12 b1 s0000 i1 m1 t5/0 " 10. "
5 TEXT CHtmlElement f12 b0 s0000 i1 m0 t10/0 "b"
6 TEXT CHtmlElement f12 b1 s0000 i1 m1 t11/0 " 11. "
7 TEXT CHtmlElement f12 b0 s0000 i1 m0 t16/0 "c"
8 TEXT CHtmlElement f12 b2 s0000 i0 m0 t17/0 ""
visible: 9 of 9, frozen 0
page: title "" basefont 3 result 0
)" },
        { "<ol start='5' type=A><li>a</ol><ol type=a><li>b</ol><ol type=\"I\"><li>c</ol><ol "
          "type=i><li>d</ol><ol type=1><li>e</ol>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 OL COrderedListElement f12 b2 s0000 i1 m5 t0/0 "" numbering=2
2 TEXT CHtmlElement f12 b1 s0000 i1 m1 t0/0 " E. "
3 TEXT CHtmlElement f12 b0 s0000 i1 m0 t4/0 "a"
4 TEXT CHtmlElement f12 b2 s0000 i0 m0 t5/0 ""
5 OL COrderedListElement f12 b2 s0000 i1 m1 t5/0 "" numbering=1
6 TEXT CHtmlElement f12 b1 s0000 i1 m1 t5/0 " a. "
7 TEXT CHtmlElement f12 b0 s0000 i1 m0 t9/0 "b"
8 TEXT CHtmlElement f12 b2 s0000 i0 m0 t10/0 ""
9 OL COrderedListElement f12 b2 s0000 i1 m1 t10/0 "" numbering=4
10 TEXT CHtmlElement f12 b1 s0000 i1 m1 t10/0 " I. "
11 TEXT CHtmlElement f12 b0 s0000 i1 m0 t14/0 "c"
12 TEXT CHtmlElement f12 b2 s0000 i0 m0 t15/0 ""
13 OL COrderedListElement f12 b2 s0000 i1 m1 t15/0 "" numbering=3
14 TEXT CHtmlElement f12 b1 s0000 i1 m1 t15/0 " i. "
15 TEXT CHtmlElement f12 b0 s0000 i1 m0 t19/0 "d"
16 TEXT CHtmlElement f12 b2 s0000 i0 m0 t20/0 ""
17 OL COrderedListElement f12 b2 s0000 i1 m1 t20/0 "" numbering=0
18 TEXT CHtmlElement f12 b1 s0000 i1 m1 t20/0 " 1. "
19 TEXT CHtmlElement f12 b0 s0000 i1 m0 t24/0 "e"
20 TEXT CHtmlElement f12 b2 s0000 i0 m0 t25/0 ""
visible: 21 of 21, frozen 0
page: title "" basefont 3 result 0
)" },
        { "<ol start=2147483647><li>a<li>b</ol>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 OL COrderedListElement f12 b2 s0000 i1 m2147483647 t0/0 "" numbering=0
2 TEXT CHtmlElement f12 b1 s0000 i1 m1 t0/0 " 2147483647. "
3 TEXT CHtmlElement f12 b0 s0000 i1 m0 t13/0 "a"
4 TEXT CHtmlElement f12 b1 s0000 i1 m1 t14/0 " 2147483647. "
5 TEXT CHtmlElement f12 b0 s0000 i1 m0 t27/0 "b"
6 TEXT CHtmlElement f12 b2 s0000 i0 m0 t28/0 ""
visible: 7 of 7, frozen 0
page: title "" basefont 3 result 0
)" },
        // Definition lists: terms at the list's level, data one deeper; the end returns to the
        // list's level.
        { "<dl><dt>term<dd>data<dl><dt>inner<dd>deep</dl><dt>back</dl>after",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 DL CTextElement f12 b2 s0000 i0 m0 t0/0 ""
2 DT CTextElement f12 b1 s0000 i0 m0 t0/0 "term"
3 DD CTextElement f12 b1 s0000 i1 m0 t4/0 "data"
4 DL CTextElement f12 b1 s0000 i1 m0 t8/0 ""
5 DT CTextElement f12 b1 s0000 i1 m0 t8/0 "inner"
6 DD CTextElement f12 b1 s0000 i2 m0 t13/0 "deep"
7 DL CHtmlElement f12 b1 s0000 i1 m0 t17/0 ""
8 DT CTextElement f12 b1 s0000 i0 m0 t17/0 "back"
9 TEXT CHtmlElement f12 b2 s0000 i0 m0 t21/0 "after"
visible: 10 of 10, frozen 0
page: title "" basefont 3 result 0
)" },
        { "<ul><li>a<dl><dd>b</dl>c</ul>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 UL CListElement f12 b2 s0000 i1 m0 t0/0 ""
2 TEXT CHtmlElement f12 b1 s0000 i1 m-1 t0/0 "a"
3 DL CTextElement f12 b1 s0000 i1 m0 t1/0 ""
4 DD CTextElement f12 b1 s0000 i2 m0 t1/0 "b"
5 TEXT CHtmlElement f12 b1 s0000 i1 m0 t2/0 "c"
6 TEXT CHtmlElement f12 b2 s0000 i0 m0 t3/0 ""
visible: 7 of 7, frozen 0
page: title "" basefont 3 result 0
)" },
    });
}

// These pages combine rules that the tests above take one by one, so a change to a single rule can
// show up here as well. HTML and HEAD leave nothing, but the start and end of BODY each open an
// empty element, here 1 and 7. The blank at the end of "Which " is kept before the bold word and
// counts, which puts "one" at t6.
TEST(HtmlActions, ExamPages)
{
    // SIZE 3 equals the base font size, so only FACE matters in the first page. It still needs the
    // new font f14, because the Arial class fonts belong to other classes than 12, and B derives
    // f15 from it with the same face. In the second page 'arial' matches the installed face
    // without regard to case, but the new font keeps the page's spelling. ALIGN left gives s0000,
    // the same as no ALIGN. "Its definition." has 15 characters from t4, so the element after the
    // paragraph starts at t19.
    expectDocuments({
        // The pages the exam program writes: the classic item wrapper and a glossary entry.
        { "<html><head></head><body><font face=\"Arial\" size=\"3\">Which "
          "<b>one</b>?</font></body></html>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
2 FONT CFontElement f14 b0 s0000 i0 m0 t0/0 "" face="Arial"
3 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 "Which "
4 TEXT CHtmlElement f15 b0 s0000 i0 m0 t6/0 "one"
5 FONT CHtmlElement f14 b0 s0000 i0 m0 t9/0 "?"
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t10/0 ""
7 TEXT CHtmlElement f12 b0 s0000 i0 m0 t10/0 ""
visible: 8 of 8, frozen 0
f14 = 12 Arial 400 3
f15 = 12 Arial 700 3
page: title "" basefont 3 result 0
)" },
        { "<P ALIGN='left'><FONT FACE='arial' SIZE='2'><b>Term</b></FONT><br>Its definition.</P>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXT CTextElement f12 b1 s0000 i0 m0 t0/0 ""
2 FONT CFontElement f14 b0 s0000 i0 m0 t0/0 "" size=2 face="arial"
3 TEXT CHtmlElement f14 b0 s0000 i0 m0 t0/0 ""
4 TEXT CHtmlElement f15 b0 s0000 i0 m0 t0/0 "Term"
5 FONT CHtmlElement f14 b0 s0000 i0 m0 t4/0 ""
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 ""
7 BR CTextElement f12 b1 s0000 i0 m0 t4/0 ""
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t4/0 "Its definition."
9 TEXT CHtmlElement f12 b2 s0000 i0 m0 t19/0 ""
visible: 10 of 10, frozen 0
f14 = 12 arial 400 2
f15 = 12 arial 700 2
page: title "" basefont 3 result 0
)" },
    });
}

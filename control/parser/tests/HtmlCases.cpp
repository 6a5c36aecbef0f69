#include "control/parser/tests/HtmlCases.h"

namespace marvik::testing {

const std::vector<HtmlCase>& htmlTokenCases()
{
    static const std::vector<HtmlCase> cases = {
        // Content: line-end runs, text with blanks, references, bytes above 0x7F.
        { "a b\r\n\ncaf\xE9", "2'a b' 1'\r\n\n' 2'caf\xE9'" },
        { "&amp;x &#169x & x &copy", "5'&amp;' 2'x ' 3'&#169' 2'x ' 4'&' 2' x ' 5'&copy'" },
        { "&#x41; &", "4'&' 2'#x41; ' 4'&'" },
        // Tags in either case, with a blank before ">", and names that only start like a tag.
        { "<p>", "92'<p'>34 135'>'>0" },
        { "<P >", "92'<P'>34 135'>'>0" },
        { "<px><TABLEX a=b><table1>",
            "8'<px'>30 135'>'>0 8'<TABLEX'>30 135'>'>0 8'<table1'>30 135'>'>0" },
        { "</p></blink x>", "93'</p'>30 135'>'>0 9'</blink'>30 135'>'>0" },
        { "<br clear=all></BR>",
            "26'<br'>12 191'clear='>2 140'all'>12 135'>'>0 26'</BR'>12 135'>'>0" },
        // A "<" that starts no tag is dropped; what follows is text.
        { "a < b <3x>", "2'a ' 2' b ' 8'<3x'>30 135'>'>0" },
        // Comments (across lines) and declarations leave nothing.
        { "<!DOCTYPE html>x<!-- a\n-- b --->y", "2'x' 2'y'" },
        // Blanks around "=", quoted and keyword values.
        { "<a href = \"x y\">", "10'<a'>5 150'href ='>2 140'\"x y\"'>5 135'>'>0" },
        { "<form method=\"post\" METHOD=Get>",
            "49'<form'>16 208'method='>17 213'\"post\"'>16 208'METHOD='>17 212'Get'>16 135'>'>0" },
        { "<td width=\"50%\" nowrap>",
            "114'<td'>38 241'width='>1 138'\"50%\"'>38 319'nowrap' 135'>'>0" },
        // A ">" right after "=" ends the tag; an empty quoted value is dropped.
        { "<a href=>t", "10'<a'>5 150'href='>2 135'>'>0 2't'" },
        { "<a name=\"\" title=''>", "10'<a'>5 151'name='>2 153'title=' 135'>'>0" },
        // A number followed by letters reads as the number; letters alone are no number.
        { "<img width=50px height=big>",
            "73'<img'>23 241'width='>1 138'50'>23 248'height='>1 135'>'>0" },
        { "<font size=+2>", "47'<font'>15 201'size='>1 138'+2'>15 135'>'>0" },
        // An unterminated quote falls back to the bare value.
        { "<a href=\"x>t", "10'<a'>5 150'href='>2 140'\"x'>5 135'>'>0 2't'" },
        // The single quote is ordinary in the quoted-only text list.
        { "<img alt='it's'>", "73'<img'>23 160'alt='>3 140''it's''>23 135'>'>0" },
        // Flags stand alone; NOHREF counts only with "=", and other words and pieces are dropped.
        { "<area nohref shape=rect nohref=x>",
            "14'<area'>6 159'shape='>7 164'rect'>6 158'nohref=' 135'>'>0" },
        { "<table border bgcolor=red x=\"y\" = 'z'>",
            "112'<table'>36 308'border' 183'bgcolor='>2 140'red'>36 135'>'>0" },
        { "<ol type=a TYPE=\"I\" type=q>",
            "90'<ol'>31 263'type='>32 290'a'>31 263'TYPE='>32 291'\"I\"'>31 263'type='>32 "
            "135'>'>0" },
        { "<p", "92'<p'>34" },
    };
    return cases;
}

// Production numbers of the reductions, the document and item-list productions (1 to 4) left out.
const std::vector<HtmlCase>& htmlReductionCases()
{
    static const std::vector<HtmlCase> cases = {
        { "x\r\n&amp;&#65;&", "6 5 8 9 7 =0" },
        { "<p>t</p>", "217 215 6 219 =0" },
        { "<P align=center >", "217 491 218 216 215 =0" },
        { "<px>t</px>", "10 6 11 =0" },
        { "<font size=+2>", "79 376 80 78 77 =0" },
        { "<font size=big>", "79 377 80 78 77 =0" },
        { "<area nohref>", "24 22 =0" },
        { "<area nohref=x>", "24 27 23 22 =0" },
        { "<area title=\"t\">", "24 345 30 23 22 =0" },
        { "<ol type=a><ol type=A>", "211 484 212 210 209 211 483 212 210 209 =0" },
        { "<table border><table border=2>", "232 233 231 229 232 497 234 231 229 =0" },
        { "<qvprinter pagebreak>", "286 287 285 284 =0" },
        { "<a href = \"x\">", "15 327 16 14 12 =0" },
        { "<a href=>text", "15 328 16 14 12 6 =0" },
        { "<form method=\"post\">", "87 385 89 86 84 =0" },
        { "<td width=\"50%\">", "244 519 250 243 241 =0" },
        { "<img width=50px>", "152 445 160 151 150 =0" },
        { "<img loop=infinite start=mouseover>", "152 450 165 151 453 166 151 150 =0" },
        { "<frame scrolling=no noresize>", "93 398 98 92 99 92 91 =0" },
        { "<br clear=left></br>", "57 370 58 56 55 57 55 =0" },
        { "<pre>a</xmp><script>x</SCRIPT>", "220 6 221 308 6 309 =0" },
        { "<!-- a\nb -->x<!DOCTYPE html>", "6 =0" },
        // Syntax errors end the parse: a tag cut off by the end of input, and no item at all.
        { "x<p", "6 ! SSYacc0105e: Error token failed, no valid token" },
        { "", "! SSYacc0105e: Error token failed, no valid token" },
        { "<!-- only a comment -->", "! SSYacc0105e: Error token failed, no valid token" },
    };
    return cases;
}

} // namespace marvik::testing

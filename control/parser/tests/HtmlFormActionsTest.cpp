// Forms, their fields and ISINDEX through the parser and its grammar actions: each page compared
// with the document it builds (HtmlDocumentCases.h), then what submitting its forms would send.
#include "control/parser/tests/HtmlDocumentCases.h"

using namespace marvik::testing;

TEST(HtmlActions, Forms)
{
    expectDocuments({
        // A form with every INPUT type; TYPE is any case, an unknown TYPE is a text line.
        { "<form action=\"/cgi-bin/q?a=1&amp;b\" method=post target=results><input type=checkbox "
          "name=\"1\"><input type=CHECKBOX name=\"2\" checked><input type=hidden name=h value=\"x"
          " y\"><input type=image name=map src=\"b.gif\" align=middle><input type=password name=p"
          "w maxlength=8 size=10><input type=radio name=r value=a checked><input type=reset><inpu"
          "t type=submit name=go value=\"Send it\"><input type=button value=Push><input type=text"
          " name=t value=\"a&amp;b\"><input name=plain><input type=bogus name=b2></form>after",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 FORM CFormElement f12 b2 s0000 i0 m0 t0/0 "" first=1 last=26 action="/cgi-bin/q?a=1&b" target="results" method=1
2 TEXT CHtmlElement f12 b2 s0000 i0 m0 t0/0 ""
3 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=0 name="1"
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
5 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=0 name="2" checked=1
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
7 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=1 name="h" value="x y"
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
9 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=2 name="map" src="b.gif" align=3
10 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
11 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=3 name="pw" size=10 maxlength=8
12 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
13 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=4 name="r" value="a" checked=1
14 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
15 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=5
16 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
17 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=6 name="go" value="Send it"
18 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
19 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=7 value="Push"
20 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
21 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=8 name="t" value="a&b"
22 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
23 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=8 name="plain"
24 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
25 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=8 name="b2"
26 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
27 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "after"
visible: 28 of 28, frozen 0
flags: objects
page: title "" basefont 3 result 0
)" },
        // SELECT options: labels trimmed from side text, VALUE and SELECTED of each tag, an
        // explicitly empty VALUE; TEXTAREA content with CR LF, blanks kept.
        { "<form method=get><select name=s size=3 multiple><option>  One  <option value=\"2\" sel"
          "ected>Two<option value=\"\">Three<option selected value=>Four</select><textarea name=t"
          "a rows=3 cols=20 wrap=OFF>line one\r\nline  two\r\n</textarea>x</form>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 FORM CFormElement f12 b2 s0000 i0 m0 t0/0 "" first=1 last=10
2 TEXT CHtmlElement f12 b2 s0000 i0 m0 t0/0 ""
3 SELECT CSelectElement f12 b0 s0000 i0 m0 t0/0 "" type=9 options=["One":"":0:0 "Two":"2":1:1 "Three":"":0:1 "Four":"":1:1] labelAt=0 name="s" size=3 multiple=1
4 OPTION CHtmlElement f12 b0 s1000 i0 m0 t0/0 "  One  "
5 OPTION CHtmlElement f12 b0 s1000 i0 m0 t0/7 "Two"
6 OPTION CHtmlElement f12 b0 s1000 i0 m0 t0/10 "Three"
7 OPTION CHtmlElement f12 b0 s1000 i0 m0 t0/15 "Four"
8 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/19 ""
9 TEXTAREA CTextAreaElement f12 b0 s1000 i0 m0 t0/19 "line one\nline  two\n" type=11 name="ta" rows=3 cols=20 wrap=0 text="line one\nline  two\n"
10 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/38 "x"
11 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/38 ""
visible: 12 of 12, frozen 0
page: title "" basefont 3 result 0
)" },
        // ISINDEX with its PROMPT; a form without /FORM stays the one being parsed.
        { "<isindex prompt=\"Find &amp; go:\"><form><input name=a value=1>no end",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 ISINDEX CIsIndexElement f12 b0 s0000 i0 m0 t0/0 "" type=12 prompt="Find & go:"
2 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
3 FORM CFormElement f12 b2 s0000 i0 m0 t0/0 "" first=3 last=0
4 TEXT CHtmlElement f12 b2 s0000 i0 m0 t0/0 ""
5 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=8 name="a" value="1"
6 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "no end"
visible: 7 of 7, frozen 0
pending: form=FORM#3
page: title "" basefont 3 index result 0
)" },
        // A TEXTAREA left open takes the next one's attributes and keeps its place in the side
        // text.
        { "<textarea name=a>x<select><option>o</select><textarea rows=2>y</textarea>z",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
1 TEXTAREA CTextAreaElement f12 b0 s1000 i0 m0 t0/0 "x" type=11 name="a" rows=2 text="y"
2 SELECT CSelectElement f12 b0 s0000 i0 m0 t0/1 "" type=9 options=["o":"":0:0] labelAt=0
3 OPTION CHtmlElement f12 b0 s1000 i0 m0 t0/1 "o"
4 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/2 "y"
5 TEXT CHtmlElement f12 b0 s0000 i0 m0 t1/2 "z"
visible: 6 of 6, frozen 0
page: title "" basefont 3 result 0
)" },
        // An OPTION outside a SELECT does nothing.
        { "<option selected>outside<select><option>a</select>",
            R"(0 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 "outside"
1 SELECT CSelectElement f12 b0 s0000 i0 m0 t7/0 "" type=9 options=["a":"":0:0] labelAt=0
2 OPTION CHtmlElement f12 b0 s1000 i0 m0 t7/0 "a"
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t7/1 ""
visible: 4 of 4, frozen 0
page: title "" basefont 3 result 0
)" },
    });
}

// What submitting a form would send, straight from the page's HTML, the parse finished as a load
// finishes it: the form's number, the name of the submit button (none when empty), the query.
TEST(HtmlActions, FormQueries)
{
    struct Query {
        const char* html;
        int form;
        const char* submit;
        const char* query;
    };
    const char* const twoForms = "<form><input type=hidden name=a value=1></form>"
                                 "<form><input type=hidden name=b value=2>";
    const char* const submitForm
        = "<form><input name=q value=x><input type=submit name=go value=\"Send it\"></form>";
    const Query queries[] = {
        // Three check boxes named 1, 2 and 3 without VALUE, the first and the third ticked.
        { "<form><input type=checkbox name=\"1\" checked><input type=checkbox name='2'><input "
          "type=checkbox name=\"3\" checked></form>",
            0, "", "1=On&3=On" },
        // Names and values are encoded alike; a field without NAME sends its value alone.
        { "<form><input name=ANSWER value=\"a b&amp;c\"></form>", 0, "", "ANSWER=a+b%26c" },
        { "<form><input type=hidden name=\"n m\" value=\"50% off & more\"><input type=hidden "
          "value=\"a=b\"></form>",
            0, "", "n+m=50%25+off+%26+more&a%3Db" },
        // An option sends its VALUE, an explicitly empty one as it is; without VALUE its label.
        { "<form><select name=n><option value=\"\" selected>Label</select></form>", 0, "", "n=" },
        { "<form><select name=n><option>A<option selected> Label  two </select></form>", 0, "",
            "n=Label++two" },
        { "<form><select name=n multiple><option selected value=1>A<option>B<option selected>C"
          "</select></form>",
            0, "", "n=1&n=C" },
        // A text area sends its lines with CR LF.
        { "<form><textarea name=t>a\nb\r\nc</textarea></form>", 0, "", "t=a%0D%0Ab%0D%0Ac" },
        // A submit button adds its own pair; a name that no button has gives nothing.
        { submitForm, 0, "go", "q=x&go=Send+it" },
        { submitForm, 0, "stop", "" },
        { "<form><input type=checkbox name=c><input type=reset name=r></form>", 0, "", "" },
        // Forms by number; a form without /FORM ends with the parse.
        { twoForms, 1, "", "b=2" },
        { twoForms, 2, "", "" },
    };
    for (const Query& q : queries) {
        ParsedPage page;
        htmlParseInto(page, q.html);
        page.builder.FinishDocument();
        EXPECT_EQ(page.store.GetFormQuery(q.form, q.submit), q.query) << q.html;
    }
}

// /FORM closes its form, so that it is counted, and can be sent, while the page is still being
// parsed; a form without /FORM counts once the parse is finished.
TEST(HtmlActions, FormEndsCloseForms)
{
    struct Count {
        const char* html;
        int whileParsing;
        int finished;
    };
    const Count counts[] = {
        { "<form><input name=a></form><form></form>x", 2, 2 },
        { "<form><input name=a></form><form><input name=b>", 1, 2 },
        { "<form><form><input name=a>", 0, 1 },
    };
    for (const Count& c : counts) {
        ParsedPage page;
        htmlParseInto(page, c.html);
        EXPECT_EQ(page.store.CountForms(), c.whileParsing) << c.html;
        page.builder.FinishDocument();
        EXPECT_EQ(page.store.CountForms(), c.finished) << c.html;
    }
}

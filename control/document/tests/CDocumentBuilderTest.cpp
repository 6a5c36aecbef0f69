// Scripts of builder calls outside tables, each compared with the dump of the store they leave.
#include "control/document/CAnchorElement.h"
#include "control/document/CElementFactory.h"
#include "control/document/CFormElement.h"
#include "control/document/CFrameSetElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CListElement.h"
#include "control/document/CMapElement.h"
#include "control/document/CRuleElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CTextElement.h"
#include "control/document/tests/BuilderScripts.h"
#include "control/document/tests/RecordingDoubles.h"

#include <gtest/gtest.h>

using namespace marvik;
using namespace marvik::testing;

namespace {

// An option with the given label text in a hidden-text holder, as the OPTION tag makes it.
void addOption(CDocumentBuilder& builder, CSelectElement& select, const char* label)
{
    CDocumentStore& store = builder.GetStore();
    // Adds one entry to the option lists, which callers then fill in through back().
    builder.AddOption(select, true);
    const int at = store.NewElement(FontNormal, KindOptionLabel, BreakNone);
    // Set before the text is appended, and the label lands in the side text. In the script below,
    // the 8 characters of the first label put the next holder at side offset 8 while its main
    // offset stays 0.
    store.GetAt(at)->style |= StyleHiddenText;
    store.AppendText(label);
    // Ties the holder to the option just added. The finished label comes from the holder's text,
    // so without this line the option would have an empty label, like the third one in the script
    // below.
    select.optionLabelIndex = at;
}

// An open table part pushed as the table builder leaves it.
void pushOpen(CDocumentStore& store, int kind)
{
    // The index given to the factory is the element's future position, so nothing may be added to
    // the store between this and AddElement.
    auto element = CElementFactory::Create(ElementArgs { FontNormal, kind }, store.GetCount());
    // The pointer is fetched before the move, because the store owns the element from the next
    // line on.
    CHtmlElement* made = element.get();
    store.AddElement(std::move(element));
    // Opening a part this way does not hide it from readers: the script that uses it sees last 3
    // while the TABLE and TR at 0 and 1 are still open.
    store.PushOpen(made);
}

} // namespace

TEST(CDocumentBuilder, ParagraphLevelElements)
{
    runScripts({
        { "a pending entry is reused and takes each alignment; NewElementOfKind finishes it",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                s.SetAlignment(AlignRight);
                // Centre replaces the right alignment in the last digit only, giving s0012. The 1
                // before it still comes from the block's alignment.
                b.OpenElementOfKind(FontHeading2, KindText, true, AlignCentre);
                notes.push_back(hexStyle(s.GetCurrentStyle()));
                // Only the alignment of the pending element changes. The dump shows that it keeps
                // the heading font f1 and the paragraph break b2 of the first call.
                b.OpenElementOfKind(FontNormal, KindText, false, AlignLeft);
                notes.push_back(hexStyle(s.GetCurrentStyle()));
                // Adds no element, as the pending one is used up here. That is why the next call
                // makes a new one at index 1.
                b.NewElementOfKind(FontNormal, KindText, false);
                notes.push_back(hexStyle(s.GetCurrentStyle()));
                // a new one starts from the block's alignment again
                b.NewElementOfKind(FontNormal, KindDefinitionTerm, false);
                notes.push_back(hexStyle(s.GetCurrentStyle()));
                // kinds without an entry, or without a class
                notes.push_back(std::to_string(!b.OpenElementOfKind(FontNormal, 13, false, 8))
                    + std::to_string(!b.OpenElementOfKind(FontNormal, 10, false, 8)));
            },
            R"(s0012
s0010
s0010
s0011
11
0 TEXT CTextElement f1 b2 s0010 i0 m0 t0/0 ""
1 DT CTextElement f12 b1 s0011 i0 m0 t0/0 ""
visible: 2 of 2, frozen 0
open: ROOT s0011
)" },
        { "lists go one level deeper; a top-level list is a paragraph, a nested one a line",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                CListElement* list = b.OpenList();
                notes.push_back(b.OpenList() == list ? "same" : "new");
                // Finishes the pending list. Without a take, the next open of the same kind would
                // return this list again instead of nesting a new one.
                b.TakeList();
                b.OpenOrderedList();
                b.TakeOrderedList();
                b.OpenList();
                b.TakeList();
                for (int end = 0; end < 3; ++end) {
                    // Leaving a list takes both calls, as the list stack and the indent are kept
                    // apart. After three rounds both are back at the top level.
                    s.PopList();
                    s.DecreaseIndent();
                }
                // Gets a paragraph break (b2) and level 1 again. It is not taken, and the state
                // shows that the open alone already put it on the list stack and raised the
                // indent.
                b.OpenOrderedList();
            },
            R"(same
0 UL CListElement f12 b2 s0000 i1 m0 t0/0 ""
1 OL COrderedListElement f12 b1 s0000 i2 m0 t0/0 "" numbering=0
2 UL CListElement f12 b1 s0000 i3 m0 t0/0 ""
3 OL COrderedListElement f12 b2 s0000 i1 m0 t0/0 "" numbering=0
visible: 4 of 4, frozen 0
lists: OL#3
indent: 1
pending: kind3=OL#3
)" },
        { "a rule is centred on its own; a clear break is a line break of kind 11",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                s.SetAlignment(AlignRight);
                // Centre wins over the right alignment in the last digit of s0012, while the
                // current style stays s0011 for whatever follows.
                CRuleElement* rule = b.OpenRule();
                notes.push_back(b.OpenRule() == rule ? "same" : "new");
                // The first take returns the rule and empties the slot, so the second returns
                // null. The order of the two operands matters.
                notes.push_back(b.TakeRule() == rule && !b.TakeRule() ? "taken" : "not taken");
                // The side to clear is added to the break while it is pending, as an attribute
                // would be. It shows up as the 04 in s0411.
                b.OpenClearBreak()->style |= StyleClearLeft;
                b.TakeClearBreak();
            },
            R"(same
taken
0 HR CRuleElement f12 b1 s0012 i0 m0 t0/0 ""
1 BR CTextElement f12 b1 s0411 i0 m0 t0/0 ""
visible: 2 of 2, frozen 0
open: ROOT s0011
)" },
    });
}

TEST(CDocumentBuilder, AlignedBlocks)
{
    runScripts({
        { "a DIV is reused while it is on top; closing one restores alignment and colour",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                b.OpenAlignedBlock(AlignUnchanged);
                // Reuse changes the block entry and not the element: the current style becomes
                // s0022, while DIV 0 keeps the s0000 it was made with.
                const bool reused = b.OpenAlignedBlock(AlignCentre) == s.BlockTop();
                notes.push_back((reused ? "reused " : "new ") + hexStyle(s.GetCurrentStyle()));
                // a link with a colour of its own opens inside the block, then a second block
                CHtmlElement link(ElementArgs { 20, KindText, StyleInLink });
                link.colour = 0x0000FF;
                // The copy is now on top of the first DIV and serves as the template, so the next
                // DIV takes font 20 from it.
                s.SetTemplate(s.PushBlockCopy(link));
                // The top entry is the link's and not a DIV's, so this call makes a new block
                // instead of reusing one.
                b.OpenAlignedBlock(AlignRight);
                // Changes the colour inside the second block, so that closing it has something to
                // restore.
                s.SetCurrentColour(0xFF0000, false);
                notes.push_back(hexStyle(s.GetCurrentStyle()));
                // Goes back to the link's colour, 0x0000FF or 255, with its set flag, and to the
                // centred alignment from outside the block.
                b.PopBlock();
                notes.push_back(hexStyle(s.GetCurrentStyle()) + " "
                    + std::to_string(s.GetCurrentColour()) + (s.IsColourSet() ? " link" : ""));
                // Closes the first DIV together with the link entry lying above it. Alignment
                // returns to s0000 and the colour to -1, and the dump lists no entry left open.
                b.PopBlock();
                notes.push_back(hexStyle(s.GetCurrentStyle()) + " "
                    + std::to_string(s.GetCurrentColour()) + (s.IsColourSet() ? " link" : ""));
                b.PopBlock(); // none left: nothing happens
            },
            R"(reused s0022
s0011
s0022 255 link
s0000 -1
0 DIV CBlockElement f12 b0 s0000 i0 m0 t0/0 ""
1 DIV CBlockElement f20 b0 s0022 i0 m0 t0/0 ""
visible: 2 of 2, frozen 0
)" },
        { "PopAutoBlock closes a DIV's block but not a cell's own entry",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                // The entry has the kind of a DIV but was not opened by OpenAlignedBlock, so the
                // kind alone cannot tell the two apart.
                s.SetTemplate(s.PushBlockCopy(CHtmlElement(ElementArgs { 30, KindAlignedBlock })));
                b.PopAutoBlock();
                // The depth counts the root entry, so 2 means that the pushed entry is still
                // there.
                notes.push_back(std::to_string(s.BlockDepth()));
                // Not reused, although the top entry is of the DIV kind: the depth goes to 3, and
                // the new element takes font 30 from the entry below.
                b.OpenAlignedBlock(AlignUnchanged);
                notes.push_back(std::to_string(s.BlockDepth()));
                b.PopAutoBlock();
                notes.push_back(std::to_string(s.BlockDepth()));
                b.PopAutoBlock();
                notes.push_back(std::to_string(s.BlockDepth()));
                // Unlike PopAutoBlock, this does remove the entry, and the final dump shows no
                // open block.
                b.PopBlock();
            },
            R"(2
3
2
2
0 DIV CBlockElement f30 b0 s0000 i0 m0 t0/0 ""
visible: 1 of 1, frozen 0
)" },
    });
}

TEST(CDocumentBuilder, InlineElementsAndObjects)
{
    runScripts({
        { "each Open returns the pending element; maps are named at their take",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                CAnchorElement* anchor = b.OpenAnchor();
                const bool same = b.OpenAnchor() == anchor;
                // Relies on left-to-right evaluation: the first take must return the anchor and
                // the second must find the slot empty.
                const bool taken = b.TakeAnchor() == anchor && !b.TakeAnchor();
                notes.push_back(same && taken ? "anchor ok" : "anchor wrong");
                b.OpenFont();
                b.TakeFont();
                b.OpenImage();
                // The IMG is element 2 and hides itself until it is taken, so readers stop at 1
                // here and reach 2 after the take.
                notes.push_back(lastIndex(s));
                b.TakeImage();
                notes.push_back(lastIndex(s));
                b.OpenSound();
                // The state keeps the index of the sound element, shown as sound=3.
                b.TakeSound();
                b.OpenMeta();
                b.TakeMeta();
                for (const char* name : { "nav", "nav", "other" }) {
                    // The name has to be set before the take, which enters the map under the name
                    // it has at that point. The second "nav" replaces the first, so the name leads
                    // to element 6.
                    b.OpenMap()->name = name;
                    // Leaves "other" untaken. It is missing from the named maps and stays in the
                    // pending slot, but unlike an IMG it is visible to readers.
                    if (name[0] == 'n')
                        b.TakeMap();
                }
            },
            R"(anchor ok
last 1
last 2
0 A CAnchorElement f12 b0 s0000 i0 m0 t0/0 ""
1 FONT CFontElement f12 b0 s0000 i0 m0 t0/0 ""
2 IMG CImageElement f12 b0 s0000 i0 m0 t0/0 ""
3 BGSOUND CSoundElement f12 b0 s0000 i0 m0 t0/0 ""
4 META CMetaElement f12 b0 s0000 i0 m0 t0/0 ""
5 MAP CMapElement f12 b0 s0000 i0 m0 t0/0 "" name="nav"
6 MAP CMapElement f12 b0 s0000 i0 m0 t0/0 "" name="nav"
7 MAP CMapElement f12 b0 s0000 i0 m0 t0/0 "" name="other"
visible: 8 of 8, frozen 0
pending: map=MAP#7
flags: objects sound=3
maps: "nav"=MAP#6
)" },
    });
}

TEST(CDocumentBuilder, Forms)
{
    runScripts({
        { "options stay in step; labels are trimmed and lose tabs and line ends",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                b.OpenForm();
                CSelectElement* select = b.OpenSelect();
                addOption(b, *select, " \t One\r\n");
                // Each option prints as label, value, selected flag and has-value flag, so this
                // one reads "One":"1":0:1.
                select->optionValues.back() = "1";
                select->hasValueFlags.back() = 1;
                // Here the quotes go as well as the line ends. The space after the inner line end
                // stays and gives "Two words", while the holder's own text is left as it was.
                addOption(b, *select, "'Two\r\n words'\n");
                select->selectedFlags.back() = 1;
                b.AddOption(*select, true); // an option without a label holder
                // The open SELECT at index 1 hides itself and the label holders after it, so only
                // the FORM can be seen.
                notes.push_back(lastIndex(s));
                // Closes the SELECT before the form ends and makes the elements behind it visible.
                b.FlushPending();
                b.CloseForm();
            },
            R"(last 0
0 FORM CFormElement f12 b2 s0000 i0 m0 t0/0 "" first=0 last=3
1 SELECT CSelectElement f12 b0 s0000 i0 m0 t0/0 "" type=9 options=["One":"1":0:1 "Two words":"":1:0 "":"":0:0] labelAt=0
2 OPTION CHtmlElement f12 b0 s1000 i0 m0 t0/0 " \t One\r\n"
3 OPTION CHtmlElement f12 b0 s1000 i0 m0 t0/8 "'Two\r\n words'\n"
visible: 4 of 4, frozen 0
)" },
        { "FlushPending closes the SELECT, TEXTAREA and INPUT and returns the pending object",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                CHtmlElement* isIndex = b.OpenIsIndex();
                b.AddOption(*b.OpenSelect(), true);
                b.OpenTextArea();
                // The INPUT is built outside the store until it is taken, so the count below is 3
                // and not 4.
                b.OpenInput()->typeCode = IFormField::TypeImageButton;
                notes.push_back(lastIndex(s) + " of " + std::to_string(s.GetCount()));
                // The flush appends the INPUT as element 3 and ends the freeze. It hands back the
                // ISINDEX without giving it up, which is why the detach below still finds it.
                notes.push_back(s.FlushPending() == isIndex ? "isindex" : "other");
                notes.push_back(b.DetachPendingObject() == isIndex && !b.DetachPendingObject()
                        ? "detached"
                        : "kept");
            },
            R"(last 0 of 3
isindex
detached
0 ISINDEX CIsIndexElement f12 b0 s0000 i0 m0 t0/0 "" type=12
1 SELECT CSelectElement f12 b0 s0000 i0 m0 t0/0 "" type=9 options=["":"":0:0] labelAt=0
2 TEXTAREA CTextAreaElement f12 b0 s0000 i0 m0 t0/0 "" type=11
3 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=2
visible: 4 of 4, frozen 0
flags: objects
)" },
        { "an INPUT is appended at its take; a FORM holds its range until it closes",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                CFormElement* form = b.OpenForm();
                notes.push_back(b.OpenForm() == form ? "same form" : "new form");
                CInputElement* input = b.OpenInput();
                // Opening does not add the INPUT, so the count is 1, the FORM alone, whichever
                // operand is evaluated first.
                notes.push_back(
                    std::to_string(s.GetCount()) + (b.OpenInput() == input ? " same" : " new"));
                b.TakeInput();
                // The plain INPUT, type 8, does not set the objects flag; the image button taken
                // next does.
                notes.push_back(s.HasObjects() ? "objects" : "no objects");
                b.OpenInput()->typeCode = IFormField::TypeImageButton;
                b.TakeInput();
                notes.push_back(b.TakeInput() ? "taken again" : "none left");
                // Stores the end of the range: the first FORM covers elements 0 to 2, including
                // both INPUTs.
                b.CloseForm();
                b.CloseForm(); // no FORM is open: nothing changes
                // Left open, so its last index is still 0 although it stands at 3, and the pending
                // slot names it. An open FORM hides nothing from readers.
                b.OpenForm();
            },
            R"(same form
1 same
no objects
none left
0 FORM CFormElement f12 b2 s0000 i0 m0 t0/0 "" first=0 last=2
1 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=8
2 INPUT CInputElement f12 b0 s0000 i0 m0 t0/0 "" type=2
3 FORM CFormElement f12 b2 s0000 i0 m0 t0/0 "" first=3 last=0
visible: 4 of 4, frozen 0
pending: form=FORM#3
flags: objects
)" },
    });
}

TEST(CDocumentBuilder, Frames)
{
    runScripts({
        { "nested FRAMESETs and FRAMEs count in their parent; the outermost end says 1",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                CFrameSetElement* outer = b.GetFrameSet();
                // Set before StartFrameSet, as attributes would be. The inner FRAMESET and all
                // three FRAMEs show the same border 2 and frameBorder 0 without setting them.
                outer->border = 2;
                outer->frameBorder = 0;
                b.StartFrameSet();
                b.GetFrame();
                b.EndFrame();
                b.GetFrameSet();
                b.StartFrameSet();
                b.GetFrame();
                b.EndFrame();
                // Returns 0 because the outer FRAMESET is still open, and that one keeps
                // everything hidden, so the last index is -1.
                notes.push_back("inner " + std::to_string(b.EndFrameSet()) + ", " + lastIndex(s));
                // The parent is the outer FRAMESET again, which now has three children: two FRAMEs
                // and the inner FRAMESET. The FRAME inside the inner one counts only there.
                b.GetFrame();
                b.EndFrame();
                notes.push_back("outer " + std::to_string(b.EndFrameSet()));
                notes.push_back("none " + std::to_string(b.EndFrameSet()));
            },
            R"(inner 0, last -1
outer 1
none 0
0 FRAMESET CFrameSetElement f12 b0 s2000 i0 m0 t0/0 "" parent=0 border=2 frameBorder=0 own=0 last=4 children=3
1 FRAME CFrameElement f12 b0 s0000 i0 m0 t0/0 "" parent=0 border=2 frameBorder=0
2 FRAMESET CFrameSetElement f12 b0 s2000 i0 m0 t0/0 "" parent=0 border=2 frameBorder=0 own=2 last=3 children=1
3 FRAME CFrameElement f12 b0 s0000 i0 m0 t0/0 "" parent=2 border=2 frameBorder=0
4 FRAME CFrameElement f12 b0 s0000 i0 m0 t0/0 "" parent=0 border=2 frameBorder=0
visible: 5 of 5, frozen 0
flags: frameset
)" },
        { "CloseFrameSets ends an open FRAME and every FRAMESET",
            [](CDocumentBuilder& b, CDocumentStore&, Notes&) {
                b.GetFrameSet();
                b.StartFrameSet();
                b.GetFrameSet();
                b.StartFrameSet();
                b.GetFrame();
                // Both FRAMESETs get 2 as their last index, the FRAME that was still open, and the
                // freeze count is back to 0.
                b.CloseFrameSets();
            },
            R"(0 FRAMESET CFrameSetElement f12 b0 s2000 i0 m0 t0/0 "" parent=0 border=5 frameBorder=1 own=0 last=2 children=1
1 FRAMESET CFrameSetElement f12 b0 s2000 i0 m0 t0/0 "" parent=0 border=5 frameBorder=1 own=1 last=2 children=1
2 FRAME CFrameElement f12 b0 s0000 i0 m0 t0/0 "" parent=1 border=5 frameBorder=1
visible: 3 of 3, frozen 0
flags: frameset
)" },
        { "a FRAMESET in a table row is indexed after the cell opened for it",
            [](CDocumentBuilder& b, CDocumentStore& s, Notes& notes) {
                // Parts are pushed by hand so that the row has no cell when the FRAMESET arrives.
                pushOpen(s, KindTable);
                pushOpen(s, KindTableRow);
                RecordingBuilder cells;
                cells.cellsInto = &s;
                // The store now asks the recording builder for implicit cells, which puts them in
                // this store and counts them.
                s.SetBuilder(&cells);
                // two attribute calls, in a cell whose start is complete: still one FRAMESET
                b.GetFrameSet();
                // The first call already had a cell (2) and its text holder (3) made, so the
                // FRAMESET gets own=4. A second FRAMESET here would shift every later index.
                b.GetFrameSet();
                b.StartFrameSet();
                b.GetFrame();
                b.EndFrame();
                notes.push_back(lastIndex(s));
                b.GetFrameSet();
                b.StartFrameSet();
                b.GetFrame();
                b.EndFrame();
                b.EndFrameSet();
                // Ending the inner FRAMESET reveals nothing yet, as the outer one from index 4 on
                // is still open.
                notes.push_back(lastIndex(s));
                b.EndFrameSet();
                notes.push_back(lastIndex(s));
                // One cell serves the two attribute calls, the nested FRAMESET and both FRAMEs.
                notes.push_back("cells " + std::to_string(cells.implicitCells));
                // The recording builder is local to this script, so the store must stop pointing
                // at it before it goes out of scope.
                s.SetBuilder(&b);
            },
            R"(last 3
last 3
last 7
cells 1
0 TABLE CTableElement f12 b0 s0000 i0 m0 t0/0 "" own=0 last=0 rows=0 cols=0 next=0 align=7 start=0 caption=0
1 TR CTableRowElement f12 b0 s0000 i0 m0 t0/0 "" own=1 last=0 table=0 row=0 cells=0
2 TD CTableCellElement f12 b0 s2000 i0 m0 t0/0 "" own=2 last=0 table=0 tr=0 rect=0,0,1,1
3 TEXT CHtmlElement f12 b0 s0000 i0 m0 t0/0 ""
4 FRAMESET CFrameSetElement f12 b0 s2000 i0 m0 t0/0 "" parent=0 border=5 frameBorder=1 own=4 last=7 children=2
5 FRAME CFrameElement f12 b0 s0000 i0 m0 t0/0 "" parent=4 border=5 frameBorder=1
6 FRAMESET CFrameSetElement f12 b0 s2000 i0 m0 t0/0 "" parent=4 border=5 frameBorder=1 own=6 last=7 children=1
7 FRAME CFrameElement f12 b0 s0000 i0 m0 t0/0 "" parent=6 border=5 frameBorder=1
visible: 8 of 8, frozen 0
open: ROOT TABLE#0 TR#1 TD#2 s2000
flags: frameset
)" },
    });
}

// While an element still being built is open, readers see only what precedes it, however the
// open elements nest; each open needs its own take.
TEST(CDocumentBuilder, OpenElementsHideThemselvesAndWhatFollows)
{
    // The open and the take of one element that hides itself while pending, in a form that lets
    // the loops below pair any two.
    struct Kind {
        const char* name;
        std::function<void(CDocumentBuilder&)> open;
        std::function<void(CDocumentBuilder&)> take;
    };
    const Kind kinds[] = {
        { "IMG", [](CDocumentBuilder& b) { b.OpenImage(); },
            [](CDocumentBuilder& b) { b.TakeImage(); } },
        { "SELECT", [](CDocumentBuilder& b) { b.OpenSelect(); },
            [](CDocumentBuilder& b) { b.TakeSelect(); } },
        { "TEXTAREA", [](CDocumentBuilder& b) { b.OpenTextArea(); },
            [](CDocumentBuilder& b) { b.TakeTextArea(); } },
        { "FRAMESET", [](CDocumentBuilder& b) { b.GetFrameSet(); },
            [](CDocumentBuilder& b) { b.EndFrameSet(); } },
    };
    for (const Kind& outer : kinds) {
        for (const Kind& inner : kinds) {
            // A kind inside itself is left out, because the second open would return the pending
            // element instead of nesting. Twelve ordered pairs remain.
            if (&outer == &inner)
                continue;
            Page page;
            CDocumentStore& s = page.store;
            const std::string what = std::string(outer.name) + " around " + inner.name;
            // Element 0 stays visible throughout, so the expected last index is 0 and not the -1
            // of an empty view.
            s.NewElement(FontNormal, KindText, BreakNone);
            outer.open(page.builder);
            s.NewElement(FontNormal, KindText, BreakNone);
            inner.open(page.builder);
            inner.open(page.builder); // an open element already pending is not frozen again
            EXPECT_EQ(s.GetLastIndex(), 0) << what;
            inner.take(page.builder);
            inner.take(page.builder); // nothing pending: no unfreeze
            // The inner element is complete, yet the outer freeze still holds. If the extra take
            // had undone a second freeze, the view would already reach further.
            EXPECT_EQ(s.GetLastIndex(), 0) << what;
            outer.take(page.builder);
            EXPECT_EQ(s.GetLastIndex(), s.GetCount() - 1) << what;
            // A count left above 0 would mean an open without its matching release, which would
            // keep later elements hidden.
            EXPECT_EQ(s.GetFreezeCount(), 0) << what;
        }
    }
}

/*
 * These tests build a document store by hand and check its element array, its two text stores, its
 * stacks and its reset state. Most go through `fill`, which makes an element and then appends its
 * text, because text belongs to the element made last. Many run a table of cases with a fresh
 * store per case, so nothing carries over from one case to the next. Tables, rows, lists and maps
 * that are only pushed or named live on the test's stack and the store gets plain pointers to
 * them, whereas elements passed to `AddElement` are moved in. Doubles for the builder, the field
 * windows and the media players record the calls that leave the store.
 */
#include "control/document/CDocumentStore.h"
#include "control/document/CImageElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CMapElement.h"
#include "control/document/CSoundElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/tests/RecordingDoubles.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <tuple>

using namespace marvik;
using namespace marvik::testing;

namespace {

// Handed back as an owning pointer so that a caller can attach a window first and then move the
// field into the store. The type code is what decides, in the implicit cell test, whether the
// field counts as content.
std::unique_ptr<CInputElement> input(int typeCode)
{
    auto field = std::make_unique<CInputElement>(ElementArgs { FontNormal, KindInput });
    field->typeCode = typeCode;
    return field;
}

// A store holding the texts given, one element per text; hidden texts go to the side store.
struct TextRun {
    const char* text;
    int breakCode = BreakNone;
    bool hidden = false;
    int kind = KindText;
};

// Each element is made before its text, so the offset it records is where that text begins.
void fill(CDocumentStore& store, std::initializer_list<TextRun> runs)
{
    for (const TextRun& p : runs) {
        // The hidden flag has to be set between `NewElement` and `AppendText`: the append looks at
        // the last element's style to choose the store, so setting it afterwards would leave the
        // text in the main store.
        const int index = store.NewElement(FontNormal, p.kind, p.breakCode);
        if (p.hidden)
            store.GetAt(index)->style |= StyleHiddenText;
        store.AppendText(p.text);
    }
}

// Shortens expected values by writing each CR LF pair as one bar. The search resumes at the
// replaced position, so adjacent pairs are all found: "a", two pairs, "b" becomes "a||b".
std::string visible(std::string text)
{
    for (std::size_t i = 0; (i = text.find("\r\n", i)) != std::string::npos;)
        text.replace(i, 2, "|");
    return text;
}

} // namespace

TEST(CDocumentStore, StartsEmptyWithItsBaseEntries)
{
    // The open and block stacks start at depth 1, not 0, because each has a base entry that pops
    // leave in place. Unset colours read -1, since 0 is a real colour, while the background
    // element index starts at 0.
    CDocumentStore store;
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(store.GetLastIndex(), -1);
    EXPECT_EQ(store.GetLast(), nullptr);
    EXPECT_EQ(store.GetTextLength(), 0);
    EXPECT_EQ(store.GetSideTextLength(), 0);
    EXPECT_EQ(store.OpenDepth(), 1);
    EXPECT_EQ(store.OpenTop()->kind, KindRoot);
    EXPECT_EQ(store.OpenTop()->fontClass, FontNormal);
    EXPECT_EQ(store.BlockDepth(), 1);
    EXPECT_EQ(store.BlockTop()->kind, KindText);
    EXPECT_EQ(store.BlockTop()->fontClass, FontNormal);
    // A pointer comparison: the template is the base block entry itself, not an equal copy.
    EXPECT_EQ(store.GetTemplate(), store.BlockTop());
    EXPECT_EQ(store.IndentTop(), 0u);
    EXPECT_EQ(store.GetLimit(), 1000);
    EXPECT_EQ(store.GetCurrentColour(), -1);
    EXPECT_EQ(store.GetBackgroundElementIndex(), 0);
    EXPECT_FALSE(store.IsFramesetDocument() || store.IsInTable());
    for (int c = 0; c < CDocumentStore::DocumentColourCount; ++c)
        EXPECT_EQ(store.GetDocumentColour(CDocumentStore::DocumentColour(c)), -1);
}

TEST(CDocumentStore, GetAtOutsideTheArrayIsNull)
{
    CDocumentStore store;
    EXPECT_EQ(store.GetAt(0), nullptr);
    // With two elements the valid indexes are 0 and 1, so 2 is the first one past the end.
    fill(store, { { "a" }, { "b" } });
    for (int index : { -1, 2, 1000 })
        EXPECT_EQ(store.GetAt(index), nullptr) << index;
    EXPECT_EQ(store.GetAt(1), store.GetLast());
}

TEST(CDocumentStore, NewElementTakesTheCurrentPlaceAndStyle)
{
    CDocumentStore store;
    // Text appended to an empty store makes no element, which is why the next one still gets index
    // 0. The four bytes do count, so that element starts at main offset 4.
    store.AppendText("main");
    store.PushIndent(3);
    store.GetCurrentStyle() = 0x12 | StyleNoWrap;
    store.SetCurrentColour(0xFF0000, false);
    const int index = store.NewElement(FontHeading1, KindText, BreakParagraph);
    const CHtmlElement* e = store.GetAt(index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(e->fontClass, FontHeading1);
    EXPECT_EQ(e->breakCode, BreakParagraph);
    EXPECT_EQ(e->mainOffset, 4);
    EXPECT_EQ(e->sideOffset, 0);
    EXPECT_EQ(e->indentLevel, 3);
    EXPECT_EQ(e->style, 0x12u | StyleNoWrap);
    EXPECT_EQ(e->colour, 0xFF0000);
}

TEST(CDocumentStore, AddElementStampsTheOpenStyleAndItsColour)
{
    // `AddElement` replaces the style of the element it is given: the subscript flag set below is
    // gone in each expected style. Inside a link the current colour is used only if it was set
    // within that link; otherwise the element gets -1.
    struct Case {
        StyleWord openStyle;
        int colour;
        bool colourSetInLink;
        int expectedColour;
        StyleWord expectedStyle;
    };
    const Case cases[] = {
        { 0x0000, 0x00FF00, false, 0x00FF00, 0x0000 },
        // a colour from outside the link: the link colour
        { StyleInLink, 0x00FF00, false, -1, StyleInLink },
        { StyleInLink, 0x00FF00, true, 0x00FF00, StyleInLink },
        // a complete cell start is never inherited: a table or FRAMESET in the cell starts open
        { StyleClosed | 0x21, -1, false, -1, 0x21 },
    };
    for (const Case& c : cases) {
        CDocumentStore store;
        store.GetCurrentStyle() = c.openStyle;
        store.SetCurrentColour(c.colour, c.colourSetInLink);
        const int index = store.AddElement(
            std::make_unique<CHtmlElement>(ElementArgs { .style = StyleSubscript }));
        EXPECT_EQ(store.GetAt(index)->style, c.expectedStyle) << std::hex << c.openStyle;
        EXPECT_EQ(store.GetAt(index)->colour, c.expectedColour) << std::hex << c.openStyle;
        // `GetColour` must follow the same link rule as the stamping in `AddElement`, so both are
        // held to one expected value.
        EXPECT_EQ(store.GetColour(c.openStyle & StyleInLink), c.expectedColour);
    }
}

TEST(CDocumentStore, ContentDirectlyInATableOpensAnImplicitCell)
{
    struct Case {
        const char* what;
        // A factory rather than an element, because each case adds two and an element is moved
        // away when it is added.
        std::function<std::unique_ptr<CHtmlElement>()> make;
        bool opensCell;
    };
    auto plain = [](int kind) {
        // The kind is captured by value, as the returned lambda outlives the call that made it.
        return [kind] { return std::make_unique<CHtmlElement>(ElementArgs { FontNormal, kind }); };
    };
    const Case cases[] = {
        { "text", plain(KindText), true },
        { "image", plain(KindImage), true },
        { "row", plain(KindTableRow), false },
        { "caption", plain(KindCaption), false },
        { "form", plain(KindForm), false },
        { "cell",
            [] {
                return std::make_unique<CTableCellElement>(
                    ElementArgs { FontNormal, KindTableCell }, 0);
            },
            false },
        { "header cell",
            [] {
                return std::make_unique<CTableCellElement>(
                    ElementArgs { FontNormal, KindHeaderCell }, 0);
            },
            false },
        { "hidden input", [] { return input(IFormField::TypeHidden); }, false },
        { "text input", [] { return input(IFormField::TypeText); }, true },
    };
    for (const Case& c : cases) {
        CDocumentStore store;
        RecordingBuilder builder;
        store.SetBuilder(&builder);
        CTableElement table(ElementArgs { FontNormal, KindTable }, 0);
        // The builder is already set here, so an implicit cell opened for this first element would
        // be counted too. A final count of 1 therefore means that only the element added under the
        // open table opened one.
        store.AddElement(c.make()); // outside a table nothing is opened
        store.PushOpen(&table);
        store.AddElement(c.make());
        EXPECT_EQ(builder.implicitCells, c.opensCell ? 1 : 0) << c.what;
    }
}

TEST(CDocumentStore, TextDirectlyInATableOpensACellUnlessItStartsWithABlank)
{
    struct Case {
        const char* text;
        bool opensCell;
    };
    // Only the first character counts: " word" opens no cell although a word follows the blank,
    // and a leading tab does open one. Empty text has no first character and opens none.
    const Case cases[]
        = { { "word", true }, { " word", false }, { "", false }, { "\tword", true } };
    for (const Case& c : cases) {
        CDocumentStore store;
        RecordingBuilder builder;
        store.SetBuilder(&builder);
        CTableElement table(ElementArgs { FontNormal, KindTable }, 0);
        store.PushOpen(&table);
        store.AppendText(c.text);
        EXPECT_EQ(builder.implicitCells, c.opensCell ? 1 : 0) << '"' << c.text << '"';
    }
}

TEST(CDocumentStore, ElementTextRunsUpToTheNextElementInItsOwnStore)
{
    CDocumentStore store;
    // Text is Windows-1252: one byte is one character in every offset.
    fill(store,
        { { "Se\xF1or " }, { "" }, { "label", BreakNone, true }, { "world" },
            { "opt", BreakNone, true }, { "!" } });
    struct Case {
        int index;
        const char* text;
        int textEnd;
    };
    // `GetTextEnd` gives the offset of the last main store byte, inclusive. The first text fills 0
    // to 5, so its end is 5; "world" fills 6 to 10 and "!" sits at 11. Elements 1, 2 and 4 add
    // nothing to the main store, so they report the end of the text before them. An index outside
    // the array gives -1 and an empty text.
    const Case cases[] = {
        { 0, "Se\xF1or ", 5 },
        { 1, "", 5 }, // followed directly by another element: no text
        { 2, "label", 5 }, // hidden text comes from the side store
        { 3, "world", 10 },
        { 4, "opt", 10 },
        { 5, "!", 11 },
        { 6, "", -1 },
        { -1, "", -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetElementText(c.index), c.text) << c.index;
        EXPECT_EQ(store.GetTextEnd(c.index), c.textEnd) << c.index;
    }
    // Main text is 6 + 5 + 1 = 12 bytes; the hidden "label" and "opt" make 5 + 3 = 8 in the side
    // store. The two lengths are counted apart, and the range read below shows no hidden text.
    EXPECT_EQ(store.GetTextLength(), 12);
    EXPECT_EQ(store.GetSideTextLength(), 8);
    EXPECT_EQ(store.GetTextRange(0, 100), "Se\xF1or world!");
}

TEST(CDocumentStore, NoAppendGrowsARunPast16384Bytes)
{
    struct Case {
        std::size_t first;
        std::size_t second;
        int elements; // after NewElement + both appends
        int lastOffset;
    };
    // An append is not split at the limit. 16000 + 385 is one byte too many, so all 385 bytes go
    // to a new element at 16000, not at 16384. With 20000 first, that append already moves to a
    // second element at offset 0, and the empty one after it adds no third.
    const Case cases[] = {
        { 16000, 384, 1, 0 }, // exactly 16384: still one run
        { 16000, 385, 2, 16000 },
        { 0, 16385, 2, 0 }, // even an empty run is continued in a new element
        { 20000, 0, 2, 0 }, // the new element then holds one long append
    };
    for (const Case& c : cases) {
        CDocumentStore store;
        store.NewElement(FontNormal, KindText, BreakNone);
        store.AppendText(std::string(c.first, 'a'));
        store.AppendText(std::string(c.second, 'b'));
        EXPECT_EQ(store.GetCount(), c.elements) << c.first << "+" << c.second;
        EXPECT_EQ(store.GetLast()->mainOffset, c.lastOffset) << c.first << "+" << c.second;
        // The continuation is plain text without a break, so cutting a long run does not add a
        // line break to the document.
        EXPECT_EQ(store.GetLast()->kind, KindText);
        EXPECT_EQ(store.GetLast()->breakCode, BreakNone);
        EXPECT_EQ(store.GetTextLength(), int(c.first + c.second));
    }
}

// AppendCollapsed is the words appended one by one with AppendSpace for each blank, tab and line
// feed, whether it takes them at once or piece by piece: a side-text element, an open table and a
// run near its length limit each need the pieces.
TEST(CDocumentStore, AppendCollapsedIsWordsAndSpacesOneByOne)
{
    // Each setup brings the store into a state that changes how the next append behaves: a blank
    // just written, a last element whose text goes to the side store, an open table, or a run
    // almost at its limit.
    enum class Setup { Plain, AfterBlank, SideText, InTable, NearRunLimit };
    struct Case {
        Setup setup;
        std::string_view text;
    };
    const Case cases[] = {
        { Setup::Plain, "two  words" },
        { Setup::Plain, " \t\nlead and trail \n" },
        { Setup::Plain, "word" },
        { Setup::Plain, "   " },
        { Setup::AfterBlank, " after a blank" },
        { Setup::AfterBlank, "no blank first " },
        { Setup::SideText, "hidden  label " },
        { Setup::InTable, " in\ta  table" },
        { Setup::NearRunLimit, "bb cc  dd ee" },
        { Setup::NearRunLimit, " ff" },
        // Long runs go eight bytes at a time: blanks that collapse within a block and across the
        // edge of one, a blank after the blank before the text, tabs and line feeds anywhere in a
        // block, and bytes that differ from a blank, tab or line feed only in their top bit.
        { Setup::Plain, "abc  defghijklmnopq" },
        { Setup::Plain, "abcdefg  hijklmnop" },
        { Setup::Plain, "abcdefg hijklmn  opqrstuvw x" },
        { Setup::Plain, "abcdefgh\tijklmnop\nqrstuvw\t\n\nxyz" },
        { Setup::Plain, "abcdefghijklmnopqrstuvwxyz0123456789" },
        { Setup::Plain, "caf\xe9 \xa0\xa0\x89\x8a na\xefve  \xa0 text ends" },
        { Setup::Plain, "abcdefg\xa0 hijklmnop" },
        { Setup::AfterBlank, " 1234567 abcdefgh ijklmnop" },
        { Setup::AfterBlank, "12345678  abcdefgh" },
    };
    auto prepare = [](CDocumentStore& store, Setup setup) {
        store.NewElement(FontNormal, KindText, BreakNone);
        if (setup == Setup::AfterBlank) {
            store.AppendText("x");
            store.AppendSpace();
        } else if (setup == Setup::SideText) {
            store.GetLast()->style |= StyleHiddenText;
        } else if (setup == Setup::NearRunLimit) {
            // Leaves room for 4 bytes before the limit of 16384. "bb cc  dd ee" collapses to 11
            // bytes and crosses it, while " ff" adds 3 and stays within.
            store.AppendText(std::string(16380, 'a'));
        }
    };
    // Puts all that is compared into one string, so a failure shows both stores whole. The first
    // 40 bytes cover the short texts; the range from 16370 covers the place where the near-limit
    // texts land at 16380, and is empty for short ones.
    auto state = [](const CDocumentStore& store) {
        return std::to_string(store.GetCount()) + " elements, last at "
            + std::to_string(store.GetLast()->mainOffset) + ", side "
            + std::to_string(store.GetSideTextLength()) + ", suppressed "
            + std::to_string(store.IsBlankSuppressed()) + ": "
            + store.GetTextRange(0, store.GetTextLength()).substr(0, 40) + "|"
            + store.GetTextRange(16370, 100);
    };
    for (const Case& c : cases) {
        CDocumentStore collapsed;
        CDocumentStore reference;
        // Each store gets its own table, because the current style is kept in the open element and
        // a shared one would let one store's writes reach the other.
        CTableElement tableOfCollapsed(ElementArgs { FontNormal, KindTable }, 0);
        CTableElement tableOfReference(ElementArgs { FontNormal, KindTable }, 0);
        prepare(collapsed, c.setup);
        prepare(reference, c.setup);
        // The table is opened only after `prepare` has added its text element, so that element is
        // made outside the table.
        if (c.setup == Setup::InTable) {
            collapsed.PushOpen(&tableOfCollapsed);
            reference.PushOpen(&tableOfReference);
        }
        collapsed.AppendCollapsed(c.text);
        std::size_t start = 0;
        // Runs one step past the last character so that a word at the end is appended too. For
        // "two  words" it appends "two" and a blank at 3, only a blank at 4, and "words" at 10,
        // where `i` equals the size.
        for (std::size_t i = 0; i <= c.text.size(); ++i) {
            const bool blank
                = i < c.text.size() && (c.text[i] == ' ' || c.text[i] == '\t' || c.text[i] == '\n');
            if (i < c.text.size() && !blank)
                continue;
            // Must skip empty words: appending an empty text ends blank suppression, so the second
            // of two blanks would no longer collapse and the reference itself would be wrong.
            if (i > start)
                reference.AppendText(c.text.substr(start, i - start));
            if (blank)
                reference.AppendSpace();
            start = i + 1;
        }
        EXPECT_EQ(state(collapsed), state(reference)) << c.text;
        // Empties the open stacks while the tables still exist. The tables are declared after the
        // stores and are therefore destroyed before them.
        collapsed.Reset();
        reference.Reset();
    }
}

TEST(CDocumentStore, AppendTextHonoursItsLength)
{
    CDocumentStore store;
    // The length is an upper bound: 3 takes "abc", 0 takes nothing, and 10 on "12" stops at the
    // end of the string.
    store.AppendText("abcdef", 3);
    store.AppendText("xyz", 0);
    store.AppendText("12", 10);
    EXPECT_EQ(store.GetTextRange(0, 100), "abcxyz12");
}

TEST(CDocumentStore, BlanksCollapseUntilOtherTextArrives)
{
    CDocumentStore store;
    store.NewElement(FontNormal, KindText, BreakNone);
    store.AppendText("a");
    // The first blank is written and sets the suppression, so the second one is dropped. The "b"
    // lifts it again, which lets the next blank through.
    store.AppendSpace();
    store.AppendSpace();
    store.AppendText("b");
    store.AppendSpace();
    EXPECT_TRUE(store.IsBlankSuppressed());
    // Empty text adds no byte but still lifts the suppression. The blank after it is then written,
    // which is why the result ends in two blanks.
    store.AppendText("");
    EXPECT_FALSE(store.IsBlankSuppressed());
    store.AppendSpace();
    EXPECT_EQ(store.GetTextRange(0, 100), "a b  ");
}

TEST(CDocumentStore, TextRangesAreCutToTheStore)
{
    CDocumentStore store;
    store.AppendText("0123456789");
    struct Case {
        int start, length;
        const char* text;
    };
    // A negative start gives nothing instead of being moved to 0, and so does a length of 0 or
    // less. A length too long is cut at the end. With `INT_MAX` the sum of start and length does
    // not fit an int, so the cut may not rely on that sum.
    const Case cases[] = { { 0, 3, "012" }, { 7, 100, "789" }, { 10, 1, "" }, { -1, 2, "" },
        { 3, 0, "" }, { 3, -2, "" }, { 9, 1, "9" }, { 4, INT_MAX, "456789" } };
    for (const Case& c : cases)
        EXPECT_EQ(store.GetTextRange(c.start, c.length), c.text) << c.start << "," << c.length;
}

TEST(CDocumentStore, TextRangeWithBreaksTurnsTheBlankAtABreakIntoANewline)
{
    CDocumentStore store;
    // "one two three four": breaks before "two" (blank just before it), at " three" (blank at
    // the offset), none before "four".
    fill(store, { { "one " }, { "two", BreakLine }, { " three", BreakParagraph }, { " four" } });
    struct Case {
        int start, length;
        const char* text;
    };
    // The offsets are "two" at 4, " three" at 7 and " four" at 13. The blank at 3 becomes the
    // newline for the first break and the blank at 7 the one for the second, so the text keeps its
    // length. A paragraph break gives one newline here, the same as a line break.
    const Case cases[] = {
        { 0, 100, "one\ntwo\nthree four" },
        { 4, 100, "two\nthree four" }, // the blank before "two" lies outside the range
        { 0, 7, "one\ntwo" }, // the break at 7 lies outside
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.GetTextRangeWithBreaks(c.start, c.length), c.text) << c.start;
}

TEST(CDocumentStore, TextForCopyWritesLineStructure)
{
    CDocumentStore store;
    fill(store,
        { { "Title", BreakParagraph }, { "Para", BreakParagraph },
            { "", BreakParagraph }, // an empty paragraph break
            { "Next", BreakParagraph }, // directly after it: no second blank line
            { "line", BreakLine } });
    // The cell is given the current text length, 17, as its main offset, so it begins exactly
    // where "cell" is appended next. It has no break code of its own; the new line before it in
    // the copy comes from its being a cell.
    store.AddElement(std::make_unique<CTableCellElement>(
        ElementArgs { FontNormal, KindTableCell, 0, store.GetTextLength() }, 5));
    store.AppendText("cell");
    fill(store, { { " tail" } });

    struct Case {
        int start, length;
        const char* text; // "|" stands for CR LF
    };
    // A paragraph break writes two line ends, a line break or a cell start one. "Para" fills 5 to
    // 8 and "Next" starts at 9, with the empty paragraph at the same offset. The range 9, 8 stops
    // at 16, just before the cell, so no line end follows "line".
    const Case cases[] = {
        { 0, 100, "Title||Para||Next|line|cell tail" },
        { 2, 100, "tle||Para||Next|line|cell tail" },
        { 5, 4, "Para" }, // nothing before the first copied text
        { 9, 8, "Next|line" },
        { 0, 0, "" },
        { 100, 5, "" },
        { 5, INT_MAX, "Para||Next|line|cell tail" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(visible(store.GetTextForCopy(c.start, c.length)), c.text) << c.start;
}

TEST(CDocumentStore, FreezeHidesWhatIsStillBeingBuilt)
{
    CDocumentStore store;
    fill(store, { { "a" }, { "b" }, { "c" } });
    // The argument is the number of elements readers may see, so the last index becomes 1.
    // Elements added during the freeze are stored but stay out of sight.
    store.Freeze(2);
    EXPECT_EQ(store.GetLastIndex(), 1);
    fill(store, { { "d" }, { "e" } });
    store.Freeze(4); // a nested freeze keeps the first one's index
    EXPECT_EQ(store.GetLastIndex(), 1);
    // `Unfreeze` returns how many freezes are still in force. Only when that reaches 0 do the five
    // elements show, giving a last index of 4.
    EXPECT_EQ(store.Unfreeze(), 1);
    EXPECT_EQ(store.GetLastIndex(), 1);
    EXPECT_EQ(store.Unfreeze(), 0);
    EXPECT_EQ(store.GetLastIndex(), 4);
    EXPECT_EQ(store.Unfreeze(), 0); // never below 0
    EXPECT_EQ(store.GetLastIndex(), 4);
}

TEST(CDocumentStore, FindElementByKindSearchesWhatReadersMaySee)
{
    CDocumentStore store;
    fill(store,
        { { "a", BreakNone, false, KindAnchor }, { "b" }, { "c", BreakNone, false, KindMeta },
            { "d", BreakNone, false, KindAnchor } });
    struct Case {
        int kind, start, found;
    };
    const Case cases[] = {
        { KindAnchor, 0, 0 }, // a match at 0 looks like no match
        { KindAnchor, 1, 3 },
        { KindMeta, 0, 2 },
        { KindMeta, 3, 0 },
        { KindImage, 0, 0 },
        { KindAnchor, -5, 0 },
        { KindAnchor, 10, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.FindElementByKind(c.kind, c.start), c.found) << c.kind << "@" << c.start;
    // Leaves elements 0 to 2 visible, so the anchor at 3 that was found above now counts as
    // absent.
    store.Freeze(3);
    EXPECT_EQ(store.FindElementByKind(KindAnchor, 1), 0);
}

TEST(CDocumentStore, FreezeBeyondTheArrayShowsNoMoreThanTheArray)
{
    CDocumentStore store;
    fill(store,
        { { "one " }, { "two", BreakLine }, { "three", BreakParagraph, false, KindAnchor } });
    // Only three elements exist, so the last index has to stay 2. A plain index minus one would
    // give 9 and send the readers past the end of the array.
    store.Freeze(10);
    // The readers walk up to the frozen index and trust it.
    ASSERT_EQ(store.GetLastIndex(), 2);
    EXPECT_EQ(store.FindElementByKind(KindAnchor, 0), 2);
    EXPECT_EQ(store.FindElementByKind(KindImage, 0), 0);
    // No blank lies on either side of the break before "three", so there is nothing to turn into a
    // newline and the words run together. The copy below inserts line ends instead and keeps the
    // blank after "one".
    EXPECT_EQ(store.GetTextRangeWithBreaks(0, 100), "one\ntwothree");
    EXPECT_EQ(visible(store.GetTextForCopy(0, 100)), "one |two||three");
}

TEST(CDocumentStore, AlignmentSettersWorkOnTheOpenStyle)
{
    struct Case {
        StyleWord style;
        bool block; // SetAlignment, else SetCellAlignment
        int value;
        StyleWord expected;
    };
    // The lowest four bits hold the current alignment and the next four the block's. Centre for a
    // block sets both, giving 0x22; right for a cell on 0x20 changes only the low part, giving
    // 0x21. Unchanged for a block copies the high part down, so 0x21 becomes 0x22. For a cell it
    // changes nothing. Bits above these are kept, as 0x1200 shows.
    const Case cases[] = {
        { 0x00, true, AlignCentre, 0x22 },
        { 0x21, true, AlignUnchanged, 0x22 }, // the current alignment returns to the block's
        { 0x20, false, AlignRight, 0x21 },
        { 0x21, false, AlignUnchanged, 0x21 },
        { 0x1200, true, AlignRight, 0x1211 },
    };
    for (const Case& c : cases) {
        CDocumentStore store;
        store.GetCurrentStyle() = c.style;
        // Set beforehand so that the last check can show that both setters switch text suppression
        // off.
        store.SetTextSuppressed(true);
        if (c.block)
            store.SetAlignment(c.value);
        else
            store.SetCellAlignment(c.value);
        EXPECT_EQ(store.GetCurrentStyle(), c.expected) << std::hex << c.style << " " << c.value;
        EXPECT_FALSE(store.IsTextSuppressed());
    }
}

TEST(CDocumentStore, BreaksAndCopiesTakeTheCurrentStyleAndPlace)
{
    CDocumentStore store;
    CHtmlElement heading(ElementArgs { FontHeading1, KindText, 0, 0, 0, 0, BreakParagraph });
    heading.listMarker = 1;
    // `PushBlockCopy` returns the stored copy, and the template has to point at that one: it is
    // the entry that lives and dies with the block stack.
    store.SetTemplate(store.PushBlockCopy(heading));
    store.AppendText("abc");
    store.PushIndent(2);
    store.GetCurrentStyle() = StyleInLink | AlignCentre;
    store.SetCurrentColour(0x123456, true);

    // A break takes font class and kind from the template, but its break code from the argument
    // and its style, colour, offset and indent from the store's current state. The template's list
    // marker of 1 is not passed on, so a break inside a list item does not repeat the marker.
    const CHtmlElement* brk = store.GetAt(store.AddBreak(BreakLine));
    EXPECT_EQ(brk->fontClass, FontHeading1);
    EXPECT_EQ(brk->kind, KindText);
    EXPECT_EQ(brk->breakCode, BreakLine);
    EXPECT_EQ(brk->listMarker, 0);
    EXPECT_EQ(brk->mainOffset, 3);
    EXPECT_EQ(brk->indentLevel, 2);
    EXPECT_EQ(brk->style, StyleInLink | AlignCentre);
    EXPECT_EQ(brk->colour, 0x123456);

    CHtmlElement centre(ElementArgs { FontNormal, KindCentredBlock });
    // `AddCopy` works from the element it is given and leaves the heading template aside.
    const CHtmlElement* copy = store.GetAt(store.AddCopy(centre, BreakParagraph));
    EXPECT_EQ(copy->kind, KindCentredBlock);
    EXPECT_EQ(copy->breakCode, BreakParagraph);
}

TEST(CDocumentStore, BlockStackPopsKeepTheBase)
{
    struct Entry {
        int fontClass, kind;
        bool operator==(const Entry&) const = default;
    };
    enum Op { PopFont, PopKind, Pop };
    struct Case {
        std::vector<Entry> above; // entries above the base, bottom first
        Op op;
        int value;
        std::vector<Entry> left;
    };
    // Both pops look at the top entry and the one just below it, no deeper. A matching top goes;
    // failing that, a matching entry below goes and the top stays; if neither matches, the top
    // goes. `PopKind` removes nothing on a mismatch when just one entry lies above the base. An
    // entry of kind 8 just below the top survives both pops when it is the one asked for.
    const Case cases[] = {
        { { { 20, 0 } }, PopFont, 20, {} },
        { { { 8, 8 } }, PopFont, 8, { { 8, 8 } } }, // the top is an aligned block
        { { { 8, 0 }, { 20, 0 } }, PopFont, 8, { { 20, 0 } } }, // the entry below matches
        { { { 9, 0 }, { 20, 0 } }, PopFont, 8, { { 9, 0 } } }, // neither matches: the top goes
        { { { 8, 8 }, { 20, 0 } }, PopFont, 8,
            { { 8, 8 }, { 20, 0 } } }, // below is an aligned block
        { { { 20, 0 } }, PopFont, FontNormal, {} }, // the base matches but stays
        { {}, PopFont, FontNormal, {} },
        { { { 12, 7 } }, PopKind, 7, {} },
        { { { 12, 4 }, { 20, 0 } }, PopKind, 4, { { 20, 0 } } },
        { { { 12, 0 }, { 20, 0 } }, PopKind, 4, { { 12, 0 } } },
        { { { 20, 0 } }, PopKind, 4, { { 20, 0 } } }, // only the base and one entry
        { { { 12, 8 }, { 20, 0 } }, PopKind, 8, { { 12, 8 }, { 20, 0 } } },
        { {}, PopKind, KindText, {} },
        { { { 12, 4 } }, Pop, 0, {} },
        { {}, Pop, 0, {} },
        // Kinds no element class has are found as well.
        { { { 12, 99 }, { 20, 0 } }, PopKind, 99, { { 20, 0 } } },
        { { { 12, -3 }, { 13, -3 }, { 20, 0 } }, PopFont, 20, { { 12, -3 }, { 13, -3 } } },
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        CDocumentStore store;
        // The template is moved to each new entry, so after these pushes it sits on the top one,
        // where the pops below can take its entry away.
        for (const Entry& e : c.above)
            store.SetTemplate(
                store.PushBlockCopy(CHtmlElement(ElementArgs { e.fontClass, e.kind })));
        if (c.op == PopFont)
            store.PopFont(c.value);
        else if (c.op == PopKind)
            store.PopKind(c.value);
        else
            store.PopBlockTop();
        std::vector<Entry> left;
        // Starts at 1 to leave out the base entry, which is checked on its own further down.
        for (int i = 1; i < store.BlockDepth(); ++i)
            left.push_back({ store.BlockAt(i)->fontClass, store.BlockAt(i)->kind });
        EXPECT_EQ(left, c.left) << "case " << n;
        // The topmost entry of each kind is found where it now stands, 0 for none.
        for (const Entry& e : c.above) {
            int topmost = 0;
            // Later matches overwrite earlier ones, so the topmost wins. The 1 added accounts for
            // the base missing from `left`: with two entries of kind -3 left, the answer is 2.
            for (std::size_t i = 0; i < left.size(); ++i)
                topmost = left[i].kind == e.kind ? static_cast<int>(i) + 1 : topmost;
            EXPECT_EQ(store.FindBlockKind(e.kind), topmost) << "case " << n << " kind " << e.kind;
        }
        EXPECT_EQ(store.BlockAt(0)->fontClass, FontNormal) << "case " << n;
        // The template never outlives its entry.
        EXPECT_EQ(store.GetTemplate(), store.BlockTop()) << "case " << n;
        // A push after the pops, which may reuse a popped entry, is a whole copy of its source.
        CHtmlElement source(ElementArgs { 31, KindFont, StyleNoWrap | AlignCentre, 5, 6, 2, 1 });
        source.colour = 0x123456;
        source.listMarker = 4;
        const CHtmlElement& pushed = *store.PushBlockCopy(source);
        EXPECT_EQ(std::tuple(pushed.fontClass, pushed.kind, pushed.style, pushed.mainOffset,
                      pushed.sideOffset, pushed.indentLevel, pushed.colour, pushed.listMarker,
                      pushed.breakCode),
            std::tuple(31, int { KindFont }, source.style, 5, 6, 2, 0x123456, 0, int { BreakNone }))
            << "case " << n;
        EXPECT_EQ(store.FindBlockKind(KindFont), store.BlockDepth() - 1) << "case " << n;
    }
}

TEST(CDocumentStore, ClosingACentredBlockUnderAStyleDropsItsAlignment)
{
    CDocumentStore store;
    // Gives the base a style of its own, so the check after the pop can tell an inherited style
    // from a cleared one.
    store.BlockTop()->style = 0x1000;
    store.PushBlockCopy(CHtmlElement(ElementArgs { FontNormal, KindCentredBlock, AlignCentre }));
    store.PushBlockCopy(CHtmlElement(ElementArgs { 30, KindText, AlignCentre | StyleNoWrap }));
    EXPECT_EQ(store.FindBlockKind(KindCentredBlock), 1);
    // The centred block lies under the top entry, so it is taken out from beneath and the depth
    // drops from 3 to 2. The font entry stays, but its style still carries the centring of the
    // closed block and is replaced by 0x1000, the style of the base now below it.
    store.PopKind(KindCentredBlock);
    ASSERT_EQ(store.BlockDepth(), 2);
    EXPECT_EQ(store.BlockTop()->fontClass, 30);
    EXPECT_EQ(store.BlockTop()->style, 0x1000u);
    EXPECT_EQ(store.FindBlockKind(KindCentredBlock), 0);
}

TEST(CDocumentStore, OpenElementStackTracksTheTableState)
{
    CDocumentStore store;
    CTableElement table(ElementArgs { FontNormal, KindTable }, 0);
    CHtmlElement row(ElementArgs { FontNormal, KindTableRow });
    CTableCellElement cell(ElementArgs { FontNormal, KindTableCell }, 2);
    CHtmlElement caption(ElementArgs { FontNormal, KindCaption });
    struct Step {
        CHtmlElement* push; // null pops
        bool inTable;
        int depth;
    };
    // The table state follows the top entry alone: true on a table or row, false on a cell or
    // caption, whose content is ordinary again. Each pop has to work it out anew, as popping the
    // cell returns to the row and so to true.
    const Step steps[] = {
        { &table, true, 2 }, { &row, true, 3 }, { &cell, false, 4 }, { nullptr, true, 3 },
        { &caption, false, 4 }, { nullptr, true, 3 }, { nullptr, true, 2 }, { nullptr, false, 1 },
        { nullptr, false, 1 }, // the root is never popped
    };
    for (const Step& s : steps) {
        if (s.push)
            store.PushOpen(s.push);
        else
            store.PopOpen();
        EXPECT_EQ(store.IsInTable(), s.inTable) << store.OpenDepth();
        EXPECT_EQ(store.OpenDepth(), s.depth);
    }
    EXPECT_EQ(store.PopOpen(), nullptr);
    store.PushOpen(&table);
    store.PushOpen(&cell);
    // The search goes down through the whole stack, so the table is found beneath the open cell
    // although `IsInTable` is false there.
    EXPECT_EQ(store.FindOpen(KindTable), &table);
    EXPECT_EQ(store.FindOpen(KindTableRow), nullptr);
    CTableElement inner(ElementArgs { FontNormal, KindTable }, 3);
    store.PushOpen(&inner);
    EXPECT_EQ(store.FindOpen(KindTable), &inner); // the topmost one
    EXPECT_EQ(store.FindOpen(KindRoot)->kind, KindRoot);
}

TEST(CDocumentStore, SmallStacksIgnorePopsWhenEmpty)
{
    CDocumentStore store;
    CHtmlElement list(ElementArgs { FontNormal, KindUnorderedList });
    CHtmlElement frameSet(ElementArgs { FontNormal, KindFrameSet });
    store.PopList();
    store.PopFrameSet();
    EXPECT_EQ(store.ListTop(), nullptr);
    EXPECT_EQ(store.FrameSetTop(), nullptr);
    store.PushList(&list);
    store.PushFrameSet(&frameSet);
    EXPECT_EQ(store.ListTop(), &list);
    EXPECT_EQ(store.FrameSetTop(), &frameSet);
    EXPECT_EQ(store.FrameSetDepth(), 1);
    store.PopList();
    store.PopFrameSet();
    EXPECT_EQ(store.ListTop(), nullptr);
    EXPECT_EQ(store.FrameSetDepth(), 0);

    // Lowering the indent at 0 leaves it at 0. After that, raising it gives 1, the pushed 0 hides
    // that level, and the first pop brings the 1 back; the two further pops end at 0.
    store.DecreaseIndent();
    EXPECT_EQ(store.IndentTop(), 0u);
    store.IncreaseIndent();
    store.PushIndent(0);
    EXPECT_EQ(store.IndentTop(), 0u);
    store.PopIndent();
    EXPECT_EQ(store.IndentTop(), 1u);
    store.PopIndent();
    store.PopIndent();
    EXPECT_EQ(store.IndentTop(), 0u);
}

TEST(CDocumentStore, ResetEmptiesEverythingTheLastParseLeft)
{
    CDocumentStore store;
    fill(store, { { "text" }, { "side", BreakNone, true } });
    CMapElement map(ElementArgs { FontNormal, KindMap });
    CTableElement table(ElementArgs { FontNormal, KindTable }, 0);
    CHtmlElement list(ElementArgs { FontNormal, KindUnorderedList });
    store.SetMapName("m", &map);
    store.PushOpen(&table);
    store.PushList(&list);
    store.PushFrameSet(&list);
    store.PushIndent(4);
    store.SetTemplate(store.PushBlockCopy(CHtmlElement(ElementArgs { 30, KindText })));
    // The current style belongs to the open element, so this write goes to the table. After the
    // pop the same write reaches the root, which stays on the stack through a reset and needs its
    // style cleared there.
    store.GetCurrentStyle() = AlignCentre | StyleInLink;
    store.PopOpen();
    store.GetCurrentStyle() = AlignCentre | StyleInLink; // the root's style from an unclosed tag
    store.Freeze(1);
    store.SetCurrentColour(5, true);
    store.SetDocumentColour(CDocumentStore::ColourLink, 7);
    store.SetBaseTarget("_top");
    store.SetBackgroundElementIndex(1);
    store.SetFramesetDocument(true);
    store.SetHasObjects(true);
    store.SetSoundIndex(1);
    store.SetTextSuppressed(true);
    store.SetSkipToEnd(true);
    store.SetSkipToFramesEnd(true);
    store.Pending().input = std::make_unique<CHtmlElement>(ElementArgs { FontNormal, KindInput });

    store.Reset();
    EXPECT_EQ(store.GetCount(), 0);
    EXPECT_EQ(store.GetLastIndex(), -1);
    EXPECT_EQ(store.GetTextLength() + store.GetSideTextLength(), 0);
    EXPECT_EQ(store.FindMap("m"), nullptr);
    EXPECT_EQ(store.OpenDepth(), 1);
    EXPECT_EQ(store.GetCurrentStyle(), 0u);
    EXPECT_EQ(store.ListTop(), nullptr);
    EXPECT_EQ(store.FrameSetTop(), nullptr);
    EXPECT_EQ(store.IndentTop(), 0u);
    EXPECT_EQ(store.BlockDepth(), 1);
    EXPECT_EQ(store.GetTemplate(), store.BlockTop());
    EXPECT_EQ(store.GetCurrentColour(), -1);
    EXPECT_FALSE(store.IsColourSet());
    EXPECT_EQ(store.GetDocumentColour(CDocumentStore::ColourLink), -1);
    EXPECT_EQ(store.GetBaseTarget(), "");
    EXPECT_EQ(store.GetBackgroundElementIndex(), 0);
    // No sound is -1, unlike the background index above, whose resting value is 0.
    EXPECT_EQ(store.GetSoundIndex(), -1);
    EXPECT_FALSE(store.IsFramesetDocument() || store.HasObjects() || store.IsTextSuppressed()
        || store.IsSkipToEnd() || store.IsSkipToFramesEnd() || store.IsInTable());
    EXPECT_EQ(store.Pending().input, nullptr);
    fill(store, { { "again" } });
    EXPECT_EQ(store.GetLastIndex(), 0); // no freeze left over
}

// Field windows are numbered from 1000 again after each reset, apart from the span limit.
TEST(CDocumentStore, ControlNumbersCountFrom1000AfterEachReset)
{
    CDocumentStore store;
    EXPECT_EQ(store.TakeControlNumber(), 1000);
    EXPECT_EQ(store.TakeControlNumber(), 1001);
    // Taking control numbers does not move the limit, which still reads 1000 after two were handed
    // out.
    EXPECT_EQ(store.GetLimit(), 1000);
    store.Reset();
    EXPECT_EQ(store.TakeControlNumber(), 1000);
}

TEST(CDocumentStore, MapsAreFoundByName)
{
    CDocumentStore store;
    CMapElement first(ElementArgs { FontNormal, KindMap });
    CMapElement second(ElementArgs { FontNormal, KindMap });
    store.SetMapName("nav", &first);
    EXPECT_EQ(store.FindMap("nav"), &first);
    // A second map under the same name takes the place of the first. Names are compared with their
    // case, so "Nav" finds nothing.
    store.SetMapName("nav", &second);
    EXPECT_EQ(store.FindMap("nav"), &second);
    EXPECT_EQ(store.FindMap("Nav"), nullptr);
}

TEST(CDocumentStore, BuilderCallsAndFormFieldWindowsGoThroughTheirInterfaces)
{
    Log log; // outlives the store, whose fields release their windows into it
    CDocumentStore store;
    EXPECT_EQ(store.FlushPending(), nullptr); // no builder: nothing pending
    RecordingBuilder builder;
    CHtmlElement pendingObject(ElementArgs { FontNormal, KindIsIndex });
    builder.pendingObject = &pendingObject;
    store.SetBuilder(&builder);
    EXPECT_EQ(store.FlushPending(), &pendingObject);
    EXPECT_EQ(builder.flushes, 1);

    // Only the address is needed: the test compares the pointer and does not use the widget behind
    // it, so no real window has to be created.
    int widgetStandIn = 0;
    auto* widget = reinterpret_cast<QWidget*>(&widgetStandIn);
    auto* window = new RecordingFieldWindow(log, "");
    window->widget = widget;
    auto text = input(IFormField::TypeText);
    // The window is attached while the test still holds the field, since the pointer is empty once
    // the field has been moved into the store.
    text->AttachWindow(window);
    const int field = store.AddElement(std::move(text));
    const int windowless = store.AddElement(input(IFormField::TypeText));
    const int plain = store.NewElement(FontNormal, KindText, BreakNone);
    // Null covers three situations that callers need not tell apart: a field without a window, an
    // element that is no form field, and an index outside the array.
    EXPECT_EQ(store.GetFormFieldWindow(field), widget);
    EXPECT_EQ(store.GetFormFieldWindow(windowless), nullptr);
    EXPECT_EQ(store.GetFormFieldWindow(plain), nullptr);
    EXPECT_EQ(store.GetFormFieldWindow(99), nullptr);
}

TEST(CDocumentStore, MediaAndScrollNoticesReachTheElements)
{
    // Log and factory come before the store so that they are destroyed after it and its elements,
    // whose players write to the log.
    Log log;
    RecordingPlayerFactory factory(log);
    CDocumentStore store;
    auto sound = std::make_unique<CSoundElement>(ElementArgs { FontNormal, KindSound });
    sound->CreatePlayer(factory, nullptr, "f", 1);
    store.AddElement(std::move(sound));
    auto video = std::make_unique<CImageElement>(ElementArgs { FontNormal, KindImage });
    video->sourceUrl = "v.avi";
    video->CreatePlayer(factory, nullptr, "g", 2);
    const int videoIndex = store.AddElement(std::move(video));
    store.NewElement(FontNormal, KindText, BreakNone);
    // Drops whatever creating the players has logged, so the comparisons below hold only the
    // notices.
    log.clear();

    // Media notices go to both players in element order, sound first. Scroll notices, further
    // down, pause and resume only the video, as sound has no place on the page that scrolling
    // could move.
    store.SetMediaRunning(false);
    store.SetMediaRunning(true);
    EXPECT_EQ(log, (Log { "sound Pause", "video Pause", "sound Resume", "video Resume" }));

    log.clear();
    store.NotifyScroll(true);
    store.NotifyScroll(false);
    EXPECT_EQ(log, (Log { "video Pause", "video Resume" }));

    log.clear();
    // The video's index is 1, so only the sound at 0 stays visible. The scroll notice therefore
    // reaches no player, and the media notice pauses the sound alone.
    store.Freeze(videoIndex); // a frozen element hears no scroll notice, nor a media one
    store.NotifyScroll(true);
    store.SetMediaRunning(false);
    EXPECT_EQ(log, (Log { "sound Pause" }));
    store.Unfreeze();

    log.clear();
    // Resetting removes the elements, and each player is told to destroy itself later, again in
    // element order.
    store.Reset();
    EXPECT_EQ(log, (Log { "sound DestroyLater", "video DestroyLater" }));
}

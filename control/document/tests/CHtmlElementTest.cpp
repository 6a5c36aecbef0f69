/*
 * Checks how an element packs its style into one word, what survives construction and copying, and
 * how centring is decided. The low nibble of the style word holds the current alignment and the
 * next nibble the block alignment, and the element's answer about centring draws on that same
 * word. Tables add an alignment of their own, so they are tested apart from the base element.
 */
#include "control/document/CHtmlElement.h"
#include "control/document/CTableElement.h"

#include <gtest/gtest.h>

using namespace marvik;

// The result is the destination's upper 16 bits joined with the source's lower 16 bits less
// 0x2000. With 0xABCD0000 and 0x2201, the source gives 0x0201 and the result is 0xABCD0201. The
// destination's low half is replaced rather than merged, so its old bits vanish even where the
// source has zeros.
TEST(CHtmlElement, CopyStyleTakesTheInheritableBitsAndKeepsTheHighHalf)
{
    struct Case {
        StyleWord destination;
        StyleWord source;
        StyleWord expected;
    };
    const Case cases[] = {
        { 0x00000000, 0x0000FFFF, 0x0000DFFF }, // every bit but the closed mark
        { 0xABCD0000, 0x00002201, 0xABCD0201 }, // closed mark dropped, high half kept
        { 0x00002000, 0x00000000, 0x00000000 }, // the destination's own closed mark goes too
        { 0x0000FFFF, 0x00001000, 0x00001000 },
        { 0x12340000, 0x56780022, 0x12340022 }, // the source's high half is not taken
    };
    for (const Case& c : cases) {
        CHtmlElement element(ElementArgs { .style = c.destination });
        element.CopyStyle(c.source);
        EXPECT_EQ(element.style, c.expected) << std::hex << c.destination << " " << c.source;
    }
}

// Each field spans -8 to 7, because the top bit of its nibble is the sign: 0xF7 reads as 7 for the
// current alignment and as -1 for the block.
TEST(CHtmlElement, AlignmentFieldsAreSignedNibbles)
{
    struct Case {
        StyleWord style;
        int current;
        int block;
    };
    const Case cases[] = {
        { 0x00, AlignLeft, AlignLeft }, { 0x21, AlignRight, AlignCentre },
        { 0x12, AlignCentre, AlignRight }, { 0xF7, 7, -1 },
        { 0x1F02, AlignCentre, AlignLeft }, // higher bits stay out
    };
    for (const Case& c : cases) {
        EXPECT_EQ(currentAlignment(c.style), c.current) << std::hex << c.style;
        EXPECT_EQ(blockAlignment(c.style), c.block) << std::hex << c.style;
    }

    // The two setters turn 0x1200 into 0x1202 and then 0x1212. Storing -1 must fill only its own
    // nibble, giving 0x12F2; an unmasked write would spread the sign bits over the rest of the
    // word.
    StyleWord style = 0x1200; // other bits stay put
    setCurrentAlignment(style, AlignCentre);
    setBlockAlignment(style, AlignRight);
    EXPECT_EQ(style, 0x1212u);
    setBlockAlignment(style, -1);
    EXPECT_EQ(blockAlignment(style), -1);
    EXPECT_EQ(currentAlignment(style), AlignCentre);
}

TEST(CHtmlElement, ConstructionTakesTheArgumentsAndStartsWithoutMarkerOrColour)
{
    // The arguments are positional, so reordering the fields of ElementArgs changes what each
    // value means here.
    CHtmlElement element(ElementArgs { FontHeading2, KindText, 0x21, 30, 4, 2, BreakParagraph });
    EXPECT_EQ(element.fontClass, FontHeading2);
    EXPECT_EQ(element.kind, KindText);
    EXPECT_EQ(element.style, 0x21u);
    EXPECT_EQ(element.mainOffset, 30);
    EXPECT_EQ(element.sideOffset, 4);
    EXPECT_EQ(element.indentLevel, 2);
    EXPECT_EQ(element.breakCode, BreakParagraph);
    EXPECT_EQ(element.listMarker, 0);
    EXPECT_EQ(element.colour, -1);
}

TEST(CHtmlElement, CopyKeepsLookAndPlaceButNotMarkerOrBreak)
{
    CHtmlElement original(
        ElementArgs { FontBlockQuote, KindCentredBlock, 0x2202, 7, 3, 1, BreakLine });
    // Marker and break code hold values other than their defaults, so that the copy's reset shows.
    // The style goes over whole, including the 0x2000 bit that CopyStyle drops.
    original.listMarker = -1;
    original.colour = 0x0000FF;
    CHtmlElement copy(original);
    EXPECT_EQ(copy.fontClass, FontBlockQuote);
    EXPECT_EQ(copy.kind, KindCentredBlock);
    EXPECT_EQ(copy.style, 0x2202u);
    EXPECT_EQ(copy.mainOffset, 7);
    EXPECT_EQ(copy.sideOffset, 3);
    EXPECT_EQ(copy.indentLevel, 1);
    EXPECT_EQ(copy.colour, 0x0000FF);
    EXPECT_EQ(copy.listMarker, 0);
    EXPECT_EQ(copy.breakCode, BreakNone);
}

TEST(CHtmlElement, BaseAnswersNoToEveryQuestionButCentring)
{
    CHtmlElement element(ElementArgs {});
    EXPECT_EQ(element.GetText(), "");
    EXPECT_FALSE(element.IsFloat() || element.IsFloatLeft() || element.IsFloatRight());
    EXPECT_FALSE(element.GetFloatPlaced() || element.IsFormField() || element.IsMedia());
    EXPECT_FALSE(element.IsVideo() || element.IsSound() || element.IsImage());
    EXPECT_FALSE(element.IsImageInput() || element.IsContainer() || element.IsTable());
    EXPECT_FALSE(element.IsTableCell() || element.IsCaption() || element.IsCentred());
    // A bare AlignCentre lands in the low nibble, so the current alignment alone is enough, with
    // the block alignment left at 0.
    element.style = AlignCentre;
    EXPECT_TRUE(element.IsCentred());
}

TEST(CHtmlElement, TableIsCentredByItsOwnAlignmentOrItsStyle)
{
    struct Case {
        int tableAlignment;
        int styleAlignment;
        bool centred;
    };
    // Either source suffices by itself, and the last row shows that a style alignment other than
    // left does not count as centred.
    const Case cases[] = {
        { CTableElement::TableAlignCentre, AlignLeft, true },
        { CTableElement::TableAlignNone, AlignCentre, true },
        { CTableElement::TableAlignLeft, AlignLeft, false },
        { CTableElement::TableAlignNone, AlignRight, false },
    };
    for (const Case& c : cases) {
        CTableElement table(
            ElementArgs { .kind = KindTable, .style = StyleWord(c.styleAlignment) }, 0);
        // Set after construction, since the table's own alignment is separate from the style
        // passed in the arguments.
        table.tableAlignment = c.tableAlignment;
        EXPECT_EQ(table.IsCentred(), c.centred) << c.tableAlignment << " " << c.styleAlignment;
    }
}

/*
 * Checks the element classes of a parsed page without a real window: what CElementFactory makes
 * for a kind, the values a new element starts with, and how image maps, media elements and frames
 * behave. Most tests walk a table of cases and print the case with a failure. Media and frame
 * tests hand the element a recording double and compare the calls it received, in order, with an
 * expected Log. State carries over between calls within a test, such as the last place or extent,
 * so the order of calls in those tests is part of what they check.
 */
#include "control/document/CAnchorElement.h"
#include "control/document/CBlockElement.h"
#include "control/document/CCaptionElement.h"
#include "control/document/CElementFactory.h"
#include "control/document/CFontElement.h"
#include "control/document/CFormElement.h"
#include "control/document/CFrameElement.h"
#include "control/document/CFrameSetElement.h"
#include "control/document/CImageElement.h"
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/CListElement.h"
#include "control/document/CMapElement.h"
#include "control/document/CMetaElement.h"
#include "control/document/COrderedListElement.h"
#include "control/document/CRuleElement.h"
#include "control/document/CSelectElement.h"
#include "control/document/CSoundElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/CTableRowElement.h"
#include "control/document/CTextAreaElement.h"
#include "control/document/CTextElement.h"
#include "control/document/ICachedPicture.h"
#include "control/document/ImageMapHitTest.h"
#include "control/document/tests/RecordingDoubles.h"
#include "platform/win/testing/FakeDc.h"

#include <gtest/gtest.h>

#include <climits>
#include <typeindex>

using namespace marvik;
using namespace marvik::testing;
using platform::base::Rect;

namespace {

// Makes an element through the factory, as the parser would get it, and hands it back as its own
// class. If the factory returns null or an object that is not a T, the result is null.
template <class T> std::unique_ptr<T> make(int kind, int ownIndex = 0)
{
    // The base pointer owns the element until the cast has succeeded, so an element of an
    // unexpected class is still destroyed on the early return.
    std::unique_ptr<CHtmlElement> element
        = CElementFactory::Create(ElementArgs { FontNormal, kind }, ownIndex);
    // A dynamic_cast also accepts a class derived from T, so this is looser than the exact typeid
    // comparison in the factory tests.
    auto* typed = dynamic_cast<T*>(element.get());
    if (!typed)
        return nullptr;
    // Ownership moves from element to the returned pointer. Without the release both would delete
    // the same object.
    element.release();
    return std::unique_ptr<T>(typed);
}

// One bit for each question, so that a case can state several yes answers in one number: a TABLE
// expects 1 | 2 = 3, a cell 1 | 4 = 5.
constexpr unsigned Container = 1;
constexpr unsigned Table = 2;
constexpr unsigned Cell = 4;
constexpr unsigned Caption = 8;
constexpr unsigned Image = 16;
constexpr unsigned Sound = 32;

// Packs the answers of the virtual queries into one mask. Comparing the whole mask also catches a
// class that says yes to a question it should deny, which a check of the expected answers alone
// would miss.
unsigned answers(const CHtmlElement& e)
{
    return (e.IsContainer() ? Container : 0) | (e.IsTable() ? Table : 0)
        | (e.IsTableCell() ? Cell : 0) | (e.IsCaption() ? Caption : 0) | (e.IsImage() ? Image : 0)
        | (e.IsSound() ? Sound : 0);
}

} // namespace

// Pins the table from kind to class for kinds that are not form fields. Several kinds share a
// class, so the kind number has to be checked separately from the type.
TEST(CElementFactory, EveryKindGetsItsClassAndItsAnswers)
{
    // std::type_index wraps a type_info so that it can be stored and compared by value; a
    // type_info itself cannot be copied.
    struct Case {
        int kind;
        std::type_index type;
        unsigned answers;
    };
    // Kinds listed with CHtmlElement get the plain base class. A row is a container but neither
    // table nor cell, and a background image answers as an image does.
    const Case cases[] = {
        { KindText, typeid(CTextElement), 0 },
        { KindPageBreak, typeid(CHtmlElement), 0 },
        { KindUnorderedList, typeid(CListElement), 0 },
        { KindOrderedList, typeid(COrderedListElement), 0 },
        { KindDefinitionList, typeid(CTextElement), 0 },
        { KindDefinitionTerm, typeid(CTextElement), 0 },
        { KindDefinitionData, typeid(CTextElement), 0 },
        { KindCentredBlock, typeid(CHtmlElement), 0 },
        { KindAlignedBlock, typeid(CBlockElement), 0 },
        { KindFont, typeid(CFontElement), 0 },
        { KindClearBreak, typeid(CTextElement), 0 },
        { KindRule, typeid(CRuleElement), 0 },
        { KindTable, typeid(CTableElement), Container | Table },
        { KindCaption, typeid(CCaptionElement), Container | Caption },
        { KindHeaderCell, typeid(CTableCellElement), Container | Cell },
        { KindTableRow, typeid(CTableRowElement), Container },
        { KindTableCell, typeid(CTableCellElement), Container | Cell },
        { KindFrame, typeid(CFrameElement), 0 },
        { KindFrameSet, typeid(CFrameSetElement), 0 },
        { KindAnchor, typeid(CAnchorElement), 0 },
        { KindBase, typeid(CHtmlElement), 0 },
        { KindImage, typeid(CImageElement), Image },
        { KindMap, typeid(CMapElement), 0 },
        { KindSound, typeid(CSoundElement), Sound },
        { KindMeta, typeid(CMetaElement), 0 },
        { KindBackgroundImage, typeid(CImageElement), Image },
        { KindOptionLabel, typeid(CHtmlElement), 0 },
        { KindRoot, typeid(CHtmlElement), 0 },
    };
    for (const Case& c : cases) {
        // The numbers differ from one another, so two arguments stored in each other's place show
        // up in the checks below.
        const ElementArgs args { FontHeading3, c.kind, 0x12, 11, 5, 2, BreakLine };
        std::unique_ptr<CHtmlElement> element = CElementFactory::Create(args, 9);
        // ASSERT leaves the test at once, which matters here because the following lines
        // dereference the element.
        ASSERT_NE(element, nullptr) << c.kind;
        // typeid of the dereferenced pointer gives the class of the object itself, so a class
        // merely derived from the expected one fails.
        EXPECT_EQ(std::type_index(typeid(*element)), c.type) << c.kind;
        EXPECT_EQ(answers(*element), c.answers) << c.kind;
        EXPECT_FALSE(element->IsFormField()) << c.kind;
        // The base arguments pass through every class unchanged.
        EXPECT_EQ(element->fontClass, FontHeading3) << c.kind;
        EXPECT_EQ(element->kind, c.kind);
        EXPECT_EQ(element->style, 0x12u) << c.kind;
        EXPECT_EQ(element->mainOffset, 11) << c.kind;
        EXPECT_EQ(element->sideOffset, 5) << c.kind;
        EXPECT_EQ(element->indentLevel, 2) << c.kind;
        EXPECT_EQ(element->breakCode, BreakLine) << c.kind;
    }
}

// A form field begins no line of its own; a FORM begins a paragraph.
TEST(CElementFactory, FormKindsGetTheirClassesAndTypeCodes)
{
    // The expected break code is part of the case because these classes replace the one they are
    // given.
    struct Case {
        int kind;
        std::type_index type;
        int typeCode; // -1: not a field
        int breakCode;
    };
    const Case cases[] = {
        { KindIsIndex, typeid(CIsIndexElement), IFormField::TypeSearchPrompt, BreakNone },
        { KindInput, typeid(CInputElement), IFormField::TypeText, BreakNone },
        { KindSelect, typeid(CSelectElement), IFormField::TypeDropDown, BreakNone },
        { KindTextArea, typeid(CTextAreaElement), IFormField::TypeTextArea, BreakNone },
        { KindForm, typeid(CFormElement), -1, BreakParagraph },
    };
    for (const Case& c : cases) {
        // BreakLine is passed on purpose: no case expects it back, so an element that merely
        // copied its argument would fail the break check.
        const ElementArgs args { FontHeading3, c.kind, 0x12, 11, 5, 2, BreakLine };
        std::unique_ptr<CHtmlElement> element = CElementFactory::Create(args);
        ASSERT_NE(element, nullptr) << c.kind;
        EXPECT_EQ(std::type_index(typeid(*element)), c.type) << c.kind;
        // A type code of -1 marks the FORM, which groups fields but is not one itself.
        EXPECT_EQ(element->IsFormField(), c.typeCode >= 0) << c.kind;
        EXPECT_FALSE(element->IsImageInput()) << c.kind;
        EXPECT_EQ(element->breakCode, c.breakCode) << c.kind;
        EXPECT_EQ(element->fontClass, FontHeading3) << c.kind;
        // 11 + 5 + 2 = 18 checks in one step that the three offsets came through.
        EXPECT_EQ(element->mainOffset + element->sideOffset + element->indentLevel, 18) << c.kind;
        // The cast is null for the FORM, which therefore skips the field checks. A new field has
        // no window yet and says that it needs one.
        if (auto* field = dynamic_cast<CFormField*>(element.get())) {
            EXPECT_EQ(field->GetTypeCode(), c.typeCode) << c.kind;
            EXPECT_TRUE(field->NeedsWindow()) << c.kind;
            EXPECT_EQ(field->GetFieldWindow(), nullptr) << c.kind;
        }
    }
}

TEST(CElementFactory, UnassignedKindsAreNotMade)
{
    // These numbers have no element class. The factory answers with null, so a caller has to check
    // the result before using it.
    for (int kind : { 10, 13, 29, 41, 99 })
        EXPECT_EQ(CElementFactory::Create(ElementArgs { FontNormal, kind }), nullptr) << kind;
}

// Pins the starting values that hold when a tag leaves an attribute out. Changing a default here
// changes how pages without that attribute are treated.
TEST(CElementClasses, FieldsStartAtTheirDefaults)
{
    auto rule = make<CRuleElement>(KindRule);
    // Sums such as this one stand for several fields that start at 0. One default changed to
    // another value makes the total differ.
    EXPECT_EQ(rule->size + rule->widthPixels + rule->widthPercent, 0);

    auto list = make<COrderedListElement>(KindOrderedList);
    EXPECT_EQ(list->numberingStyle, COrderedListElement::NumberDecimal);
    EXPECT_EQ(list->listMarker, 0); // the item counter: START - 1

    auto font = make<CFontElement>(KindFont);
    EXPECT_EQ(font->size, 0);
    EXPECT_EQ(font->face, "");

    auto anchor = make<CAnchorElement>(KindAnchor);
    EXPECT_EQ(anchor->hasHref, 0);
    EXPECT_TRUE(anchor->href.empty() && anchor->name.empty() && anchor->title.empty()
        && anchor->target.empty());

    auto map = make<CMapElement>(KindMap);
    // -1 means that no area is open. GetCurrentArea then starts a new one, as the area tests
    // further down show.
    EXPECT_EQ(map->currentArea, -1);
    EXPECT_TRUE(map->areas.empty());

    auto image = make<CImageElement>(KindImage);
    EXPECT_EQ(image->loopCount, 1);
    EXPECT_EQ(image->alignment, CImageElement::ImageAlignBottom);
    // While placeholder is set GetSourceUrl returns an empty string, so a new image gives no
    // address until the flag is cleared.
    EXPECT_EQ(image->placeholder, 1);
    EXPECT_EQ(image->isMap + image->startFileOpen + image->startMouseOver + image->floatPlaced
            + image->widthPixels + image->widthPercent + image->heightPixels + image->heightPercent
            + image->border + image->hspace + image->vspace + image->playerVisible,
        0);
    EXPECT_TRUE(image->playerRect.isEmpty());
    EXPECT_EQ(image->GetCachedPicture(), nullptr);
    EXPECT_EQ(image->GetPlayer(), nullptr);

    auto sound = make<CSoundElement>(KindSound);
    EXPECT_EQ(sound->loopCount, 1);

    // The second argument is the index passed to the factory as the element's own. Tables, rows,
    // cells and frame sets keep it in ownIndex; different numbers are used below so that a fixed
    // value would not pass.
    auto table = make<CTableElement>(KindTable, 4);
    EXPECT_EQ(table->ownIndex, 4);
    EXPECT_EQ(table->backgroundColour, -1);
    EXPECT_EQ(table->minWidth, -1);
    EXPECT_EQ(table->verticalAlignment, CContainerElement::VAlignMiddle);
    EXPECT_EQ(table->lastIndex, 0);
    EXPECT_EQ(table->border, 0);
    EXPECT_EQ(table->cellSpacing, 2);
    EXPECT_EQ(table->cellPadding, 1);
    EXPECT_EQ(table->tableAlignment, CTableElement::TableAlignNone);
    EXPECT_EQ(table->captionPosition, 0);
    EXPECT_EQ(table->rowStart, CTableElement::RowStartNone);
    EXPECT_EQ(table->rowCounter + table->rowCount + table->columnCount + table->captionHeight
            + table->floatPlaced + table->widthPixels + table->heightPercent,
        0);

    auto row = make<CTableRowElement>(KindTableRow, 6);
    EXPECT_EQ(row->ownIndex, 6);
    EXPECT_EQ(row->cellCount, 0);

    auto cell = make<CTableCellElement>(KindTableCell, 7);
    EXPECT_EQ(cell->ownIndex, 7);
    EXPECT_EQ(cell->innerHeight, 0);
    EXPECT_EQ(cell->cellRect, (Rect { 0, 0, 1, 1 })); // column, row, and spans of 1 while open

    auto frameSet = make<CFrameSetElement>(KindFrameSet, 3);
    EXPECT_EQ(frameSet->ownIndex, 3);
    EXPECT_EQ(frameSet->parentIndex, 0);
    EXPECT_EQ(frameSet->border, 5);
    EXPECT_EQ(frameSet->frameBorder, 1);
    EXPECT_EQ(frameSet->childCount + frameSet->lastWidth + frameSet->lastHeight, 0);
    EXPECT_TRUE(frameSet->columnWidths.empty() && frameSet->rowHeights.empty());

    auto frame = make<CFrameElement>(KindFrame);
    EXPECT_EQ(frame->marginWidth, -1);
    EXPECT_EQ(frame->marginHeight, -1);
    EXPECT_EQ(frame->scrolling, CFrameElement::ScrollingAuto);
    EXPECT_EQ(frame->noResize, 0);
    EXPECT_EQ(frame->frameBorder, 1);
    // Without a host SetRect does nothing, so a new frame can be given a place before a page is
    // attached.
    EXPECT_EQ(frame->host, nullptr);
    EXPECT_TRUE(frame->rect.isEmpty());

    auto input = make<CInputElement>(KindInput);
    EXPECT_EQ(input->imageAlignment, CImageElement::ImageAlignBottom);
    EXPECT_TRUE(input->name.empty() && input->value.empty() && input->src.empty());
    EXPECT_EQ(input->size + input->maxLength + input->checked + input->visible, 0);
    EXPECT_TRUE(input->rect.isEmpty());

    auto select = make<CSelectElement>(KindSelect);
    EXPECT_EQ(select->size, 1);
    EXPECT_EQ(select->multiple + select->optionLabelIndex + select->GetOptionCount(), 0);

    auto textArea = make<CTextAreaElement>(KindTextArea);
    EXPECT_EQ(textArea->cols, 32);
    EXPECT_EQ(textArea->rows, 8);
    EXPECT_EQ(textArea->wrap, 1);

    EXPECT_EQ(make<CIsIndexElement>(KindIsIndex)->prompt, "Search Keywords:");

    auto form = make<CFormElement>(KindForm);
    EXPECT_EQ(form->method, CFormElement::MethodGet);
    EXPECT_EQ(form->firstIndex + form->lastIndex, 0);
}

TEST(CElementClasses, FloatsFollowTheirAlignment)
{
    struct Case {
        int kind;
        int alignment;
        bool left;
        bool right;
    };
    // Only left and right alignment make a float. Top, bottom, centre and none leave the element
    // in the line, so both side queries must be false.
    const Case cases[] = {
        { KindImage, CImageElement::ImageAlignTop, false, false },
        { KindImage, CImageElement::ImageAlignLeft, true, false },
        { KindImage, CImageElement::ImageAlignRight, false, true },
        { KindImage, CImageElement::ImageAlignBottom, false, false },
        { KindTable, CTableElement::TableAlignLeft, true, false },
        { KindTable, CTableElement::TableAlignRight, false, true },
        { KindTable, CTableElement::TableAlignCentre, false, false },
        { KindTable, CTableElement::TableAlignNone, false, false },
    };
    for (const Case& c : cases) {
        auto element = CElementFactory::Create(ElementArgs { FontNormal, c.kind });
        // The alignment is a field of each class rather than of the base. The cases hold only
        // images and tables, so whatever is not an image can be cast to a table without a check.
        if (auto* image = dynamic_cast<CImageElement*>(element.get()))
            image->alignment = c.alignment;
        else
            static_cast<CTableElement&>(*element).tableAlignment = c.alignment;
        EXPECT_EQ(element->IsFloatLeft(), c.left) << c.kind << " " << c.alignment;
        EXPECT_EQ(element->IsFloatRight(), c.right) << c.kind << " " << c.alignment;
        // IsFloat has to agree with the two side queries: true when either is true, false when
        // neither is.
        EXPECT_EQ(element->IsFloat(), c.left || c.right) << c.kind << " " << c.alignment;
    }
}

// Image maps ------------------------------------------------------------------------------------

TEST(ImageMapHitTest, GeometricTests)
{
    // Points are stored flat as x, y, x, y, and the first point is not repeated at the end.
    const std::vector<std::int32_t> square { 0, 0, 10, 0, 10, 10, 0, 10 };
    // The same outline followtwo times round. A point inside is enclosed twice; a rule that
    // counted crossings as odd or even would call it outside, but a hit is expected.
    const std::vector<std::int32_t> twice { 0, 0, 10, 0, 10, 10, 0, 10, 0, 0, 10, 0, 10, 10, 0,
        10 };
    // The edges cross at 10,5 and the two lobes run round in opposite directions. Both must count
    // as inside, so the direction of the outline must not matter.
    const std::vector<std::int32_t> bowTie { 0, 0, 20, 10, 20, 0, 0, 10 };
    struct Case {
        const char* what;
        bool hit;
        bool expected;
    };
    // A rectangle includes its left and top edges and excludes right and bottom; the polygon test
    // does the reverse for left and right. The circle includes its rim: from 10,10 to 13,14 is 3
    // and 4, and 9 + 16 = 25 = 5 * 5, while 14,14 gives 32. The far cases need more than 32 bits:
    // 60000 and 80000 squared add up to 10000000000, exactly the square of the radius 100000.
    const Case cases[] = {
        { "rect top-left corner", HitTestRect(0, 0, 10, 10, 0, 0), true },
        { "rect bottom-right corner", HitTestRect(0, 0, 10, 10, 10, 10), false },
        { "rect inside", HitTestRect(0, 0, 10, 10, 9, 9), true },
        { "circle rim", HitTestCircle(10, 10, 5, 13, 14), true },
        { "circle outside", HitTestCircle(10, 10, 5, 14, 14), false },
        { "circle, far coordinates", HitTestCircle(0, 0, 100000, 60000, 80000), true },
        { "circle, far point", HitTestCircle(0, 0, 5, INT_MAX, INT_MAX), false },
        { "square inside", HitTestPolygon(square, 5, 5), true },
        { "square outside", HitTestPolygon(square, 15, 5), false },
        { "square left edge", HitTestPolygon(square, 0, 5), false },
        { "square right edge", HitTestPolygon(square, 10, 5), true },
        { "traced twice", HitTestPolygon(twice, 5, 5), true },
        { "bow tie left lobe", HitTestPolygon(bowTie, 3, 5), true },
        { "bow tie right lobe", HitTestPolygon(bowTie, 17, 5), true },
        { "bow tie above the crossing", HitTestPolygon(bowTie, 10, 1), false },
        { "no points", HitTestPolygon({}, 0, 0), false },
        { "huge polygon",
            HitTestPolygon(std::vector<std::int32_t> { -2000000000, -2000000000, 2000000000,
                               -2000000000, 0, 2000000000 },
                0, 0),
            true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.hit, c.expected) << c.what;
}

TEST(CMapElement, ParseCoordsReadsNumbersSeparatedByCommasOrBlanks)
{
    struct Case {
        const char* text;
        std::vector<std::int32_t> coords;
    };
    // After a number the parser moves on to the next comma or blank. In "x1y,2" it passes over the
    // y and finds the comma, so 2 is read; "10;20" has no comma or blank left, so the list stops
    // at 10. A number too large for the type is held at INT_MAX instead of wrapping.
    const Case cases[] = {
        { "10, 20,30 40", { 10, 20, 30, 40 } },
        { "10;20", { 10 } }, // no comma or blank after a number ends the list
        { "-5,7", { 5, 7 } }, // signs are skipped
        { "x1y,2", { 1, 2 } },
        { "", {} },
        { "none", {} },
        { "1,,  2", { 1, 2 } },
        { "99999999999,3", { INT_MAX, 3 } },
    };
    for (const Case& c : cases) {
        CMapElement map(ElementArgs { FontNormal, KindMap });
        map.ParseCoords(c.text);
        // Parsing puts the numbers into the current area and starts one if none is open, so even
        // an empty text leaves one area behind, with no coordinates.
        ASSERT_EQ(map.areas.size(), 1u) << c.text;
        EXPECT_EQ(map.areas[0].coords, c.coords) << c.text;
    }
}

TEST(CMapElement, ClosingAnAreaClosesAnOpenPolygon)
{
    struct Case {
        int shape;
        std::vector<std::int32_t> coords;
        std::vector<std::int32_t> closed;
    };
    // The first point is appended unless the last point already equals it in both x and y: 10,0
    // against 0,0 shares only the y, so it is closed. A lone point is its own end and stays as it
    // is. An odd number left over, the 7 here, is dropped before closing. Other shapes are not
    // touched.
    const Case cases[] = {
        { MapArea::ShapePolygon, { 0, 0, 10, 0, 10, 10 }, { 0, 0, 10, 0, 10, 10, 0, 0 } },
        { MapArea::ShapePolygon, { 0, 0, 10, 0, 0, 0 }, { 0, 0, 10, 0, 0, 0 } },
        { MapArea::ShapePolygon, { 0, 0, 10, 0, 10, 0 }, { 0, 0, 10, 0, 10, 0, 0, 0 } },
        { MapArea::ShapePolygon, { 5, 5 }, { 5, 5 } },
        { MapArea::ShapePolygon, { 0, 0, 10, 0, 10, 10, 7 }, { 0, 0, 10, 0, 10, 10, 0, 0 } },
        { MapArea::ShapeRect, { 0, 0, 10, 10 }, { 0, 0, 10, 10 } },
    };
    for (const Case& c : cases) {
        CMapElement map(ElementArgs { FontNormal, KindMap });
        MapArea& area = map.AddArea();
        area.shape = c.shape;
        area.coords = c.coords;
        map.CloseArea();
        EXPECT_EQ(map.areas[0].coords, c.closed);
        // Closing only ends the current area; the area itself stays in the list for hit testing.
        EXPECT_EQ(map.currentArea, -1);
        const MapArea* next = &map.GetCurrentArea(); // the next attribute starts a new area
        ASSERT_EQ(map.areas.size(), 2u);
        EXPECT_EQ(next, &map.areas[1]);
    }
}

// Areas are tried in the order they were added, and an area with too few coordinates is passed
// over. The return value tells whether a link was found, which is not the same as whether an area
// was hit.
TEST(CMapElement, HitTestTakesTheFirstAreaInDocumentOrder)
{
    CMapElement map(ElementArgs { FontNormal, KindMap });
    auto addArea
        = [&](int shape, std::vector<std::int32_t> coords, std::string href, std::string alt) {
              MapArea& area = map.AddArea();
              area.shape = shape;
              area.coords = std::move(coords);
              area.href = std::move(href);
              // Read from area.href, because the parameter href has already been moved from by
              // this point.
              area.target = "t_" + area.href;
              area.alt = std::move(alt);
              map.CloseArea();
          };
    addArea(MapArea::ShapeCircle, { 50, 50 }, "twoCoords", ""); // a circle needs three
    addArea(MapArea::ShapeRect, { 0, 0, 20, 20 }, "rect", "Rect");
    addArea(MapArea::ShapeCircle, { 15, 15, 10 }, "circle", "");
    addArea(MapArea::ShapePolygon, { 100, 100, 120, 100, 110, 120 }, "", "Empty");
    addArea(MapArea::ShapeRect, { 0, 0, 5 }, "short", ""); // a rectangle needs four

    struct Case {
        int x, y;
        bool result;
        std::string href, target, alt;
    };
    // 5,5 lies in the rectangle. 22,15 is outside it but 7 from the circle's centre at 15,15,
    // within the radius of 10. 50,50 would match only the circle without a radius. 110,105 is in
    // the triangle, so HREF and target are overwritten although the result is false.
    const Case cases[] = {
        { 5, 5, true, "rect", "t_rect", "Rect" },
        { 22, 15, true, "circle", "t_circle", "keep" }, // an empty ALT leaves the caller's
        { 50, 50, false, "none", "none", "keep" },
        { 110, 105, false, "", "t_", "Empty" }, // found, but without an HREF
        { 2, 30, false, "none", "none", "keep" },
    };
    for (const Case& c : cases) {
        // The starting words differ from the empty string, so the checks can tell an output that
        // was left alone from one that was set to empty.
        std::string href = "none", target = "none", alt = "keep";
        EXPECT_EQ(map.HitTest(c.x, c.y, href, target, alt), c.result) << c.x << "," << c.y;
        EXPECT_EQ(href, c.href) << c.x << "," << c.y;
        EXPECT_EQ(target, c.target) << c.x << "," << c.y;
        EXPECT_EQ(alt, c.alt) << c.x << "," << c.y;
    }
}

// Media -----------------------------------------------------------------------------------------

TEST(CImageElement, ItsTextIsTheVideoSourceElseSrc)
{
    CImageElement image(ElementArgs { FontNormal, KindImage });
    image.src = "a.gif";
    EXPECT_EQ(image.GetText(), "a.gif");
    // With only SRC set this is a still picture. Setting sourceUrl is what turns the element into
    // a video that wants a player.
    EXPECT_FALSE(image.IsVideo() || image.IsMedia() || image.NeedsPlayer());
    image.sourceUrl = "clip.avi";
    EXPECT_EQ(image.GetText(), "clip.avi");
    EXPECT_TRUE(image.IsVideo() && image.IsMedia() && image.IsImage() && image.NeedsPlayer());

    CSoundElement sound(ElementArgs { FontNormal, KindSound });
    sound.sourceUrl = "tune.wav";
    EXPECT_EQ(sound.GetText(), "tune.wav");
    EXPECT_TRUE(sound.IsMedia() && sound.NeedsPlayer());
}

TEST(CObjectElement, PlayersAreMadeOpenedAndReleasedForTheWindowThread)
{
    Log log;
    // The log is declared before the factory and outside the inner block, because the players
    // still write to it while their elements are being destroyed.
    RecordingPlayerFactory factory(log);
    {
        CImageElement video(ElementArgs { FontNormal, KindImage });
        video.sourceUrl = "clip.avi";
        // The file name and the last number go through to the player's Open, where the log shows
        // them again; 0 means that it opened.
        EXPECT_EQ(video.CreatePlayer(factory, nullptr, "/tmp/clip.avi", 7), 0);
        EXPECT_FALSE(video.NeedsPlayer());
        factory.last->sourceRect = Rect { 0, 0, 160, 120 };
        // The extent is asked of the player, so it follows the player's source rectangle. A sound
        // without a player gives an empty one.
        EXPECT_EQ(video.GetObjectExtent(), (Rect { 0, 0, 160, 120 }));

        CSoundElement sound(ElementArgs { FontNormal, KindSound });
        EXPECT_EQ(sound.GetObjectExtent(), Rect {});
        sound.CreatePlayer(factory, nullptr, "/tmp/tune.wav", 8);
        EXPECT_FALSE(sound.NeedsPlayer());
    }
    // Leaving the block destroys the elements in reverse order, so the sound goes first. Each
    // player gets a DestroyLater call, which the log must show as the last thing done with it.
    EXPECT_EQ(log,
        (Log { "video Open /tmp/clip.avi 7", "sound Open /tmp/tune.wav 8", "sound DestroyLater",
            "video DestroyLater" }));
}

TEST(CObjectElement, CreatePlayerTellsAFailedOpenAndNoPlayerApart)
{
    struct Case {
        bool makesPlayers;
        int openResult;
        int expected;
        bool needsPlayer;
    };
    // Positive codes come from the player, and -1 from the element itself when the factory made
    // nothing. After a failed open the element no longer asks for a player, since it has one.
    const Case cases[] = {
        { true, 0, 0, false }, // opened
        { true, 4, 4, false }, // the player's own failure code; the player is kept
        { false, 0, -1, true }, // no player
    };
    for (const Case& c : cases) {
        Log log;
        RecordingPlayerFactory factory(log);
        factory.makesPlayers = c.makesPlayers;
        factory.openResult = c.openResult;
        CImageElement video(ElementArgs { FontNormal, KindImage });
        video.sourceUrl = "clip.avi";
        CSoundElement sound(ElementArgs { FontNormal, KindSound });
        EXPECT_EQ(video.CreatePlayer(factory, nullptr, "f", 1), c.expected);
        EXPECT_EQ(sound.CreatePlayer(factory, nullptr, "f", 2), c.expected);
        EXPECT_EQ(video.NeedsPlayer(), c.needsPlayer);
        EXPECT_EQ(sound.NeedsPlayer(), c.needsPlayer);
    }
}

TEST(CObjectElement, CallsReachThePlayerOnlyWhenThereIsOne)
{
    Log log;
    RecordingPlayerFactory factory(log);
    CSoundElement sound(ElementArgs { FontNormal, KindSound });
    // These calls are allowed at any time; without a player they do nothing, so callers need not
    // test for one first.
    sound.PlayLoops();
    sound.Pause();
    sound.Resume();
    sound.Close();
    EXPECT_TRUE(log.empty());

    // The loop count reaches Play unchanged, -1 included.
    sound.loopCount = -1;
    sound.CreatePlayer(factory, nullptr, "f", 1);
    sound.PlayLoops();
    sound.Pause();
    sound.Resume();
    sound.Close();
    sound.PlacePlayer(Rect { 0, 0, 10, 10 }, 100, 100); // only a video is placed
    EXPECT_EQ(log,
        (Log { "sound Open f 1", "sound Play -1", "sound Pause", "sound Resume", "sound Close" }));
}

TEST(CImageElement, PlayLoopsWaitsForTheMouseWhenAskedTo)
{
    struct Case {
        bool open;
        int startMouseOver;
        Log expected;
    };
    // startMouseOver chooses between two player calls, and both get the loop count. A player that
    // is not open gets neither.
    const Case cases[] = {
        { true, 0, { "video Play 3" } },
        { true, 1, { "video MouseOverLoops 3" } },
        { false, 0, {} },
    };
    for (const Case& c : cases) {
        Log log;
        RecordingPlayerFactory factory(log);
        CImageElement video(ElementArgs { FontNormal, KindImage });
        video.sourceUrl = "clip.avi";
        video.loopCount = 3;
        video.startMouseOver = c.startMouseOver;
        video.CreatePlayer(factory, nullptr, "f", 1);
        factory.last->open = c.open;
        // Drops the Open entry, so that the comparison covers PlayLoops alone.
        log.clear();
        video.PlayLoops();
        EXPECT_EQ(log, c.expected) << c.open << c.startMouseOver;
    }
}

// The steps build on one another: the video remembers its last rectangle and whether it is shown,
// and only differences lead to Move, Show or Hide. Moving comes before showing, and pausing before
// hiding.
TEST(CImageElement, PlacePlayerShowsThePlayerWhileItIsInTheView)
{
    Log log;
    RecordingPlayerFactory factory(log);
    CImageElement video(ElementArgs { FontNormal, KindImage });
    video.sourceUrl = "clip.avi";
    video.PlacePlayer(Rect { 0, 0, 10, 10 }, 100, 100); // no player yet
    video.CreatePlayer(factory, nullptr, "f", 1);
    log.clear();

    struct Step {
        Rect rect;
        Log expected;
    };
    // The view is 100 by 100. A rectangle ending at x = 0 or starting at x = 100 only touches it
    // and counts as outside, while 90,99 to 130,150 overlaps by 10 by 1 and is shown. A visible
    // player is invalidated at each call, even when it has not moved; a hidden one that stays put
    // gets no call at all.
    const Step steps[] = {
        { { 10, 10, 50, 50 },
            { "video Move 10,10,50,50", "video Show", "video Resume", "video Invalidate" } },
        { { 10, 10, 50, 50 }, { "video Invalidate" } },
        { { 20, 10, 60, 50 }, { "video Move 20,10,60,50", "video Invalidate" } },
        { { -40, 10, 0, 50 }, { "video Move -40,10,0,50", "video Pause", "video Hide" } },
        { { -40, 10, 0, 50 }, {} },
        { { 90, 99, 130, 150 },
            { "video Move 90,99,130,150", "video Show", "video Resume", "video Invalidate" } },
        { { 100, 0, 140, 40 }, { "video Move 100,0,140,40", "video Pause", "video Hide" } },
    };
    for (const Step& s : steps) {
        log.clear();
        video.PlacePlayer(s.rect, 100, 100);
        EXPECT_EQ(log, s.expected) << rectText(s.rect);
        // The rectangle is stored for a hidden player too; otherwise the repeated step outside the
        // view would move it again.
        EXPECT_EQ(video.playerRect, s.rect);
    }
}

TEST(CImageElement, PaletteAndVisibilityNoticesReachAVideoPlayer)
{
    Log log;
    RecordingPlayerFactory factory(log);
    CImageElement image(ElementArgs { FontNormal, KindImage });
    image.OnPaletteChanged(nullptr);
    image.OnQueryNewPalette();
    image.OnVisibilityChange(true);
    EXPECT_TRUE(log.empty());

    image.sourceUrl = "clip.avi";
    image.CreatePlayer(factory, nullptr, "f", 1);
    log.clear();
    image.OnPaletteChanged(nullptr);
    image.OnQueryNewPalette();
    // The argument works the opposite way to a "visible" flag: true pauses the player and false
    // resumes it.
    image.OnVisibilityChange(true);
    image.OnVisibilityChange(false);
    EXPECT_EQ(log,
        (Log { "video PaletteChanged", "video QueryNewPalette", "video Pause", "video Resume" }));
}

TEST(CImageElement, OwnsItsCachedPicture)
{
    // Counts its living instances through a reference, which makes the moment of destruction
    // visible to the test.
    struct CountedPicture : ICachedPicture {
        explicit CountedPicture(int& alive)
            : alive(alive)
        {
            ++alive;
        }
        ~CountedPicture() override { --alive; }
        int DrawCurrentFrame(platform::win::Dc&, const platform::base::Rect& box) override
        {
            drawnAt = box;
            return 1;
        }
        int& alive;
        platform::base::Rect drawnAt;
    };
    // Declared outside the block so that it outlives the image and can be read after the last
    // picture is gone.
    int alive = 0;
    platform::win::FakeDc dc;
    {
        CImageElement image(ElementArgs { FontNormal, KindImage });
        // Nothing to draw before painting gives the element its picture.
        EXPECT_EQ(image.RenderToDC(dc, { 1, 2, 3, 4 }), 0);
        image.SetCachedPicture(std::make_unique<CountedPicture>(alive));
        EXPECT_NE(image.GetCachedPicture(), nullptr);
        // Setting a second picture must destroy the first, so the count stays at 1 rather than
        // growing to 2.
        image.SetCachedPicture(std::make_unique<CountedPicture>(alive));
        EXPECT_EQ(alive, 1);
        // The result is the picture's own return value, where an image without a picture gave 0.
        EXPECT_EQ(image.RenderToDC(dc, { 1, 2, 3, 4 }), 1);
        EXPECT_EQ(static_cast<CountedPicture*>(image.GetCachedPicture())->drawnAt,
            (platform::base::Rect { 1, 2, 3, 4 }));
    }
    EXPECT_EQ(alive, 0);
}

TEST(CImageElement, SourceUrlIsEmptyWhileThePlaceholderIsSet)
{
    struct Case {
        int placeholder;
        const char* src;
        const char* video;
        const char* url;
    };
    // The placeholder flag outranks both addresses. Once it is cleared the video source comes
    // before SRC, the same order as in GetText, which does not look at the flag.
    const Case cases[] = {
        { 1, "a.gif", "", "" },
        { 0, "a.gif", "", "a.gif" },
        { 0, "a.gif", "v.avi", "v.avi" },
        { 1, "a.gif", "v.avi", "" },
    };
    for (const Case& c : cases) {
        CImageElement image(ElementArgs { FontNormal, KindImage });
        image.placeholder = c.placeholder;
        image.src = c.src;
        image.sourceUrl = c.video;
        EXPECT_EQ(image.GetSourceUrl(), c.url) << c.placeholder << " " << c.src << " " << c.video;
    }
}

// Frames ----------------------------------------------------------------------------------------

TEST(CFrameSetElement, SizesAreComputedOncePerNewExtent)
{
    CFrameSetElement frameSet(ElementArgs { FontNormal, KindFrameSet }, 0);
    auto cols = std::make_unique<RecordingSizeList>();
    auto rows = std::make_unique<RecordingSizeList>();
    // The frame set takes ownership of the lists below, so plain pointers are kept to read their
    // counters afterwards.
    RecordingSizeList* colList = cols.get();
    RecordingSizeList* rowList = rows.get();
    frameSet.cols = std::move(cols);
    frameSet.rows = std::move(rows);

    // lastWidth starts at 0, so comparing widths alone would skip this call and leave the column
    // list empty.
    frameSet.SetWidth(0); // the same as the last width, but nothing is computed yet
    EXPECT_EQ(colList->computations, 1);
    frameSet.SetWidth(701);
    frameSet.SetWidth(701);
    // Two computations for three calls: 0 and the first 701. The repeated 701 reuses the stored
    // widths.
    EXPECT_EQ(colList->computations, 2);
    EXPECT_EQ(frameSet.columnWidths, (std::vector<std::int32_t> { 350, 351 }));
    EXPECT_EQ(frameSet.lastWidth, 701);

    frameSet.SetHeight(300);
    frameSet.SetHeight(300);
    frameSet.SetHeight(200);
    // 300 and 200 are computed and the repeated 300 is not. Rows and columns keep separate
    // extents, so the column count further down is still 2.
    EXPECT_EQ(rowList->computations, 2);
    EXPECT_EQ(frameSet.rowHeights, (std::vector<std::int32_t> { 100, 100 }));
    EXPECT_EQ(colList->computations, 2);
}

TEST(CFrameSetElement, WithoutListsOneSizeTakesTheWholeExtent)
{
    // A frame set without COLS or ROWS still needs one column and one row, or its frame would have
    // no place.
    CFrameSetElement frameSet(ElementArgs { FontNormal, KindFrameSet }, 0);
    frameSet.SetWidth(640);
    frameSet.SetHeight(480);
    EXPECT_EQ(frameSet.columnWidths, (std::vector<std::int32_t> { 640 }));
    EXPECT_EQ(frameSet.rowHeights, (std::vector<std::int32_t> { 480 }));
}

TEST(CFrameElement, SetRectMovesTheHostedPageWhenThePlaceChanges)
{
    CFrameElement frame(ElementArgs { FontNormal, KindFrame });
    // The rectangle is not stored either. Were it remembered here, the same rectangle after a page
    // is attached would look unchanged and the page would never be placed.
    frame.SetRect(Rect { 0, 0, 100, 50 }); // no page attached: nothing to move
    EXPECT_TRUE(frame.rect.isEmpty());

    RecordingFrameHost host;
    frame.host = &host;
    frame.SetRect(Rect { 0, 0, 100, 50 });
    frame.SetRect(Rect { 0, 0, 100, 50 });
    frame.SetRect(Rect { 0, 50, 100, 100 });
    // Three calls but two moves: the first after attaching and the one with a new place. The
    // repeat in between is not passed on.
    EXPECT_EQ(host.calls, (Log { "0,0,100,50", "0,50,100,100" }));
    EXPECT_EQ(frame.rect, (Rect { 0, 50, 100, 100 }));
}

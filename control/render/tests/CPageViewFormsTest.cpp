#include "control/document/CFormField.h"
#include "control/document/IFormFieldWindow.h"
#include "control/document/windows/QtFormWindowFactory.h"
#include "control/render/CDisplayList.h"
#include "control/render/tests/PaintTesting.h"
#include "platform/win/tests/PixelCheck.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using platform::base::Rect;

// The fields as the form windows make them on real widgets, laid out in a row: check box (item 1),
// radio button (2), password (3), text (4), submit button (5), drop-down list (6), list box (7),
// text area (8), hidden field (9), ISINDEX (10).
constexpr const char* FieldsPage
    = "<form><input type=checkbox checked><input type=radio checked>"
      "<input type=password value=abc><input type=text value=hello>"
      "<input type=submit value=Go><select><option>one<option selected>two</select>"
      "<select multiple size=3><option>a<option selected>b<option selected>c</select>"
      "<textarea>line</textarea><input type=hidden value=h><isindex prompt=\"Find:\"></form>";

// The printed look of one item, without the pen, brush and window font that every field selects
// first and gives back last.
Lines PrintedBody(PaintPage& page, int index)
{
    Lines log = page.Paint({ index }, true);
    const Lines prologue { "SelectPen solid 1 #000000", "SelectBrush #FFFFFF",
        "SelectFont Arial -13 400" };
    const Lines epilogue { "SelectFont Arial 16 700", "SelectBrush #FFFFFF",
        "SelectPen solid 1 #000000" };
    if (log.size() < 6 || Lines(log.begin(), log.begin() + 3) != prologue
        || Lines(log.end() - 3, log.end()) != epilogue)
        return log;
    return Lines(log.begin() + 3, log.end() - 3);
}

TEST(PrintedFields, LooksOfEveryTypeFromTheirWindowsStates)
{
    QtFormWindowFactory windows;
    PaintPage page(FieldsPage, &windows);
    struct Case {
        int item;
        Lines lines;
    };
    const Case cases[] = {
        { 1,
            { "FillRect 11,11,24,24 #FFFFFF", "FrameRect 11,11,24,24 #000000",
                "SelectPen solid 2 #000000", "MoveTo 13,13", "LineTo 22,22", "MoveTo 22,13",
                "LineTo 13,22" } },
        { 2, { "Ellipse 26,11,39,24", "SelectBrush #000000", "Ellipse 29,14,36,21" } },
        // Typed text shows as stars, from the top (no single line).
        { 3,
            { "FillRect 41,11,231,28 #FFFFFF", "FrameRect 41,11,231,28 #000000",
                "DrawText 43,12,229,27 vcenter|noprefix \"***\" -> 13", "  line 43,12 \"***\"" } },
        { 4,
            { "FillRect 233,11,423,28 #FFFFFF", "FrameRect 233,11,423,28 #000000",
                "DrawText 235,12,421,27 vcenter|noprefix \"hello\" -> 13",
                "  line 235,12 \"hello\"" } },
        // Corners of (height / 4) x (width / 4).
        { 5,
            { "RoundRect 425,11,453,28 4,7",
                "DrawText 427,12,451,27 center|vcenter|noprefix \"Go\" -> 13",
                "  line 433,12 \"Go\"" } },
        // The chosen entry beside a framed square with its arrow.
        { 6,
            { "FillRect 455,11,499,28 #FFFFFF", "FrameRect 455,11,499,28 #000000",
                "FrameRect 482,11,499,28 #000000", "SelectBrush #000000",
                "Polygon 487,16 493,16 490,22",
                "DrawText 457,12,480,27 vcenter|noprefix \"two\" -> 13",
                "  line 457,12 \"two\"" } },
        // Selected entries white on black; the last one cut to the box.
        { 7,
            { "FillRect 501,11,533,54 #FFFFFF", "FrameRect 501,11,533,54 #000000",
                "SetTextColor #000000", "DrawText 502,12,533,27 noprefix \"a\" -> 13",
                "  line 502,12 \"a\"", "SetTextColor #000000", "FillRect 502,27,533,42 #000000",
                "SetTextColor #FFFFFF", "DrawText 502,27,533,42 noprefix \"b\" -> 13",
                "  line 502,27 \"b\"", "SetTextColor #000000", "FillRect 502,42,533,54 #000000",
                "SetTextColor #FFFFFF", "DrawText 502,42,533,54 noprefix \"c\" -> 13",
                "  line 502,42 \"c\"", "SetTextColor #000000" } },
        { 8,
            { "FillRect 11,56,229,182 #FFFFFF", "FrameRect 11,56,229,182 #000000",
                "DrawText 13,57,227,181 noprefix \"line\" -> 13", "  line 13,57 \"line\"" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(PrintedBody(page, c.item), c.lines) << c.item << "\n" << page.list;
    // A hidden field prints nothing.
    EXPECT_EQ(page.Paint({ 9 }, true), Lines {});
}

TEST(PrintedFields, UncheckedBoxesAndAnEmptyLineDrawOnlyTheirFrames)
{
    QtFormWindowFactory windows;
    PaintPage page("<input type=checkbox><input type=radio><input type=text>", &windows);
    EXPECT_EQ(PrintedBody(page, 1),
        (Lines { "FillRect 11,11,24,24 #FFFFFF", "FrameRect 11,11,24,24 #000000" }))
        << page.list;
    EXPECT_EQ(PrintedBody(page, 2), Lines { "Ellipse 26,11,39,24" });
    EXPECT_EQ(PrintedBody(page, 3),
        (Lines { "FillRect 41,11,231,28 #FFFFFF", "FrameRect 41,11,231,28 #000000" }));
}

TEST(PaintIsIndex, RulesPromptAndWhenPrintedTheBox)
{
    QtFormWindowFactory windows;
    PaintPage page("<isindex prompt=\"Find:\">", &windows);
    // The item is 10,10,610,58: strips of 12 at its top and bottom.
    const Lines topRule { "SelectPen insideframe 1 #606060", "MoveTo 10,17", "LineTo 10,15",
        "LineTo 610,15", "SelectPen insideframe 1 #E0E0E0", "LineTo 610,17", "LineTo 10,17",
        "SelectPen solid 1 #000000" };
    const Lines prompt { "SelectFont Arial -16 700",
        "DrawText 10,10,610,58 vcenter|singleline|noclip|noprefix \"Find:\" -> 32",
        "  line 10,26 \"Find:\"", "SelectFont Arial 16 700" };
    const Lines bottomRule { "SelectPen insideframe 1 #606060", "MoveTo 10,53", "LineTo 10,51",
        "LineTo 610,51", "SelectPen insideframe 1 #E0E0E0", "LineTo 610,53", "LineTo 10,53",
        "SelectPen solid 1 #000000" };
    EXPECT_EQ(page.Paint({ 1 }), Join({ topRule, prompt, bottomRule })) << page.list;
    // Printed, the search line's box (with the typed text) between them: from the prompt's width
    // plus its height on.
    auto* field = dynamic_cast<CFormField*>(
        page.recording.GetDocument().GetAt(page.recording.GetDisplayList()->GetAt(1)->element));
    ASSERT_TRUE(field && field->GetWindow());
    field->GetWindow()->SetText("word");
    EXPECT_EQ(page.Paint({ 1 }, true),
        Join({ topRule, prompt,
            { "SelectFont Arial -16 700", "GetTextExtentPoint32 \"Find:\" -> 40,16",
                "SelectFont Arial 16 700", "FrameRect 67,23,609,45 #000000",
                "SelectFont Arial -13 400", "DrawText 69,24,607,44 vcenter|noprefix \"word\" -> 13",
                "  line 69,24 \"word\"", "SelectFont Arial 16 700" },
            bottomRule }));
}

// The check box's crossed diagonals and the radio button's inner disc, drawn on an image.
TEST(PrintedFields, CheckMarkAndRadioDiscInPixels)
{
    QtFormWindowFactory windows;
    PaintPage page("<input type=checkbox checked><input type=radio checked>", &windows);
    CDisplayList& list = *page.recording.GetDisplayList();
    const QImage image = platform::win::test::drawn(60, 40, [&](platform::win::Dc& dc) {
        for (const int index : { 1, 2 }) {
            const CDisplayItem& item = *list.GetAt(index);
            page.view.DrawItem(dc, page.recording, item.rect, item.rect, item,
                *page.recording.GetDocument().GetAt(item.element), true);
        }
    });
    // Check box item 10,10,25,25: framed 11..23, the cross from 13,13 to 22,22 and 22,13 to
    // 13,22, two pixels wide.
    EXPECT_EQ(image.pixelColor(11, 17), QColor(Qt::black)) << "frame";
    EXPECT_EQ(image.pixelColor(12, 17), QColor(Qt::white)) << "inside the frame";
    for (const int d : { 2, 4, 6 }) {
        EXPECT_EQ(image.pixelColor(13 + d, 13 + d), QColor(Qt::black)) << "falling " << d;
        EXPECT_EQ(image.pixelColor(22 - d, 13 + d), QColor(Qt::black)) << "rising " << d;
    }
    EXPECT_EQ(image.pixelColor(17, 14), QColor(Qt::white)) << "between the arms";
    // Radio item 25,10,40,25: the disc 29..35 black, the ring between it and the outline white.
    EXPECT_EQ(image.pixelColor(32, 17), QColor(Qt::black)) << "disc";
    EXPECT_EQ(image.pixelColor(27, 17), QColor(Qt::white)) << "ring";
    EXPECT_EQ(image.pixelColor(26, 17), QColor(Qt::black)) << "outline";
    if (HasFailure())
        image.save("pixels-check-and-radio.png", "PNG");
}

} // namespace
} // namespace marvik::testing

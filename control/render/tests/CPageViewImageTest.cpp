/*
 * Checks how the view paints images: the border frames, the object inside them, the frame printed
 * for a video, and the point at which the element's own picture takes over from the object. A
 * RecordingObject is entered in page.recording.painted under the source name; its DrawImage leaves
 * a mark in the same log as the frames, so the log shows the order too. PaintImages finds the
 * image items and paints them; one test calls DrawItem directly with a box of its own.
 */
#include "control/document/CImageElement.h"
#include "control/parser/tests/MemoryByteReader.h"
#include "control/render/CCachedImage.h"
#include "control/render/CDisplayList.h"
#include "control/render/CHtmlImage.h"
#include "control/render/IPaintedObject.h"
#include "control/render/tests/ImageFiles.h"
#include "control/render/tests/PaintTesting.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using platform::base::Rect;

// An embedded object that logs its drawings into the context's log.
class RecordingObject final : public IPaintedObject {
public:
    void DrawImage(platform::win::Dc& dc, const Rect& box, const std::string& altText) override
    {
        dc.moveTo(-1, -1); // a mark in the log: "MoveTo -1,-1"
        drawnAt.push_back(box);
        alts.push_back(altText);
    }
    void Draw(platform::win::Dc&, const Rect&) override { }
    int GetLoadState() const override { return state; }
    const std::shared_ptr<CHtmlImage>& GetImage() const override { return image; }

    // State 3 lets the view take over the object's image; the animation test sets 2 for one that
    // is still loading.
    int state = 3;
    std::shared_ptr<CHtmlImage> image;
    std::vector<Rect> drawnAt;
    std::vector<std::string> alts;
};

// Paints the page's image items (kind 23) and returns the log.
Lines PaintImages(PaintPage& page, bool printing = false)
{
    std::vector<int> images;
    const CDisplayList& list = *page.recording.GetDisplayList();
    // Paint wants places in the display list, so i is collected; the element serves to test the
    // kind, and items without one are passed over.
    for (int i = 0; i < list.GetCount(); ++i) {
        const CHtmlElement* element = page.recording.GetDocument().GetAt(list.GetAt(i)->element);
        if (element && element->kind == KindImage)
            images.push_back(i);
    }
    return page.Paint(images, printing);
}

TEST(PaintImage, BordersInTheLinkOrTextColourAroundTheObjectInsideTheSpaces)
{
    struct Case {
        const char* html;
        Lines lines;
        Rect objectBox;
    };
    // In the first case the item starts at 10,10: the spaces move the outer frame to 13,14, the
    // two frames take 2 pixels on a side, and the 100 x 40 object starts at 15,16.
    const Case cases[] = {
        // 100 x 40 inside hspace 3 and vspace 4, two frames in the link colour.
        { "<a href=\"a.htm\"><img src=\"pic.gif\" border=2 hspace=3 vspace=4 alt=\"A\"></a>",
            { "FrameRect 13,14,117,58 #0000FF", "FrameRect 14,15,116,57 #0000FF", "MoveTo -1,-1" },
            { 15, 16, 115, 56 } },
        // Outside links, the page's text colour.
        { "<body text=#102030><img src=\"pic.gif\" border=1 alt=\"A\">",
            { "FrameRect 10,10,112,52 #102030", "MoveTo -1,-1" }, { 11, 11, 111, 51 } },
    };
    for (const Case& c : cases) {
        PaintPage page(c.html);
        RecordingObject object;
        page.recording.painted["pic.gif"] = &object;
        EXPECT_EQ(PaintImages(page), c.lines) << c.html << "\n" << page.list;
        ASSERT_EQ(object.drawnAt.size(), 1u) << c.html;
        EXPECT_EQ(object.drawnAt[0], c.objectBox) << c.html;
        EXPECT_EQ(object.alts[0], "A");
    }
}

TEST(PaintImage, ABorderStopsOnceNothingIsLeftInside)
{
    PaintPage page("<img src=\"pic.gif\">");
    RecordingObject object;
    page.recording.painted["pic.gif"] = &object;
    const CDisplayItem& laidOut = *page.recording.GetDisplayList()->GetAt(1);
    auto& element
        = dynamic_cast<CImageElement&>(*page.recording.GetDocument().GetAt(laidOut.element));
    // Set after layout, which therefore never sees this number. A frame takes one pixel from each
    // side, so after five the box is 15,15,25,15 with no height left; the object is still asked to
    // draw.
    element.border = 2147483647;
    CDisplayItem item;
    item.element = laidOut.element;
    item.rect = { 10, 10, 30, 20 };
    page.view.DrawItem(page.dc, page.recording, item.rect, item.rect, item, element, false);
    // Five frames for the 10 pixels of height.
    EXPECT_EQ(page.dc.log(),
        (Lines { "FrameRect 10,10,30,20 #000000", "FrameRect 11,11,29,19 #000000",
            "FrameRect 12,12,28,18 #000000", "FrameRect 13,13,27,17 #000000",
            "FrameRect 14,14,26,16 #000000", "MoveTo -1,-1" }));
}

TEST(PaintImage, APrintedVideoIsABlackFrameAndPaintsNoObject)
{
    PaintPage page("<img dynsrc=\"v.avi\" src=\"pic.gif\" width=50 height=30 border=1>");
    RecordingObject object;
    // Registered under both names, so a drawing through either source would show in drawnAt.
    page.recording.painted["v.avi"] = &object;
    page.recording.painted["pic.gif"] = &object;
    const Lines printed = PaintImages(page, true);
    ASSERT_EQ(printed.size(), 2u) << page.list;
    EXPECT_EQ(printed[1].rfind("FrameRect ", 0), 0u);
    EXPECT_NE(printed[1].find(" #000000"), std::string::npos);
    EXPECT_EQ(PaintImages(page).size(), 1u);
    EXPECT_TRUE(object.drawnAt.empty());
}

// The two frames of the reader's GIF.
std::shared_ptr<CHtmlImage> TwoFrames(MemoryByteReader& reader, platform::com::LONG& force)
{
    // The image is given the addresses of force and the reader, so the caller declares both before
    // the object that holds the image, and they go after it.
    auto image = std::make_shared<CHtmlImage>(&force);
    EXPECT_EQ(image->Load(&reader, "x.gif", true), 1);
    EXPECT_EQ(image->GetFrameCount(), 2);
    return image;
}

TEST(PaintImage, AnAnimationIsDrawnFromTheElementsOwnPictureAfterItsFirstDrawing)
{
    std::string bytes = test::AnimatedGif(
        4, 4, { { .width = 4, .height = 4, .fill = 1 }, { .width = 4, .height = 4, .fill = 2 } });
    MemoryByteReader reader(bytes);
    platform::com::LONG force = 0;
    RecordingObject object;
    object.image = TwoFrames(reader, force);

    PaintPage page("<img src=\"pic.gif\">");
    page.recording.painted["pic.gif"] = &object;
    auto* element = dynamic_cast<CImageElement*>(
        page.recording.GetDocument().GetAt(page.recording.GetDisplayList()->GetAt(1)->element));
    ASSERT_NE(element, nullptr) << page.list;

    // Still loading: the object paints itself and the element keeps no picture.
    object.state = 2;
    EXPECT_EQ(PaintImages(page), Lines { "MoveTo -1,-1" });
    EXPECT_EQ(element->GetCachedPicture(), nullptr);

    object.state = 3;
    EXPECT_EQ(PaintImages(page), Lines { "MoveTo -1,-1" });
    // This first drawing in state 3 still went through the object but left the element a
    // CCachedImage that shares the object's image.
    auto* own = dynamic_cast<CCachedImage*>(element->GetCachedPicture());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->GetImage(), object.image);

    // From then on the current frame, placed in the box, and the object is not asked.
    const Lines drawn = PaintImages(page);
    // Two calls, from state 2 and from the first drawing in state 3; the third drawing adds none.
    // Its 4 x 4 frame is stretched to the item's 100 x 40.
    EXPECT_EQ(object.drawnAt.size(), 2u);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn.back().rfind("StretchDIBits 10,10 100x40 from 0,0 4x4", 0), 0u) << drawn.back();
}

} // namespace
} // namespace marvik::testing

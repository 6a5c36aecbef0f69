/*
 * Checks that measuring and drawing text agree, mostly by rendering into small images and looking
 * at the pixels. A helper builds a font, another renders a callback's text with it, and the tests
 * then compare images or the bounds of the ink. Extents and metrics depend on the font selected in
 * a device context, so they are read from the same context that draws, often inside the callback.
 * The tab rules run on both a fake context and a real one.
 */
#include "platform/win/QtDc.h"
#include "platform/win/testing/FakeDc.h"
#include "platform/win/tests/PixelCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace platform::win::test {
namespace {

// Two proportional faces and one of fixed pitch, so that the rules are not checked on equal widths
// alone.
const char* const kFaces[] = { "Arial", "Times New Roman", "Courier New" };

// As in a Win32 LOGFONT, a negative height is that of the characters and a positive one that of
// the whole cell.
FontPtr fontOf(const char* face, int height = -16)
{
    LogFont description;
    description.lfHeight = height;
    description.lfFaceName = face;
    return Font::create(description);
}

// Text drawn in black on white in a font, transparent.
QImage textImage(const FontPtr& font, const std::function<void(Dc&)>& draw)
{
    // The font and mode are set before the callback runs, so it can measure with the font it draws
    // in.
    return drawn(160, 40, [&](Dc& dc) {
        dc.selectFont(font);
        dc.setBkMode(BkMode::Transparent);
        draw(dc);
    });
}

TEST(TextTest, AnExtentIsTheSumOfItsCharactersExtents)
{
    // Pairs that kerning or ligatures would pull together: AV, To, fi, ffi.
    const char* const words[] = { "AVATAR", "Today", "office fit", "Caf\xE9 \x80 12.50" };
    const std::unique_ptr<QtDc> screen = QtDc::forScreen();
    for (const char* face : kFaces) {
        screen->selectFont(fontOf(face));
        for (const std::string word : words) {
            int sum = 0;
            // Each byte is measured as a string of its own, where it has no neighbour to kern or
            // join with. If the whole word were kerned, "AVATAR" would come out narrower than its
            // six letters.
            for (const char c : word)
                sum += screen->textExtent(std::string(1, c)).cx;
            EXPECT_EQ(screen->textExtent(word).cx, sum) << face << ": " << word;
            // None of the words holds a tab, so the tabbed extent has to equal the plain one.
            EXPECT_EQ(screen->tabbedTextExtent(word).cx, sum) << face << ": " << word;
        }
    }
}

TEST(TextTest, TextDrawnAtXCoversExactlyTheExtentMeasured)
{
    struct Case {
        std::string text;
        std::size_t split;
    };
    // The splits fall where neighbours might interact: "office" is cut into "of" and "fice", in
    // the middle of ffi.
    const Case cases[] = { { "abc", 2 }, { "AVATAR", 3 }, { "office", 2 } };
    for (const char* face : kFaces) {
        const FontPtr font = fontOf(face, -19);
        for (const Case& c : cases) {
            const std::string head = c.text.substr(0, c.split);
            const QImage whole = textImage(font, [&](Dc& dc) { dc.textOut(7, 5, c.text); });
            const QImage pieces = textImage(font, [&](Dc& dc) {
                dc.textOut(7, 5, head);
                // The second piece starts where the measured extent of the first ends. If the head
                // measured 20, it would start at 27, and an extent off by one pixel would shift
                // the rest and spoil the comparison.
                dc.textOut(7 + dc.textExtent(head).cx, 5, c.text.substr(c.split));
            });
            EXPECT_TRUE(samePixels(pieces, whole, std::string("pieces-") + face + "-" + c.text))
                << face << ": " << c.text;
        }
    }
}

TEST(TextTest, TheInkOfTextStaysInItsCell)
{
    struct Case {
        const char* what;
        int height;
        bool underline;
        bool strikeOut;
    };
    const Case cases[] = {
        { "plain", -16, false, false },
        { "small", -9, false, false },
        { "a cell height", 23, false, false },
        { "underlined", -16, true, false },
        { "struck out", -13, false, true },
    };
    for (const char* face : kFaces) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(face) + ", " + c.what);
            // A copy of the font's description, in which the two line styles can be changed before
            // a new font is made.
            LogFont description = fontOf(face, c.height)->description();
            description.lfUnderline = c.underline;
            description.lfStrikeOut = c.strikeOut;
            TextMetric metrics;
            int width = 0;
            // Fills metrics and width as it runs, so both are read only after textImage has
            // returned. The sample has a tall letter, descenders and an underscore to reach for
            // both edges of the cell.
            auto draw = [&](Dc& dc) {
                metrics = dc.textMetrics();
                width = dc.textExtent("Hxgjpq_").cx;
                dc.textOut(10, 6, "Hxgjpq_");
            };
            const QImage image = textImage(Font::create(description), draw);
            const base::Rect ink = inkBounds(image);
            ASSERT_FALSE(ink.isEmpty());
            // The y given to textOut is the top of the cell, so ink may lie from 6 up to, but not
            // including, 6 plus the height.
            EXPECT_GE(ink.top, 6);
            EXPECT_LE(ink.bottom, 6 + metrics.tmHeight);
            EXPECT_EQ(metrics.tmHeight, metrics.tmAscent + metrics.tmDescent);
            if (!c.underline && !c.strikeOut)
                continue;
            // What the line adds to the plain text runs the whole extent.
            description.lfUnderline = description.lfStrikeOut = 0;
            // Drawing again without the line leaves just the line as the difference. This second
            // run also overwrites width, so the line is held to the extent of the plain text:
            // underlining must not change how wide text measures.
            const base::Rect line
                = differenceBounds(image, textImage(Font::create(description), draw));
            // The line starts at the x of the text itself, even where the first letter's ink
            // begins further right.
            EXPECT_EQ(line.left, 10);
            EXPECT_EQ(line.right, 10 + width);
        }
    }
}

TEST(TextTest, OpaqueTextFillsExactlyItsCell)
{
    for (const unsigned align : { TA_TOP | TA_LEFT, TA_TOP | TA_CENTER }) {
        const FontPtr font = fontOf("Times New Roman");
        Size extent;
        // The background alone: no text colour.
        const QImage image = drawn(160, 40, [&](Dc& dc) {
            // The background mode is not set here, so the test relies on a context starting out
            // opaque. That is why it does not use textImage, which makes the text transparent.
            dc.selectFont(font);
            dc.setTextColor(kNoColor);
            dc.setBkColor(0xFF0000);
            dc.setTextAlign(align);
            extent = dc.textExtent("Opaque text");
            dc.textOut(80, 9, "Opaque text");
        });
        // TA_TOP is zero, so the combined flags equal TA_CENTER alone. Half the width is rounded
        // down: an extent of 71 centred on 80 runs from 45 to 116.
        const int left = align == TA_CENTER ? 80 - extent.cx / 2 : 80;
        EXPECT_EQ(inkBounds(image), (base::Rect { left, 9, left + extent.cx, 9 + extent.cy }))
            << (align == TA_CENTER ? "centred" : "left");
    }
}

TEST(TextTest, ClippedTextLeavesNothingOutsideItsRectangle)
{
    // Only 40 wide and 6 high, too small for the text, which must overflow it unless something
    // clips.
    const base::Rect box { 20, 8, 60, 14 };
    const char* const text = "Clipped text runs on";
    struct Case {
        const char* what;
        std::function<void(Dc&)> draw;
        // The cases with false show that the text really does overflow, so that staying inside in
        // the others is due to clipping.
        bool staysInside;
    };
    const Case cases[] = {
        { "ExtTextOut clipped", [&](Dc& dc) { dc.extTextOut(5, 5, ETO_CLIPPED, &box, text); },
            true },
        { "ExtTextOut without options", [&](Dc& dc) { dc.extTextOut(5, 5, 0, &box, text); },
            false },
        { "DrawText", [&](Dc& dc) { dc.drawText(text, box, DT_SINGLELINE); }, true },
        { "DrawText, no clip", [&](Dc& dc) { dc.drawText(text, box, DT_SINGLELINE | DT_NOCLIP); },
            false },
    };
    for (const char* face : kFaces) {
        for (const Case& c : cases) {
            const base::Rect ink = inkBounds(textImage(fontOf(face), c.draw));
            // Needed because empty ink would pass the next check without anything having been
            // drawn.
            EXPECT_FALSE(ink.isEmpty()) << face << ", " << c.what;
            EXPECT_EQ(ink.intersected(box) == ink, c.staysInside) << face << ", " << c.what;
        }
    }
}

TEST(TextTest, TabsStopEveryEightAverageWidthsFromTheTabOrigin)
{
    // In character widths w, with every character one w wide and stops every 8 w.
    struct Case {
        const char* text;
        int start;
        int origin;
        int end;
    };
    // A tab moves to the next stop strictly beyond the current position. With start 5 and origin
    // 3, "a" ends at 6, the stops are at 3, 11 and 19, so "b" goes at 11 and ends at 12. With
    // start 5 and origin 0, "ab" ends at 7, the tab goes to 8 and "c" ends at 9.
    const Case cases[] = {
        { "ab", 0, 0, 2 },
        { "\tx", 0, 0, 9 },
        { "abcdefgh\tx", 0, 0, 17 }, // on a stop: a whole step on
        { "abcdefghij\tk", 0, 0, 17 },
        { "a\t\tb", 0, 0, 17 },
        { "a\tb", 3, 3, 12 }, // stops from the origin
        { "a\tb", 5, 3, 12 },
        { "ab\tc", 5, 0, 9 }, // a piece drawn at an offset into its line
        { "\t", 2, 0, 8 },
    };
    auto check = [&](Dc& dc, const char* which) {
        const int w = dc.textMetrics().tmAveCharWidth;
        // The table counts in whole character widths, so it holds only for a font where narrow and
        // wide letters measure the same.
        ASSERT_EQ(dc.textExtent("a").cx, w) << which << ": every character one average width";
        ASSERT_EQ(dc.textExtent("W").cx, w) << which;
        for (const Case& c : cases) {
            const Size drawnExtent = dc.tabbedTextOut(c.start * w, 0, c.text, c.origin * w);
            // The extent returned counts from the start of the piece, not from the tab origin: 12
            // less 5 gives 7 widths in the fifth-last-but-one style of case where both are set.
            EXPECT_EQ(drawnExtent.cx, (c.end - c.start) * w) << which << ": " << c.text;
            EXPECT_EQ(drawnExtent.cy, dc.textMetrics().tmHeight);
            // tabbedTextExtent takes neither a start nor an origin, so it can be compared only
            // where both are zero.
            if (c.start == 0 && c.origin == 0) {
                EXPECT_EQ(dc.tabbedTextExtent(c.text).cx, c.end * w) << which << ": " << c.text;
            }
        }
    };
    FakeDc fake;
    check(fake, "fake");
    // The image is dropped; drawn is used here for the real device context it provides.
    drawn(20, 20, [&](Dc& dc) {
        dc.selectFont(fontOf("Courier New"));
        check(dc, "Courier New");
    });

    // A preformatted line wider than 16-bit words hold still measures its width.
    EXPECT_EQ(fake.tabbedTextExtent(std::string(5000, 'x')).cx, 40000);
}

} // namespace
} // namespace platform::win::test

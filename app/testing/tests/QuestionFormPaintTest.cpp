// The question form as it is painted, rendered to a PNG file and read back as a reviewer would
// look at it.
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"
#include "app/testing/frmQuestions.h"
#include "app/testing/tests/QuestionFormTest.h"
#include "testsupport/FormDriver.h"
#include "testsupport/Pixels.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

using namespace velmora;

namespace {

using testsupport::driver::renderedPng;
using namespace testsupport::pixels;

// The rectangle is relative to the control's parent widget, while boxOf gives one relative to the
// window. Both fit the same rendered image as long as the control sits directly on the form.
QRect placeOf(const platform::forms::Control& control)
{
    return control.widget()->geometry();
}

// A classic item in Test mode: the stem inside its view, the mode, Bookmark and no Previous.
TEST_F(QuestionFormTest, ATestQuestionIsPaintedWithItsStemModeAndBookmarkButton)
{
    openBank({ { "001001",
        "A client with chest pain becomes short of breath. Which action does the nurse take "
        "first?" } });
    startTest(kTest, { "001001" });
    frmQuestions& form = show();
    ASSERT_EQ(form.lblTestMode.Caption(), "Test");
    const QImage image = renderedPng(form, "questions-test-mode.png");
    ASSERT_FALSE(image.isNull());

    const QRect stem = placeOf(form.txtQuestion);
    EXPECT_GT(countPixels(image, stem, isDark), 200) << "the stem's glyphs";
    const QRect backdrop = placeOf(form.lblBackDrop);
    // This strip is as tall as the stem and runs from the backdrop's left edge up to the stem's
    // left edge. A single dark pixel in it fails the test.
    const QRect leftOfStem(
        backdrop.left(), stem.top(), stem.left() - backdrop.left(), stem.height());
    EXPECT_EQ(countPixels(image, leftOfStem, isDark), 0) << "no text outside the stem's view";

    EXPECT_GT(countPixels(image, placeOf(form.lblTestMode), isDark), 20) << "the mode";
    const QRect bookmark = placeOf(form.cmdBookmark);
    EXPECT_GT(countPixels(image, bookmark, isDark), 20) << "the Bookmark button's caption";
    // One pixel, taken two pixels in from the lower menu's corner, serves as the band's colour for
    // the next two checks. Where Previous would stand, no pixel may differ from it; where Bookmark
    // stands, more than half must.
    const QColor band = image.pixelColor(placeOf(form.lblLowerMenu).topLeft() + QPoint(2, 2));
    EXPECT_EQ(
        countPixels(image, placeOf(form.cmdPrevious), [&](const QColor& c) { return c != band; }),
        0)
        << "nothing but the band where Previous would stand";
    EXPECT_GT(countPixels(image, bookmark, [&](const QColor& c) { return c != band; }),
        bookmark.width() * bookmark.height() / 2)
        << "a button face where Bookmark stands";
}

// In Review a glossary word of the stem is painted blue and underlined, the rest of the stem black.
TEST_F(QuestionFormTest, AGlossaryWordIsPaintedBlueAndUnderlined)
{
    openBank({ { "001001", "Assess the {!gloss}edema{/!gloss} of the ankles daily." } });
    startTest(kReview, { "001001" });
    frmQuestions& form = show();
    ASSERT_EQ(form.txtQuestion.Text(), "Assess the edema of the ankles daily.");
    const QImage image = renderedPng(form, "questions-glossary-word.png");
    ASSERT_FALSE(image.isNull());

    // Positions count in the text as shown, without the gloss marks. "Assess the " is 11
    // characters long, so "edema" runs from 11 to 16; the plain ranges below, 0 to 10 and 17 to
    // 37, leave out the blanks on either side of it.
    const QRect word = boxOf(form.txtQuestion, 11, 16);
    EXPECT_GT(countPixels(image, word, isBlue), 20) << "the word's glyphs";
    EXPECT_EQ(countPixels(image, word, isDark), 0);
    // The box is grown by two pixels at the bottom to take in an underline drawn just below it.
    // For a word 40 pixels wide the widest blue row must reach 36.
    EXPECT_GE(widestRow(image, word.adjusted(0, 0, 0, 2), isBlue), word.width() * 9 / 10)
        << "an underline the width of the word";
    for (const QRect& plain : { boxOf(form.txtQuestion, 0, 10), boxOf(form.txtQuestion, 17, 37) }) {
        EXPECT_GT(countPixels(image, plain, isDark), 20);
        EXPECT_EQ(countPixels(image, plain, isBlue), 0);
    }
}

} // namespace

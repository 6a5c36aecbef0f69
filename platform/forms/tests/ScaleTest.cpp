/*
 * Checks the conversion between twips and pixels in three places: the static scale functions, the
 * geometry of a form and its controls, and the pointer coordinates that mouse handlers receive.
 * The expected numbers rest on 15 twips to the pixel and a screen of 1024 by 768 pixels. The
 * geometry test sets positions through the form's own interface and reads them back from the Qt
 * widgets. The pointer test drives mouse events into a shown form and compares the text its
 * handlers logged.
 */
#include "platform/base/Error.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "platform/forms/tests/TestForms.h"
#include "platform/forms/tests/frmViews.h"
#include "testsupport/FormDriver.h"

#include <QRect>

#include <gtest/gtest.h>

namespace formstest {
namespace {

class ScaleTest : public FormsRuntimeTest { };

TEST_F(ScaleTest, TwipsAreFifteenPerPixelWhateverTheScreen)
{
    struct Case {
        float value;
        int from, to;
        float expected;
    };
    // Twips to pixels divides by 15 and keeps the fraction, so 22.5 twips give 1.5 pixels; pixels
    // to twips multiplies, so 7 give 105. The last two rows name the same unit twice and must
    // return the value unchanged.
    for (const Case& c : std::vector<Case> { { 1500, vbTwips, vbPixels, 100 },
             { 7, vbPixels, vbTwips, 105 }, { 22.5f, vbTwips, vbPixels, 1.5f },
             { 12090, vbTwips, vbTwips, 12090 }, { 270, vbPixels, vbPixels, 270 } }) {
        EXPECT_FLOAT_EQ(Form::ScaleX(c.value, c.from, c.to), c.expected) << c.value;
        EXPECT_FLOAT_EQ(Form::ScaleY(c.value, c.from, c.to), c.expected) << c.value;
    }
    EXPECT_FLOAT_EQ(Screen.Width(), 1024 * 15);
    EXPECT_FLOAT_EQ(Screen.Height(), 768 * 15);
    EXPECT_FLOAT_EQ(Screen.TwipsPerPixelX(), 15);
}

TEST_F(ScaleTest, FormsPlaceThemselvesInTwipsAndControlsFollowTheFormsScale)
{
    LoadForm<frmA>();
    frmA& form = *LoadedForm<frmA>();
    // The form's arguments are twips: 1500 / 15 and 750 / 15 put it at pixel (100, 50), and 6000 /
    // 15 by 4500 / 15 make it 400 by 300 pixels.
    form.Move(1500, 750, 6000, 4500);
    EXPECT_EQ(form.pos(), QPoint(100, 50));
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_FLOAT_EQ(form.Left(), 1500);
    EXPECT_FLOAT_EQ(form.Width(), 6000);
    // -40 / 15 is about -2.67, so rounding to the nearest pixel gives -3 where cutting off the
    // fraction would give -2.
    form.setTop(-40);
    EXPECT_EQ(form.pos().y(), -3) << "-40 twips round to -3 pixels";

    // The form still measures in twips here, so the button's numbers are divided by 15 as well:
    // 150, 300, 1500, 450 become 10, 20, 100, 30.
    form.cmdOne.Move(150, 300, 1500, 450);
    EXPECT_EQ(form.cmdOne.widget()->geometry(), QRect(10, 20, 100, 30));
    EXPECT_FLOAT_EQ(form.ScaleWidth(), 6000);

    // The question form works in pixels; its own position stays in twips.
    form.setScaleMode(vbPixels);
    // With the form in pixels the same kind of call reaches the widget undivided.
    form.cmdOne.Move(12, 24, 263, 270);
    EXPECT_EQ(form.cmdOne.widget()->geometry(), QRect(12, 24, 263, 270));
    EXPECT_FLOAT_EQ(form.cmdOne.Left(), 12);
    // The inner width follows the new scale, 6000 / 15 = 400, while the form's own Left below is
    // still the 1500 twips set at the start.
    EXPECT_FLOAT_EQ(form.ScaleWidth(), 400);
    EXPECT_FLOAT_EQ(form.Left(), 1500);
    EXPECT_THROW(form.setScaleMode(7), platform::base::Error);
}

// The code hands the positions of pictures and text views on in twips (to a hot spot, to a
// character look-up), so those two report twips on a form that works in pixels; every other
// control reports in the form's scale. A text view's events come from its viewport.
TEST_F(ScaleTest, PicturesAndTextViewsReportThePointerInTwipsOtherControlsInTheFormsScale)
{
    namespace driver = testsupport::driver;
    ShowForm<frmViews>();
    frmViews& form = *LoadedForm<frmViews>();
    struct Case {
        const char* what;
        int scale;
        std::function<void(frmViews&)> action;
        // The whole log entry: handler name, button, shift state, then x,y. A left press at pixel
        // (10, 20) reads "1 0 150,300" in twips and "1 0 10,20" in pixels.
        std::string expected;
    };
    for (const Case& c : std::vector<Case> {
             { "a press on the picture", vbPixels,
                 [](auto& f) { driver::pressMouse(f.imgQuestion, QPoint(10, 20)); },
                 "imgQuestion_MouseDown 1 0 150,300" },
             { "a shifted right press on the picture", vbPixels,
                 [](auto& f) {
                     // The right button arrives as 2 and the Shift key as 1; the point (3, 4)
                     // becomes 45,60.
                     driver::pressMouse(
                         f.imgQuestion, QPoint(3, 4), Qt::RightButton, Qt::ShiftModifier);
                 },
                 "imgQuestion_MouseDown 2 1 45,60" },
             { "the pointer over the picture", vbPixels,
                 [](auto& f) { driver::moveMouse(f.imgQuestion, QPoint(1, 2)); },
                 "imgQuestion_MouseMove 0 0 15,30" },
             { "a press on a text view", vbPixels,
                 [](auto& f) { driver::pressMouse(f.txtQuestion, QPoint(10, 20)); },
                 "txtQuestion_MouseDown 1 0 150,300" },
             { "the pointer over a text view", vbPixels,
                 [](auto& f) { driver::moveMouse(f.txtQuestion, QPoint(4, 5)); },
                 "txtQuestion_MouseMove 0 0 60,75" },
             { "a press on the label", vbPixels,
                 [](auto& f) { driver::pressMouse(f.lblInfo, QPoint(10, 20)); },
                 "lblInfo_MouseDown 1 0 10,20" },
             { "a press on the picture box", vbPixels,
                 [](auto& f) { driver::pressMouse(f.picECG, QPoint(10, 5)); },
                 "picECG_MouseDown 1 0 10,5" },
             { "the picture on a form in twips", vbTwips,
                 [](auto& f) { driver::pressMouse(f.imgQuestion, QPoint(10, 20)); },
                 "imgQuestion_MouseDown 1 0 150,300" },
             { "the label on a form in twips", vbTwips,
                 [](auto& f) { driver::pressMouse(f.lblInfo, QPoint(10, 20)); },
                 "lblInfo_MouseDown 1 0 150,300" },
         }) {
        // One form serves all the cases, so each sets its scale and empties the log before it
        // acts. The comparison covers the entire log, so an additional event fails the case just
        // as a wrong coordinate does.
        form.setScaleMode(c.scale);
        form.log.clear();
        c.action(form);
        EXPECT_EQ(form.log, std::vector<std::string> { c.expected }) << c.what;
    }
}

} // namespace
} // namespace formstest

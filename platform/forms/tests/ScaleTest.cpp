#include "platform/base/Error.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "platform/forms/tests/TestForms.h"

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
    form.Move(1500, 750, 6000, 4500);
    EXPECT_EQ(form.pos(), QPoint(100, 50));
    EXPECT_EQ(form.size(), QSize(400, 300));
    EXPECT_FLOAT_EQ(form.Left(), 1500);
    EXPECT_FLOAT_EQ(form.Width(), 6000);
    form.setTop(-40);
    EXPECT_EQ(form.pos().y(), -3) << "-40 twips round to -3 pixels";

    form.cmdOne.Move(150, 300, 1500, 450);
    EXPECT_EQ(form.cmdOne.widget()->geometry(), QRect(10, 20, 100, 30));
    EXPECT_FLOAT_EQ(form.ScaleWidth(), 6000);

    // The question form works in pixels; its own position stays in twips.
    form.setScaleMode(vbPixels);
    form.cmdOne.Move(12, 24, 263, 270);
    EXPECT_EQ(form.cmdOne.widget()->geometry(), QRect(12, 24, 263, 270));
    EXPECT_FLOAT_EQ(form.cmdOne.Left(), 12);
    EXPECT_FLOAT_EQ(form.ScaleWidth(), 400);
    EXPECT_FLOAT_EQ(form.Left(), 1500);
    EXPECT_THROW(form.setScaleMode(7), platform::base::Error);
}

} // namespace
} // namespace formstest

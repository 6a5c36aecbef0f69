#include "platform/forms/Forms.h"
#include "platform/forms/tests/frmControls.h"
#include "testsupport/FormDriver.h"
#include "testsupport/FormsTest.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QRect>

#include <gtest/gtest.h>

namespace formstest {
namespace {

// Pixels of a region of the image that pass a test.
template <class Test> int countPixels(const QImage& image, const QRect& region, Test&& test)
{
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x)
            count += test(image.pixelColor(x, y)) ? 1 : 0;
    }
    return count;
}

bool isRed(const QColor& c)
{
    return c.red() >= 200 && c.green() <= 80 && c.blue() <= 80;
}

bool isDark(const QColor& c)
{
    return c.red() + c.green() + c.blue() < 200;
}

class PaintTest : public testsupport::FormsTest { };

// The form is rendered to a PNG file and read back, as a reviewer would look at it.
TEST_F(PaintTest, ALabelsTextIsPaintedAndTheHighlightedButtonsTextIsRed)
{
    ShowForm<frmControls>();
    frmControls& form = *LoadedForm<frmControls>();
    form.lblInfo.setFontName("Arial");
    form.lblInfo.setFontSize(12);
    form.cmdNext.setFontName("Arial");
    form.cmdHelp.setFontName("Arial");
    form.cmdNext.setSelected(true);
    form.cmdNext.setForeColor(255);
    form.cmdHelp.setSelected(false);
    form.cmdHelp.setForeColor(0);

    const QString file = QDir::temp().filePath("form.png");
    ASSERT_TRUE(testsupport::driver::render(form).save(file, "PNG"));
    QImage image(file);
    ASSERT_FALSE(image.isNull());

    const QRect label = form.lblInfo.widget()->geometry();
    EXPECT_GT(countPixels(image, label, isDark), 20) << "the caption's glyphs";
    const QRect blankRow(label.left(), label.bottom() + 4, label.width(), 1);
    EXPECT_EQ(countPixels(image, blankRow, isDark), 0) << "nothing painted below the label";

    const QRect next = form.cmdNext.widget()->geometry();
    const QRect help = form.cmdHelp.widget()->geometry();
    EXPECT_GT(countPixels(image, next, isRed), 10) << "the highlighted caption is red";
    EXPECT_EQ(countPixels(image, help, isRed), 0);
    EXPECT_GT(countPixels(image, help.adjusted(8, 8, -8, -8), isDark), 10) << "a black caption";

    // The Selected look: a dark frame one pixel wide inside the highlighted button's edge only.
    const QRect frameRow(next.left() + 3, next.top() + 3, next.width() - 7, 1);
    EXPECT_EQ(countPixels(image, frameRow, [](const QColor& c) { return c == QColor(64, 64, 64); }),
        frameRow.width());
    const QRect helpRow(help.left() + 3, help.top() + 3, help.width() - 7, 1);
    EXPECT_LT(countPixels(image, helpRow, [](const QColor& c) { return c == QColor(64, 64, 64); }),
        helpRow.width());
}

} // namespace
} // namespace formstest

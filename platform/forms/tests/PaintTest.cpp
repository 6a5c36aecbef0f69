#include "platform/com/OleColor.h"
#include "platform/forms/Forms.h"
#include "platform/forms/OleColor.h"
#include "platform/forms/Painting.h"
#include "platform/forms/tests/frmControls.h"
#include "platform/forms/tests/frmViews.h"
#include "testsupport/FormDriver.h"
#include "testsupport/FormsTest.h"
#include "testsupport/Pixels.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QImage>
#include <QRect>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace formstest {
namespace {

using testsupport::driver::renderedPng;
using namespace testsupport::pixels;

// The box of the characters from one position to another on one line, in form coordinates, as Qt
// places the caret at both ends.
QRect boxOf(RichTextView& view, int from, int to)
{
    auto& edit = *static_cast<QTextEdit*>(view.widget());
    QTextCursor cursor(edit.document());
    cursor.setPosition(from);
    const QRect start = edit.cursorRect(cursor);
    cursor.setPosition(to);
    const QRect end = edit.cursorRect(cursor);
    const QPoint offset = edit.geometry().topLeft() + edit.viewport()->pos();
    return QRect(start.topLeft(), QPoint(end.left() - 1, start.bottom())).translated(offset);
}

// What the window shows on the screen (its backing store), after pending painting ran.
QImage onScreen(Form& form)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    return form.screen()->grabWindow(form.winId()).toImage();
}

// Counts the paint events that reach a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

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

// A button given a BackColor shows a plain face of that colour, however thin, with its caption; a
// button without one keeps the usual look.
TEST_F(PaintTest, AButtonGivenABackColorHasAPlainFaceOfIt)
{
    ShowForm<frmControls>();
    frmControls& form = *LoadedForm<frmControls>();
    const auto green = [](const QColor& c) { return c == QColor(0, 128, 0); };
    const QRect help = form.cmdHelp.widget()->geometry();
    EXPECT_EQ(countPixels(testsupport::driver::render(form), help, green), 0);

    form.cmdHelp.setBackColor(QBColor(2));
    form.cmdNext.setBackColor(QBColor(2));
    form.cmdNext.setCaption("");
    form.cmdNext.setHeight(3);
    const QImage image = renderedPng(form, "button-faces.png");
    ASSERT_FALSE(image.isNull());

    const QRect bar = form.cmdNext.widget()->geometry();
    ASSERT_EQ(bar.height(), 3);
    EXPECT_EQ(countPixels(image, bar, green), bar.width() * bar.height());
    EXPECT_GT(countPixels(image, help, green), help.width() * help.height() / 2);
    EXPECT_GT(countPixels(image, help, isDark), 10) << "the caption";
}

// A disabled button shows its caption in the disabled colour whatever ForeColor the highlight gave
// it, on the usual face and on a plain one.
TEST_F(PaintTest, ADisabledButtonsCaptionIsInTheDisabledColour)
{
    ShowForm<frmControls>();
    frmControls& form = *LoadedForm<frmControls>();
    form.cmdHelp.setCaption("&Help HHHH");
    const struct {
        const char* what;
        long foreColor;
        long backColor; // -1: the usual face
    } cases[] = {
        { "black on the usual face", 0, -1 },
        { "red on the usual face", 255, -1 },
        { "red on a plain face", 255, 0xFFFFFF },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.backColor >= 0)
            form.cmdHelp.setBackColor(c.backColor);
        form.cmdHelp.setForeColor(c.foreColor);
        form.cmdHelp.setEnabled(false);
        const QColor disabled
            = form.cmdHelp.widget()->palette().color(QPalette::Disabled, QPalette::ButtonText);
        ASSERT_FALSE(isDark(disabled) || isRed(disabled));
        const QRect caption = form.cmdHelp.widget()->geometry().adjusted(6, 6, -6, -6);
        const QImage image = testsupport::driver::render(form);
        // The glyphs, smoothed, lie between the disabled colour and the face: none darker.
        const auto glyph
            = [&](const QColor& p) { return qGray(p.rgb()) < qGray(disabled.rgb()) + 24; };
        const auto darker
            = [&](const QColor& p) { return qGray(p.rgb()) < qGray(disabled.rgb()) - 24; };
        EXPECT_GT(countPixels(image, caption, glyph), 10) << "the caption's glyphs";
        EXPECT_EQ(countPixels(image, caption, darker), 0);
        EXPECT_EQ(countPixels(image, caption, isRed), 0);

        form.cmdHelp.setEnabled(true);
        EXPECT_GT(
            countPixels(testsupport::driver::render(form), caption, c.foreColor ? isRed : isDark),
            10)
            << "enabled, the caption has its colour again";
    }
}

// A form paints system colours as the component layer translates them for the controls sited on
// it: the classic scheme, not the desktop's palette.
TEST_F(PaintTest, SystemColoursAreTheComponentLayersOnes)
{
    struct Case {
        long color;
        QColor painted;
    };
    const Case cases[] = {
        { 0x8000000D, QColor(0, 0, 128) }, // highlight
        { 0x8000000F, QColor(192, 192, 192) }, // button face
        { 0x80000012, QColor(0, 0, 0) }, // button text
        { 0x80000005, QColor(255, 255, 255) }, // window
        { 0x80000018, QColor(255, 255, 225) }, // tool-tip background
        { 0x80000040, QColor(0, 0, 0) }, // no such index: window text
        { 0x02FF0000, QColor(0, 0, 255) }, // palette-relative blue
    };
    ShowForm<frmControls>();
    frmControls& form = *LoadedForm<frmControls>();
    const QRect label = form.lblInfo.widget()->geometry();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.color);
        EXPECT_EQ(toQColor(c.color), c.painted);
        form.lblInfo.setCaption("");
        form.lblInfo.setBackColor(c.color);
        const QImage image = testsupport::driver::render(form);
        EXPECT_EQ(image.pixelColor(label.center()), c.painted);
    }
    for (long index = 0; index <= 30; ++index) {
        platform::com::COLORREF rgb = 0;
        ASSERT_EQ(platform::com::OleTranslateColor(0x80000000 | index, &rgb), 0);
        EXPECT_EQ(fromQColor(toQColor(0x80000000 | index)), static_cast<long>(rgb)) << index;
    }
}

// The glossary form clicks into its page with painting suspended: what changes meanwhile shows
// only once painting resumes, on the windows open before and on those shown meanwhile.
TEST_F(PaintTest, WhilePaintingIsSuspendedNoWindowRepaintsUntilItResumes)
{
    ShowForm<frmControls>();
    frmControls& form = *LoadedForm<frmControls>();
    form.lblInfo.setFontName("Arial");
    form.lblInfo.setFontSize(14);
    form.lblInfo.setBackColor(0xFFFFFF);
    form.lblInfo.setCaption("");
    const QRect label = form.lblInfo.widget()->geometry();
    ASSERT_EQ(countPixels(onScreen(form), label, isDark), 0);

    SuspendPainting();
    form.lblInfo.setCaption("Glossary");
    ShowForm<frmViews>();
    PaintCounter viewsPainted(LoadedForm<frmViews>()->lblInfo.widget());
    EXPECT_EQ(countPixels(onScreen(form), label, isDark), 0) << "the new caption is not painted";
    EXPECT_EQ(viewsPainted.count, 0) << "a window shown meanwhile paints nothing";

    ResumePainting();
    EXPECT_GT(countPixels(onScreen(form), label, isDark), 20) << "the caption shows on resume";
    onScreen(*LoadedForm<frmViews>());
    EXPECT_GT(viewsPainted.count, 0);
    ResumePainting(); // nothing suspended: nothing happens
}

// A glossary word of a stem, formatted as the question form does it, shows blue and underlined;
// the rest of the stem stays black.
TEST_F(PaintTest, AGlossaryWordIsBlueAndUnderlinedAndTheRestBlack)
{
    ShowForm<frmViews>();
    RichTextView& view = LoadedForm<frmViews>()->txtQuestion;
    view.LoadHtml("<html><head></head><body><font face=\"Arial\" size=\"3\">Assess the "
                  "{!gloss}edema{/!gloss} daily</font></body></html>");
    view.setSelStart(11);
    view.setSelLength(22);
    view.setSelText("");
    view.setSelStyleFlag(true);
    view.setSelUnderline(true);
    view.setSelBold(false);
    view.setSelColor(0xFF0000);
    view.setSelText("edema");
    ASSERT_EQ(view.Text(), "Assess the edema daily");

    const QImage image = renderedPng(*LoadedForm<frmViews>(), "glossary.png");
    const QRect word = boxOf(view, 11, 16);
    EXPECT_GT(countPixels(image, word, isBlue), 20) << "the word's glyphs";
    EXPECT_EQ(countPixels(image, word, isDark), 0);
    EXPECT_GE(widestRow(image, word.adjusted(0, 0, 0, 2), isBlue), word.width() * 9 / 10)
        << "an underline the width of the word";
    for (const QRect& plain : { boxOf(view, 0, 10), boxOf(view, 17, 22) }) {
        EXPECT_GT(countPixels(image, plain, isDark), 20);
        EXPECT_EQ(countPixels(image, plain, isBlue), 0);
    }
}

// The results report lines up columns in "Courier New" and emphasises a heading by selecting it.
TEST_F(PaintTest, AReportInCourierNewKeepsItsColumnsAndShowsTheSelectedHeadingBold)
{
    ShowForm<frmViews>();
    RichTextView& view = LoadedForm<frmViews>()->txtResults;
    view.setFontName("Courier New");
    view.setFontSize(10);
    EXPECT_TRUE(QFontInfo(view.widget()->font()).fixedPitch());
    const QString line = "Nursing Topics         Questions Correct   %";
    view.setText(line + "\r\n" + line + "\r\n   Basic Care                   12     9  75");
    view.setSelStart(0);
    view.setSelLength(line.size() + 1);
    view.setSelBold(true);
    view.setSelStart(0);

    const int second = line.size() + 1;
    const int third = 2 * second;
    EXPECT_EQ(boxOf(view, 23, 24).left(), boxOf(view, second + 23, second + 24).left());
    EXPECT_EQ(boxOf(view, 23, 24).left(), boxOf(view, third + 23, third + 24).left())
        << "the same column on every line";

    const QImage image = renderedPng(*LoadedForm<frmViews>(), "results.png");
    const int bold = countPixels(image, boxOf(view, 0, line.size()), isDark);
    const int plain = countPixels(image, boxOf(view, second, second + line.size()), isDark);
    EXPECT_GT(plain, 50);
    EXPECT_GT(bold, plain * 5 / 4) << "the heading's strokes are heavier";
}

} // namespace
} // namespace formstest

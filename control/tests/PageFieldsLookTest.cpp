/*
 * Loads small pages with a check box and a radio button into the control and judges by pixels
 * whether the empty fields can be seen. On screen it grabs the control's window and counts pixels
 * in each field's rectangle that contrast with the page's background. In print it sends the page
 * to a PDF, finds the word beside the box and counts dark pixels to its left. Both ways first
 * wait, through shownField, until the field is on the page.
 */
#include "control/tests/ModuleFixture.h"
#include "platform/base/FileUrl.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/com/LateBound.h"
#include "platform/com/Variant.h"
#include "testsupport/ControlContainer.h"
#include "testsupport/PdfTools.h"
#include "testsupport/Pixels.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QColor>
#include <QImage>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <cstdlib>

namespace marvik3test {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;
using testsupport::pixels::contrastRatio;
using testsupport::pixels::countPixels;

// The check boxes and radio buttons of a page, in the control made by ProgID: unticked, each shows
// its edge whatever the page's background, on screen and in print.
class PageFieldsLookTest : public ModuleFixture {
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        ASSERT_EQ(module().registerServer(), S_OK);
        // Set after the base step, because pdf() lies in the folder which that step makes. The
        // print test later reads its output from this path.
        setenv(platform::base::PrintToPdfVariable, pdf().c_str(), 1);
    }
    void TearDown() override
    {
        // Environment variables belong to the whole process, so a later test would inherit a path
        // into a removed folder if this stayed set.
        unsetenv(platform::base::PrintToPdfVariable);
        ModuleFixture::TearDown();
    }

    std::string pdf() const { return (dir() / "printed.pdf").string(); }

    // The page's visible field of that class, once the control shows it.
    template <class Field> static Field* shownField(ControlContainer& container)
    {
        Field* shown = nullptr;
        // Searches again after each round of events, as the field appears only once the page is
        // laid out. If several are visible the last one found wins; if none ever is, the result
        // stays null and the callers assert on it.
        ControlContainer::pumpUntil([&] {
            for (Field* field : container.controlWindow()->findChildren<Field*>()) {
                if (field->isVisibleTo(container.controlWindow()))
                    shown = field;
            }
            return shown != nullptr;
        });
        return shown;
    }
};

TEST_F(PageFieldsLookTest, AnUntickedBoxShowsItsEdgeOnEveryBackground)
{
    const struct {
        const char* what;
        const char* background;
    } pages[] = {
        { "white", "#FFFFFF" },
        { "the question form's panel", "#FFF7BD" },
        { "the study aids' page", "#FFFFFA" },
        { "a dark page", "#000080" },
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.what);
        // The same file name is written anew for each background; the container of the round
        // before has been destroyed by then.
        const auto file = writeFile("fields.htm",
            std::string("<html><body bgcolor=\"") + page.background
                + "\"><form><input type=checkbox name=c> Box<br>"
                  "<input type=radio name=r value=1> Button</form></body></html>");
        ControlContainer container;
        ControlContainer::Setup setup;
        setup.progId = u"Tessaly.QuillonPro";
        ASSERT_EQ(container.create(setup), S_OK) << container.failure();
        ASSERT_EQ(container.put(u"PageURL",
                      Variant::textCp1252(platform::base::fileUrlFromPath(file.string()))),
            S_OK);
        const QColor background(QString::fromLatin1(page.background));
        // The casts give both fields one type so that they fit in one list. Both waits run while
        // the list is built, before the first field is examined.
        for (QAbstractButton* field :
            { static_cast<QAbstractButton*>(shownField<QCheckBox>(container)),
                static_cast<QAbstractButton*>(shownField<QRadioButton>(container)) }) {
            ASSERT_NE(field, nullptr);
            ASSERT_FALSE(field->isChecked());
            QWidget* window = container.controlWindow();
            // grab paints the window with its children into an image, so nothing that overlaps it
            // on the desktop can get into the count.
            const QImage shot = window->grab().toImage();
            // The field may sit inside nested widgets, so its own origin is mapped to the window's
            // coordinates, which are those of the image.
            const QRect box(field->mapTo(window, QPoint(0, 0)), field->size());
            const int side = std::min(box.width(), box.height());
            // The edge stands out from the page all round the field.
            const int edge = countPixels(
                shot, box, [&](const QColor& c) { return contrastRatio(c, background) >= 3; });
            // The shorter side stands for the size of the indicator, as the widget may be wider
            // than it. With a side of 13 at least 26 pixels must stand out, while a closed frame
            // one pixel thick would have 4 * 13 - 4 = 48, so faint corners do not fail the test.
            EXPECT_GE(edge, 2 * side)
                << field->metaObject()->className() << " at " << box.x() << "," << box.y();
        }
        container.destroy();
    }

    // Printed on paper: the box framed beside its word.
    const auto file = writeFile(
        "printed.htm", "<html><body><form><input type=checkbox name=c> Box</form></body></html>");
    ControlContainer container;
    ControlContainer::Setup setup;
    setup.progId = u"Tessaly.QuillonPro";
    ASSERT_EQ(container.create(setup), S_OK) << container.failure();
    ASSERT_EQ(container.put(
                  u"PageURL", Variant::textCp1252(platform::base::fileUrlFromPath(file.string()))),
        S_OK);
    // Waits for the box before printing, since setting PageURL does not mean that the page is
    // there yet.
    ASSERT_NE(shownField<QCheckBox>(container), nullptr);
    Variant printedPages;
    ASSERT_EQ(invokeMethodByName(container.dispatch(), u"DoPrint",
                  { Variant::i4(0), Variant::i4(0), Variant::i4(0) }, &printedPages),
        S_OK);
    // One page in all, so page 1, which is read below, is the whole print.
    ASSERT_EQ(printedPages.lVal, 1);
    const QString path = QString::fromStdString(pdf());
    const std::vector<testsupport::pdf::Word> words = testsupport::pdf::words(path, 1);
    ASSERT_FALSE(words.empty());
    // This word's rectangle is the anchor for finding the box, so the test first makes sure that
    // it is the expected one.
    const testsupport::pdf::Word& word = words.front();
    ASSERT_EQ(word.text, "Box");
    constexpr int kDpi = 144;
    const QImage printed = testsupport::pdf::renderPage(path, 1, kDpi);
    ASSERT_FALSE(printed.isNull());
    // PDF positions are in points of 1/72 inch, so at 144 dpi each point is two pixels: 10 points
    // become 20.
    const auto px = [](double points) { return static_cast<int>(points * kDpi / 72); };
    const int height = px(word.yMax - word.yMin);
    // Left of the word, as high as its line: the box's frame, dark on the paper.
    const QRect beside(
        px(word.xMin) - 2 * height, px(word.yMin) - height / 2, 2 * height - 1, 2 * height);
    // For a word 24 pixels high that starts at x = 80 the area begins at x = 32 and is 47 wide, so
    // its last column is 78 and the word's own ink stays out. It reaches 12 pixels above and below
    // the line. At least 48 dark pixels are wanted there, where a closed frame of 24 pixels a side
    // would have 92.
    EXPECT_GE(countPixels(printed, beside, testsupport::pixels::isDark), 2 * height);
}

} // namespace
} // namespace marvik3test

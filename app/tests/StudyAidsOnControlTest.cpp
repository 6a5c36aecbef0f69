/*
 * Drives the study aids form with a live control: it shows one list, switches to the complete one,
 * then prints it. The form loads its page on being shown, so the test state is filled first. Each
 * page change is followed by waitLoaded before text or colour is read, since an earlier read could
 * still see the previous page. The text kept from the complete list later serves as the measure
 * for the printed PDF.
 */
#include "app/core/TestState.h"
#include "app/review/frmStudyAids.h"
#include "app/tests/ControlFixture.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Forms.h"
#include "testsupport/PdfTools.h"

#include <QImage>

using namespace velmora;

namespace {

class StudyAidsOnControlTest : public ProgramOnControlTest { };

// The page's colour at the middle of the viewer's top edge, inside its frame: no bar above it.
QRgb topColour(HtmlControl& control)
{
    const QImage shot = control.ControlWindow()->grab().toImage();
    // The mask drops the alpha byte, so an opaque 0xfffffffa compares equal to 0xfffffa.
    return shot.pixel(shot.width() / 2, 6) & 0xffffff;
}

QString pageText(HtmlControl& control)
{
    return control.GetText(QString(), 0, control.GetTextSize(QString()));
}

TEST_F(StudyAidsOnControlTest, TheListShowsAnewAndPrintsWithoutHeaderOrFooter)
{
    testState().gbShowAllStudyAids = false;
    testState().gsWeakCategories = { QString() };
    platform::forms::ShowForm<frmStudyAids>();
    frmStudyAids& form = *platform::forms::LoadedForm<frmStudyAids>();
    HtmlControl& control = form.QuillonPro1;
    ASSERT_TRUE(control.Live()) << control.PanelText().toStdString();
    ASSERT_TRUE(waitLoaded(control));
    const QString custom = pageText(control);
    EXPECT_EQ(topColour(control), 0xfffffau) << "the saved 0xFAFFFF, blue-green-red";

    // The complete list goes into the same file, and the viewer reads it afresh.
    form.cmdShowAllStudyAids.Click();
    ASSERT_TRUE(waitLoaded(control));
    const QString complete = pageText(control);
    EXPECT_NE(complete, custom);
    EXPECT_GT(complete.size(), custom.size());
    EXPECT_EQ(topColour(control), 0xfffffau);

    // The answer is set before the click because the message box comes up during it.
    presenter.answer(platform::forms::vbOK);
    form.cmdPrint.Click();
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(
        presenter.boxes()[0].text.toStdString(), "The document has been sent to the printer.");
    const int pages = testsupport::pdf::pageCount(pdfPath());
    ASSERT_GE(pages, 1);
    const QString first = testsupport::pdf::text(pdfPath(), 1);
    const QString last = testsupport::pdf::text(pdfPath(), pages);
    // With a single page, first and last are the same text and it is checked twice.
    for (const QString& printed : { first, last }) {
        EXPECT_FALSE(printed.contains(QStringLiteral("studyaids"), Qt::CaseInsensitive))
            << "no footer with the page's address: " << printed.toStdString();
        EXPECT_FALSE(printed.contains(QStringLiteral("file:"))) << printed.toStdString();
    }
    // Only the first two words are compared, with runs of white space reduced to one space.
    const QString firstWords = complete.simplified().left(20);
    EXPECT_TRUE(first.startsWith(firstWords.section(u' ', 0, 1)))
        << "the list's text opens the first page: " << first.left(80).toStdString();
    // The count the control reports is the PDF's.
    EXPECT_EQ(control.DoPrint(0, 0, 0), testsupport::pdf::pageCount(pdfPath()));
}

} // namespace

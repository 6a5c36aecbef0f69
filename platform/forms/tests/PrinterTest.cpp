/*
 * Prints jobs through the global Printer into PDF files in a temporary folder, then reads the
 * files back to check sheets, words and positions. The fixture shows a form with a 100-line
 * report, and printTo names the target file in an environment variable that a job picks up as it
 * starts. A job begins with the first Print or drawn page and ends with EndDoc, so a file is read
 * only after EndDoc. The tests without a printer leave the variable alone and answer the printer
 * question with no. Printer, variable and question are shared by the whole process.
 */
#include "platform/forms/Printer.h"
#include "platform/base/Error.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/forms/Forms.h"
#include "platform/forms/tests/frmViews.h"
#include "testsupport/FormsTest.h"
#include "testsupport/PdfTools.h"

#include <QDir>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>

namespace formstest {
namespace {

namespace pdf = testsupport::pdf;
using platform::base::PrintToPdfVariable;

// The report lines "line 001" to "line 100": two pages at 10 points between 1-inch margins.
QString reportText(int lines)
{
    QStringList text;
    for (int i = 1; i <= lines; ++i)
        text << QString("line %1 Basic Care 12 9 75").arg(i, 3, 10, QChar('0'));
    // Breaks stand between lines only: 100 lines hold 99 breaks, and no blank last line can add to
    // the page count.
    return text.join("\r\n");
}

// "row001" to the last row, joined by blanks.
QString reportRows(int rows)
{
    // Blanks join the rows because the text read back from a PDF has blanks between its words,
    // whatever line they stood on.
    QStringList text;
    for (int i = 1; i <= rows; ++i)
        text << QString("row%1").arg(i, 3, 10, QChar('0'));
    return text.join(' ');
}

// The first word of a page that starts with this text.
const pdf::Word* findWord(const std::vector<pdf::Word>& words, const QString& text)
{
    // The whole word must equal the text, case included. The result points into the caller's
    // vector, so keep that vector alive and unchanged while using it; null means no such word.
    for (const pdf::Word& word : words) {
        if (word.text == text)
            return &word;
    }
    return nullptr;
}

// Each test runs in a process of its own before any worker thread starts: it may set the switch.
class PrinterTest : public testsupport::FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // A fatal failure here keeps the test body from running, so no test prints into a folder
        // that was not created.
        ASSERT_TRUE(folder.isValid());
        ShowForm<frmViews>();
        report().setFontName("Courier New");
        report().setFontSize(10);
        report().setText(reportText(100));
    }
    void TearDown() override
    {
        // Both settings outlive the fixture object, so they are undone here rather than left to
        // its destructor.
        unsetenv(PrintToPdfVariable);
        platform::base::setPrinterQuestion(nullptr);
        FormsTest::TearDown();
    }

    // The form is looked up at each call, so it must be loaded by then; no reference is kept that
    // could outlive it.
    RichTextView& report() { return LoadedForm<frmViews>()->txtResults; }
    QString path(const QString& name) const { return folder.filePath(name); }
    // The final 1 replaces an earlier value, which lets one test send several jobs to different
    // files.
    void printTo(const QString& file) { setenv(PrintToPdfVariable, file.toLocal8Bit().data(), 1); }

    // The results form's printing: heading lines in bold 10 points, then the report's pages.
    void printResults()
    {
        const QString heading = "Test Results\r\n\r\n\tYou scored 2 out of 3 (67%)";
        report().setSelStart(0);
        report().setSelLength(report().Text().size());
        const QString saved = report().SelTag();
        Printer.setFontName("Times New Roman");
        Printer.setFontBold(true);
        Printer.setFontSize(10);
        // Print ends the line itself, so a text with its own trailing CR LF takes two lines. These
        // two calls use four lines and the heading three more, seven in all, with the title on the
        // fifth.
        for (int i = 0; i < 2; ++i)
            Printer.Print(QString(13, ' ') + "\r\n");
        Printer.Print(QString(13, ' ') + heading);
        Printer.setFontBold(false);
        Printer.setFontSize(8);
        const int pages = report().PageCount();
        // The first report page goes on the sheet that the heading has already started. NewPage
        // also follows the last page, yet two report pages must give two sheets: a sheet that
        // nothing is printed on is not written.
        for (int page = 1; page <= pages; ++page) {
            report().setPrintSurface(Printer.Surface());
            report().PrintPage(page);
            Printer.NewPage();
        }
        Printer.EndDoc();
        // The tag goes back over the same range it was read from, the whole report, and the
        // report's text must be the same after the job as before.
        report().setSelStart(0);
        report().setSelLength(report().Text().size());
        report().setSelTag(saved);
    }

    // Removed with its files when the fixture is destroyed. It starts empty, so tests can prove
    // that nothing was written by finding it still empty.
    QTemporaryDir folder;
};

// Runs the same job with the printer question answered yes and then no: while the variable names a
// file, the answer must make no difference.
TEST_F(PrinterTest, TheResultsPrintOnTwoSheetsWithTheHeadingAboveTheFirstReportPage)
{
    // At 20 twips a point, 2160 twips are 108 points, while seven lines in 10 points need roughly
    // 80. With 1440 twips, or 72 points, the last heading line would run into the report.
    report().setPageMargins({ 1440, 2160, 1440, 1440 }); // clear of the seven heading lines
    for (bool systemHasPrinter : { true, false }) {
        SCOPED_TRACE(systemHasPrinter ? "system printer" : "no system printer");
        // Each round has its own file, so the second cannot pass on the output of the first.
        const QString file = path(systemHasPrinter ? "with.pdf" : "without.pdf");
        printTo(file);
        platform::base::setPrinterQuestion([=] { return systemHasPrinter; });
        EXPECT_EQ(report().PageCount(), 2);
        printResults();

        ASSERT_EQ(pdf::pageCount(file), 2) << "no empty sheet after the last NewPage";
        const QString first = pdf::text(file, 1);
        const QString second = pdf::text(file, 2);
        // The 13 leading blanks, the line breaks and the tab do not show in the text read back;
        // single blanks separate the words.
        EXPECT_TRUE(first.startsWith("Test Results You scored 2 out of 3 (67%) line 001"))
            << first.left(80).toStdString();
        EXPECT_FALSE(second.contains("Test Results"));
        // Every report line on exactly one sheet, in order, the first sheet's first.
        QStringList order;
        static const QRegularExpression line("line (\\d{3})");
        // Collecting the numbers of both sheets into one list shows a line that is lost, doubled
        // or out of order at the sheet break as a difference from 001 to 100.
        for (const QString& text : { first, second }) {
            for (auto it = line.globalMatch(text); it.hasNext();)
                order << it.next().captured(1);
        }
        QStringList expected;
        for (int i = 1; i <= 100; ++i)
            expected << QString("%1").arg(i, 3, 10, QChar('0'));
        EXPECT_EQ(order.join(' ').toStdString(), expected.join(' ').toStdString());
        EXPECT_TRUE(second.startsWith("line ")) << second.left(40).toStdString();
        // The view reads a line break back as LF although it was set as CR LF, so the expected
        // text is converted first.
        EXPECT_EQ(report().Text(), reportText(100).replace("\r\n", "\n"));
    }
}

// The heading's parts land where the printer font and the view's page margins put them.
TEST_F(PrinterTest, TheHeadingTabAndThePageMarginsPlaceTheText)
{
    printTo(path("results.pdf"));
    printResults();
    const std::vector<pdf::Word> words = pdf::words(path("results.pdf"), 1);
    const pdf::Word* title = findWord(words, "Test");
    const pdf::Word* score = findWord(words, "You");
    // No heading word is "line", so this finds the report's first line.
    const pdf::Word* line = findWord(words, "line");
    ASSERT_TRUE(title && score && line);

    QFont bold("Times New Roman");
    bold.setPointSizeF(10);
    bold.setBold(true);
    QPrinter printer(QPrinter::HighResolution);
    // Font metrics on a printer come in its dots. At 1200 dots an inch, for example, one dot is 72
    // / 1200 = 0.06 points, the unit of the PDF's word boxes.
    const double toPoints = 72.0 / printer.logicalDpiX();
    const QFontMetricsF metrics(bold, &printer);
    const double blanks = metrics.horizontalAdvance(QString(13, ' ')) * toPoints;
    const double tab = 8 * metrics.averageCharWidth() * toPoints;
    // The title follows 13 blanks, so taking off their width gives the left edge of the printable
    // area. Measuring from there keeps the checks independent of the printer's unprintable border.
    const double left = title->xMin - blanks;
    EXPECT_NEAR(score->xMin - left, (std::floor(blanks / tab) + 1) * tab, 0.5)
        << "the tab after the blanks goes to the next multiple of eight average widths";
    EXPECT_NEAR(line->xMin - left, 72, 0.5) << "1440 twips inside the printable area";
    EXPECT_GT(line->yMin, title->yMax) << "the report below the heading";

    // Other margins move the page's text by as much, in points (20 twips each).
    struct Case {
        RichTextView::Margins margins;
        double dx, dy;
    };
    // Shifts are against the 1440 twips of the first job: (2880 - 1440) / 20 = 72 to the right,
    // (720 - 1440) / 20 = -36 to the left, and (2160 - 1440) / 20 = 36 down.
    const Case cases[] = {
        { { 2880, 1440, 1440, 1440 }, 72, 0 },
        { { 720, 2160, 0, 1440 }, -36, 36 },
    };
    for (const Case& c : cases) {
        // The left margin names the file, so a new case needs a left margin of its own.
        const QString file = path(QString("margins%1.pdf").arg(c.margins.left));
        printTo(file);
        report().setPageMargins(c.margins);
        report().setPrintSurface(Printer.Surface());
        report().PrintPage(1);
        Printer.EndDoc();
        const std::vector<pdf::Word> page = pdf::words(file, 1);
        const pdf::Word* moved = findWord(page, "line");
        ASSERT_TRUE(moved);
        EXPECT_NEAR(moved->xMin - line->xMin, c.dx, 0.5) << c.margins.left;
        EXPECT_NEAR(moved->yMin - line->yMin, c.dy, 0.5) << c.margins.top;
    }
}

TEST_F(PrinterTest, WithoutAPrinterEveryFirstUseRaises482AndNothingIsWritten)
{
    platform::base::setPrinterQuestion([] { return false; });
    // Setting and reading the font needs no printer; only the uses below raise.
    Printer.setFontName("Times New Roman");
    Printer.setFontBold(true);
    Printer.setFontSize(10);
    EXPECT_EQ(Printer.FontName(), "Times New Roman");

    // Each use must raise by itself, also after earlier ones have failed. Even EndDoc raises here
    // with no job begun, whereas with a PDF file named it passes quietly when there is nothing to
    // print.
    const std::map<std::string, std::function<void()>> uses = {
        { "Print", [] { Printer.Print("Test Results"); } },
        { "NewPage", [] { Printer.NewPage(); } },
        { "EndDoc", [] { Printer.EndDoc(); } },
        { "page count", [this] { report().PageCount(); } },
        { "surface", [] { Printer.Surface().painter(); } },
    };
    for (const auto& [name, use] : uses) {
        try {
            use();
            ADD_FAILURE() << name << " raised nothing";
        } catch (const platform::base::Error& error) {
            EXPECT_EQ(error.number(), 482) << name;
            EXPECT_EQ(error.description(), "No printer is available.") << name;
        }
    }
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// Calls that cannot print what they ask for are errors; none of them starts a page.
TEST_F(PrinterTest, APageThatIsNotThereOrMarginsThatLeaveNoRoomAreErrors)
{
    // With a usable file named, a missing printer cannot be the cause, so the numbers below come
    // from the calls themselves.
    printTo(path("nothing.pdf"));
    struct Case {
        const char* what;
        std::function<void(RichTextView&)> call;
        long number;
    };
    // The cases share one view and run in this order. "no surface set" must stay first, because
    // the next cases give the view a surface.
    const Case cases[] = {
        { "no surface set", [](RichTextView& v) { v.PrintPage(1); }, 5 },
        { "page 0",
            [](RichTextView& v) {
                v.setPrintSurface(Printer.Surface());
                v.PrintPage(0);
            },
            5 },
        { "page 2 of 1",
            [](RichTextView& v) {
                v.setPrintSurface(Printer.Surface());
                v.PrintPage(2);
            },
            5 },
        { "a margin below 0",
            [](RichTextView& v) {
                v.setPageMargins({ -1, 0, 0, 0 });
            },
            380 },
        { "margins wider than the page",
            [](RichTextView& v) {
                // Both sides together take 20000 twips, or 1000 points, while an A4 or Letter
                // sheet is about 600 points wide. The error may come from either call.
                v.setPageMargins({ 10000, 1440, 10000, 1440 });
                v.PageCount();
            },
            380 },
    };
    for (const Case& c : cases) {
        frmViews& form = *LoadedForm<frmViews>();
        try {
            c.call(form.txtQuestion);
            ADD_FAILURE() << c.what << " raised nothing";
        } catch (const platform::base::Error& error) {
            EXPECT_EQ(error.number(), c.number) << c.what;
        }
    }
    // Ends any job that a case might have begun, so that its file would show up in the folder
    // check.
    Printer.EndDoc();
    EXPECT_TRUE(QDir(folder.path()).isEmpty()) << "no page was started";
}

// A file that cannot be written fails the first Print; the next job with a good file prints.
TEST_F(PrinterTest, APdfFileThatCannotBeWrittenRaises482)
{
    // One path lies in a folder that does not exist, the other is a folder itself.
    for (const QString& bad : { path("missing/results.pdf"), folder.path() }) {
        SCOPED_TRACE(bad.toStdString());
        printTo(bad);
        try {
            Printer.Print("Test Results");
            ADD_FAILURE() << "printed";
        } catch (const platform::base::Error& error) {
            EXPECT_EQ(error.number(), 482);
        }
    }
    // Nothing resets Printer in between, so a failed start must leave no half-open job behind.
    printTo(path("good.pdf"));
    Printer.Print("Test Results");
    Printer.EndDoc();
    EXPECT_EQ(pdf::text(path("good.pdf"), 1), "Test Results");
}

TEST_F(PrinterTest, LinesThatDoNotFitGoOnTheNextSheet)
{
    printTo(path("long.pdf"));
    for (int i = 1; i <= 150; ++i)
        Printer.Print(QString("row%1").arg(i, 3, 10, QChar('0')));
    Printer.EndDoc();
    const int pages = pdf::pageCount(path("long.pdf"));
    // No font is set here, so the number of sheets is left open; the test needs only one break
    // between sheets.
    ASSERT_GE(pages, 2);
    QStringList printed;
    for (int page = 1; page <= pages; ++page)
        printed << pdf::text(path("long.pdf"), page);
    EXPECT_EQ(printed.join(' ').toStdString(), reportRows(150).toStdString());
}

TEST_F(PrinterTest, TwoJobsWithTheSwitchChangedBetweenThemWriteTwoFiles)
{
    printTo(path("first.pdf"));
    Printer.Print("first job");
    Printer.EndDoc();
    // The new name counts because EndDoc has closed the first job; the next Print starts another
    // and reads the variable again.
    printTo(path("second.pdf"));
    Printer.Print("second job\r\nits second line");
    Printer.NewPage();
    Printer.Print("its second page");
    Printer.EndDoc();

    EXPECT_EQ(pdf::pageCount(path("first.pdf")), 1);
    EXPECT_EQ(pdf::text(path("first.pdf"), 1), "first job");
    EXPECT_EQ(pdf::pageCount(path("second.pdf")), 2);
    EXPECT_EQ(pdf::text(path("second.pdf"), 1), "second job its second line");
    EXPECT_EQ(pdf::text(path("second.pdf"), 2), "its second page");
}

} // namespace
} // namespace formstest

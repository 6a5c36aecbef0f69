#include "platform/win/PrintDevice.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/win/Dc.h"
#include "testsupport/PdfTools.h"
#include "testsupport/TempDir.h"

#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace platform::win {
namespace {

namespace pdf = testsupport::pdf;

// Each test runs in a process of its own and sets the switch before any worker thread starts.
class PrintDeviceTest : public testsupport::TempDirTest {
protected:
    void TearDown() override
    {
        unsetenv(base::PrintToPdfVariable);
        base::setPrinterQuestion(nullptr);
        TempDirTest::TearDown();
    }
    static void setVariable(const std::string& value)
    {
        setenv(base::PrintToPdfVariable, value.c_str(), 1);
    }
    static void answerPrinterQuestion(bool exists)
    {
        base::setPrinterQuestion([exists] { return exists; });
    }
    std::string path(const char* name) const { return (dir() / name).string(); }
    static QString qpath(const std::string& path) { return QString::fromStdString(path); }
    bool nothingWritten() const { return std::filesystem::is_empty(dir()); }
    std::string readFile(const char* name) const
    {
        std::ifstream in(dir() / name, std::ios::binary);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    // A job of one page per text, each drawn a quarter of an inch high; false at the first
    // call that fails.
    static bool printJob(PrintDevice& device, const std::vector<std::string>& pages)
    {
        if (device.startDoc("Printed pages") <= 0)
            return false;
        for (const std::string& text : pages) {
            if (device.startPage() <= 0)
                return false;
            Dc& dc = device.dc();
            LogFont description;
            description.lfHeight = -dc.deviceCaps(DeviceCap::LogPixelsY) / 4;
            description.lfFaceName = "Arial";
            dc.selectFont(Font::create(description));
            dc.textOut(0, 0, text);
            if (device.endPage() <= 0)
                return false;
        }
        return device.endDoc() > 0;
    }
};

// The switch's file takes every job, whether or not the system has a printer.
TEST_F(PrintDeviceTest, AThreePageDocumentGivesAPdfOfThreePages)
{
    for (const bool systemHasPrinter : { true, false }) {
        SCOPED_TRACE(systemHasPrinter ? "with a printer" : "without a printer");
        const std::string file = path(systemHasPrinter ? "with.pdf" : "without.pdf");
        setVariable(file);
        answerPrinterQuestion(systemHasPrinter);
        EXPECT_TRUE(PrintDevice::defaultPrinterExists());

        PrintDevice device;
        ASSERT_TRUE(printJob(device, { "First", "Second", "Third" }));
        EXPECT_EQ(pdf::pageCount(qpath(file)), 3);
        EXPECT_EQ(pdf::text(qpath(file), 1), "First");
        EXPECT_EQ(pdf::text(qpath(file), 3), "Third");
    }
}

// The context measures for the printer before the job, and draws on each page in the
// printer's own pixels: a word drawn two inches right and one inch down lands there.
TEST_F(PrintDeviceTest, ThePageContextPrintsInThePrintersPixels)
{
    const std::string file = path("inches.pdf");
    setVariable(file);
    PrintDevice device;
    Dc& measuring = device.dc();
    EXPECT_TRUE(measuring.isPrinting());
    EXPECT_FALSE(measuring.textOut(0, 0, "nothing")) << "it only measures";
    const DeviceCap caps[]
        = { DeviceCap::HorzRes, DeviceCap::VertRes, DeviceCap::LogPixelsX, DeviceCap::LogPixelsY };

    ASSERT_GT(device.startDoc("Inches"), 0);
    ASSERT_GT(device.startPage(), 0);
    Dc& page = device.dc();
    EXPECT_TRUE(page.isPrinting());
    for (const DeviceCap cap : caps)
        EXPECT_EQ(page.deviceCaps(cap), measuring.deviceCaps(cap)) << static_cast<int>(cap);
    const int dpiX = page.deviceCaps(DeviceCap::LogPixelsX);
    const int dpiY = page.deviceCaps(DeviceCap::LogPixelsY);
    LogFont description;
    description.lfHeight = -dpiY / 4;
    description.lfFaceName = "Arial";
    page.selectFont(Font::create(description));
    page.textOut(0, 0, "Mark");
    page.textOut(2 * dpiX, dpiY, "Mark");
    ASSERT_GT(device.endPage(), 0);
    ASSERT_GT(device.endDoc(), 0);

    const std::vector<pdf::Word> words = pdf::words(qpath(file), 1);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_NEAR(words[1].xMin - words[0].xMin, 144, 1);
    EXPECT_NEAR(words[1].yMin - words[0].yMin, 72, 1);
}

TEST_F(PrintDeviceTest, WithoutAPrinterOrTheSwitchNoJobStarts)
{
    answerPrinterQuestion(false);
    EXPECT_FALSE(PrintDevice::defaultPrinterExists());
    PrintDevice device;
    EXPECT_EQ(device.startDoc("Lost", ""), -1);
    EXPECT_EQ(device.startDoc("Lost", path("to-file.pdf")), -1) << "printing to a file too";
    EXPECT_FALSE(device.jobRunning());
    EXPECT_EQ(device.startPage(), -1);
    EXPECT_TRUE(nothingWritten());
}

// A file that cannot be written fails the start of the job, never silently.
TEST_F(PrintDeviceTest, ASwitchFileThatCannotBeWrittenFailsStartDoc)
{
    for (const std::string& target : { path("missing/out.pdf"), dir().string() }) {
        SCOPED_TRACE(target);
        setVariable(target);
        PrintDevice device;
        EXPECT_EQ(device.startDoc("Lost"), -1);
        EXPECT_FALSE(device.jobRunning());
        EXPECT_TRUE(nothingWritten());
    }
}

// The switch is read when each job starts, and each job replaces the file.
TEST_F(PrintDeviceTest, EachJobReadsTheSwitchAnewAndReplacesItsFile)
{
    PrintDevice device;
    setVariable(path("a.pdf"));
    ASSERT_TRUE(printJob(device, { "one", "two" }));
    setVariable(path("b.pdf"));
    ASSERT_TRUE(printJob(device, { "three" }));
    setVariable(path("a.pdf"));
    ASSERT_TRUE(printJob(device, { "four" }));

    EXPECT_EQ(pdf::pageCount(qpath(path("a.pdf"))), 1);
    EXPECT_EQ(pdf::text(qpath(path("a.pdf")), 1), "four");
    EXPECT_EQ(pdf::pageCount(qpath(path("b.pdf"))), 1);
    EXPECT_EQ(pdf::text(qpath(path("b.pdf")), 1), "three");
}

// Printing to a file writes that file as PDF; the switch wins over it.
TEST_F(PrintDeviceTest, PrintingToAFileWritesItUnlessTheSwitchNamesAnother)
{
    answerPrinterQuestion(true);
    PrintDevice device;
    ASSERT_GT(device.startDoc("To a file", path("chosen.pdf")), 0);
    ASSERT_GT(device.startPage(), 0);
    ASSERT_GT(device.endDoc(), 0) << "ends the page still open";
    EXPECT_EQ(pdf::pageCount(qpath(path("chosen.pdf"))), 1);

    setVariable(path("switch.pdf"));
    ASSERT_GT(device.startDoc("To a file", path("ignored.pdf")), 0);
    ASSERT_GT(device.startPage(), 0);
    ASSERT_GT(device.endDoc(), 0);
    EXPECT_TRUE(QFileInfo::exists(qpath(path("switch.pdf"))));
    EXPECT_FALSE(QFileInfo::exists(qpath(path("ignored.pdf"))));
}

TEST_F(PrintDeviceTest, CallsOutOfTurnFailAndAnAbortedJobLeavesNothing)
{
    const std::string file = path("aborted.pdf");
    setVariable(file);
    PrintDevice device;
    EXPECT_EQ(device.startPage(), -1) << "no job";
    EXPECT_EQ(device.endPage(), -1);
    EXPECT_EQ(device.endDoc(), -1);
    EXPECT_EQ(device.abortDoc(), -1);

    const int first = device.startDoc("Aborted");
    ASSERT_GT(first, 0);
    EXPECT_EQ(device.startDoc("Again"), -1) << "a job runs";
    EXPECT_EQ(device.endPage(), -1) << "no page started";
    ASSERT_GT(device.startPage(), 0);
    EXPECT_EQ(device.startPage(), -1) << "a page is open";
    EXPECT_GT(device.abortDoc(), 0);
    EXPECT_FALSE(device.jobRunning());
    EXPECT_FALSE(QFileInfo::exists(qpath(file)));

    // A device that goes with its job running aborts it.
    {
        PrintDevice leaving;
        const int next = leaving.startDoc("Left running");
        EXPECT_GT(next, 0);
        EXPECT_GT(leaving.startPage(), 0);
    }
    EXPECT_FALSE(QFileInfo::exists(qpath(file)));
    EXPECT_GT(device.startDoc("After"), first) << "job numbers count up";
    device.abortDoc();
}

// A PDF file is written beside its name and takes its place only when its job ends: an aborted job
// leaves the file that was there byte for byte, an ended one replaces it (its permissions kept),
// and neither leaves anything else in the folder. The same for the switch's file and a chosen one.
TEST_F(PrintDeviceTest, APdfFileIsReplacedOnlyWhenItsJobEnds)
{
    answerPrinterQuestion(true);
    struct Case {
        const char* name;
        bool there; // a file of that name was there before
        bool bySwitch; // the switch names it, else the job's output file does
        bool ends; // the job ends, else it is aborted
    };
    const Case cases[] = {
        { "kept-chosen.pdf", true, false, false },
        { "kept-switch.pdf", true, true, false },
        { "replaced-chosen.pdf", true, false, true },
        { "replaced-switch.pdf", true, true, true },
        { "new-chosen.pdf", false, false, true },
        { "never-chosen.pdf", false, false, false },
    };
    const std::string before = "%PDF-1.4 what the user had before\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = path(c.name);
        if (c.there) {
            writeFile(c.name, before);
            std::filesystem::permissions(file,
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                    | std::filesystem::perms::group_read);
        }
        if (c.bySwitch)
            setVariable(file);
        else
            unsetenv(base::PrintToPdfVariable);
        PrintDevice device;
        ASSERT_GT(device.startDoc("Replacing", c.bySwitch ? "" : file), 0);
        ASSERT_GT(device.startPage(), 0);
        device.dc().fillRect({ 0, 0, 10, 10 }, Brush::solid(0));
        ASSERT_GT(device.endPage(), 0);
        if (c.ends) {
            ASSERT_GT(device.endDoc(), 0);
            EXPECT_EQ(pdf::pageCount(qpath(file)), 1);
        } else {
            ASSERT_GT(device.abortDoc(), 0);
            if (c.there)
                EXPECT_EQ(readFile(c.name), before);
            else
                EXPECT_FALSE(std::filesystem::exists(file));
        }
        if (c.there) {
            EXPECT_EQ(std::filesystem::status(file).permissions(),
                std::filesystem::perms::owner_read | std::filesystem::perms::owner_write
                    | std::filesystem::perms::group_read);
        }
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir()))
            names.push_back(entry.path().filename().string());
        std::erase_if(names, [&](const std::string& name) {
            return std::any_of(std::begin(cases), std::end(cases),
                [&](const Case& other) { return name == other.name; });
        });
        EXPECT_EQ(names, std::vector<std::string> {}) << "nothing but the files of the cases";
    }
}

// A device made for a printer by name goes to that printer, one that does not exist starts no job,
// and the switch's file wins over it. The page is the whole sheet: its corner is the sheet's.
TEST_F(PrintDeviceTest, ANamedPrinterYieldsToTheSwitchAndThePageIsTheWholeSheet)
{
    answerPrinterQuestion(false);
    {
        PrintDevice missing("No Such Printer");
        EXPECT_EQ(missing.printerName(), "No Such Printer");
        EXPECT_EQ(missing.startDoc("Lost"), -1);
        EXPECT_TRUE(nothingWritten());
    }
    const std::string file = path("sheet.pdf");
    setVariable(file);
    PrintDevice named("No Such Printer");
    EXPECT_EQ(named.printerName(), "sheet.pdf");
    ASSERT_GT(named.startDoc("Sheet"), 0);
    ASSERT_GT(named.startPage(), 0);
    Dc& dc = named.dc();
    const int dpi = dc.deviceCaps(DeviceCap::LogPixelsX);
    const int width = dc.deviceCaps(DeviceCap::HorzRes);
    // A quarter inch square at the page's corner.
    dc.fillRect({ 0, 0, dpi / 4, dpi / 4 }, Brush::solid(0));
    ASSERT_GT(named.endDoc(), 0);

    const QImage image = pdf::renderPage(qpath(file), 1, 96);
    ASSERT_FALSE(image.isNull());
    EXPECT_NEAR(image.width(), width * 96.0 / dpi, 1);
    int right = 0;
    int bottom = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                right = std::max(right, x + 1);
                bottom = std::max(bottom, y + 1);
            }
        }
    }
    EXPECT_EQ(qGray(image.pixel(0, 0)), 0) << "the square starts at the sheet's corner";
    EXPECT_NEAR(right, 24, 1);
    EXPECT_NEAR(bottom, 24, 1);
}

} // namespace
} // namespace platform::win

#include "platform/base/print/PrintToPdf.h"
#include "testsupport/PdfTools.h"
#include "testsupport/TempDir.h"

#include <QPainter>
#include <QPrinter>
#include <QStringList>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace platform::base;
namespace pdf = testsupport::pdf;

// Each test runs in a process of its own, before any worker thread: it may set the variable.
class PrintToPdfTest : public testsupport::TempDirTest {
protected:
    void TearDown() override
    {
        unsetenv(PrintToPdfVariable);
        setPrinterQuestion(nullptr);
        TempDirTest::TearDown();
    }
    static void setVariable(const QString& value)
    {
        setenv(PrintToPdfVariable, value.toLocal8Bit().constData(), 1);
    }
    QString path(const char* name) const { return QString::fromStdString((dir() / name).string()); }

    // A job of one page per text through a printer aimed as a job starting now goes; false when
    // the printer cannot be aimed or cannot start.
    static bool printJob(const QStringList& pages)
    {
        QPrinter printer(QPrinter::HighResolution);
        if (!aimAtDefaultOutput(printer))
            return false;
        QPainter painter;
        if (!painter.begin(&printer))
            return false;
        for (int i = 0; i < pages.size(); ++i) {
            if (i > 0)
                printer.newPage();
            painter.drawText(QPointF(200, 400), pages[i]);
        }
        return painter.end();
    }
};

// Whether a printer counts as present and where a job goes, for the switch and the system's answer.
TEST_F(PrintToPdfTest, TheSwitchCountsAsADefaultPrinterAndTakesEveryJob)
{
    struct Case {
        const char* variable; // null: unset
        bool systemHasPrinter;
        bool exists;
        bool writesPdf;
    };
    const Case cases[] = {
        { "out.pdf", false, true, true },
        { "out.pdf", true, true, true },
        { nullptr, false, false, false },
        { "", false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << (c.variable ? c.variable : "(unset)") << " system " << c.systemHasPrinter);
        const QString file = c.variable && *c.variable ? path(c.variable) : QString();
        if (c.variable)
            setVariable(file);
        else
            unsetenv(PrintToPdfVariable);
        setPrinterQuestion([&] { return c.systemHasPrinter; });

        EXPECT_EQ(defaultPrinterExists(), c.exists);
        EXPECT_EQ(printToPdfPath(), file);
        EXPECT_EQ(printJob({ "first sheet", "second sheet" }), c.writesPdf);
        if (!c.writesPdf)
            continue;
        EXPECT_EQ(pdf::pageCount(file), 2);
        EXPECT_EQ(pdf::text(file, 2), "second sheet");
    }
}

TEST_F(PrintToPdfTest, WithoutTheSwitchOrAPrinterTheJobIsNotAimedAnywhere)
{
    setPrinterQuestion([] { return false; });
    QPrinter printer;
    const QString before = printer.outputFileName();
    EXPECT_FALSE(aimAtDefaultOutput(printer));
    EXPECT_EQ(printer.outputFileName(), before);
}

// A file that cannot be written fails like a printer that cannot start, never silently.
TEST_F(PrintToPdfTest, AFileThatCannotBeWrittenFailsTheJob)
{
    const QString missingFolder = path("missing/out.pdf");
    const QString folder = QString::fromStdString(dir().string());
    for (const QString& target : { missingFolder, folder }) {
        SCOPED_TRACE(target.toStdString());
        setVariable(target);
        EXPECT_TRUE(defaultPrinterExists());
        EXPECT_FALSE(printJob({ "lost" }));
    }
}

// The switch is read when each job starts: changed between two jobs, each writes its own file.
TEST_F(PrintToPdfTest, EachJobReadsTheSwitchAnew)
{
    setVariable(path("one.pdf"));
    ASSERT_TRUE(printJob({ "job one" }));
    setVariable(path("two.pdf"));
    ASSERT_TRUE(printJob({ "job two", "more" }));

    EXPECT_EQ(pdf::pageCount(path("one.pdf")), 1);
    EXPECT_EQ(pdf::text(path("one.pdf"), 1), "job one");
    EXPECT_EQ(pdf::pageCount(path("two.pdf")), 2);
    EXPECT_EQ(pdf::text(path("two.pdf"), 1), "job two");
}

} // namespace

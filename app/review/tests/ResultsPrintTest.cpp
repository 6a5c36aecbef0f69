// Printing the results into a real PDF file, read back with poppler's tools. Each test runs in a
// process of its own (ctest), so it may set the print-to-PDF switch.
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/tests/QtPrinters.h"
#include "app/review/frmTestResults.h"
#include "app/review/tests/ResultsFormFixture.h"
#include "app/testing/frmQuestions.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Printer.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"
#include "testsupport/PdfTools.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFont>
#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace velmora;
using namespace platform::forms;
namespace driver = testsupport::driver;
namespace pdf = testsupport::pdf;

namespace {

// Which characters of the view are bold, one '1' or '0' each.
QString boldMap(const RichTextView& view)
{
    const QTextDocument* document = static_cast<QTextEdit*>(view.widget())->document();
    QString map;
    for (int i = 0; i < view.Text().size(); ++i) {
        QTextCursor cursor(const_cast<QTextDocument*>(document));
        cursor.setPosition(i);
        cursor.setPosition(i + 1, QTextCursor::KeepAnchor);
        map += cursor.charFormat().fontWeight() >= QFont::Bold ? '1' : '0';
    }
    return map;
}

// The words of a page in lines, top to bottom, each line's words from left to right (pdftotext's
// reading order may take the report's number columns apart from their rows).
std::vector<std::vector<pdf::Word>> pageLines(const QString& file, int page)
{
    std::vector<pdf::Word> words = pdf::words(file, page);
    std::stable_sort(words.begin(), words.end(),
        [](const pdf::Word& a, const pdf::Word& b) { return a.yMin < b.yMin; });
    std::vector<std::vector<pdf::Word>> lines;
    for (const pdf::Word& word : words) {
        if (lines.empty() || word.yMin - lines.back().front().yMin > 2)
            lines.emplace_back();
        lines.back().push_back(word);
    }
    for (auto& line : lines) {
        std::sort(line.begin(), line.end(),
            [](const pdf::Word& a, const pdf::Word& b) { return a.xMin < b.xMin; });
    }
    return lines;
}

QString lineText(const std::vector<pdf::Word>& line)
{
    QStringList words;
    for (const pdf::Word& word : line)
        words << word.text;
    return words.join(' ');
}

// A mouse click on the control, delivered when pending events next run.
void postClick(Control& control)
{
    QWidget* widget = control.widget();
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    const QPointF global(widget->mapToGlobal(at.toPoint()));
    QCoreApplication::postEvent(widget,
        new QMouseEvent(
            QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(widget,
        new QMouseEvent(
            QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

class ResultsPrintTest : public ResultsFormTest {
protected:
    void SetUp() override
    {
        ResultsFormTest::SetUp();
        finishTest(kTest, 3, 2);
        frmTestResults& form = show();
        text = form.txtResults.Text();
        bold = boldMap(form.txtResults);
        margins = form.txtResults.PageMargins();
        pages = printedPages(form);
    }

    // The pages of the report as the print lays them out, clear of the heading lines.
    int printedPages(frmTestResults& form)
    {
        printTo("count.pdf");
        RichTextView::Margins clear = margins;
        clear.top = 2160;
        form.txtResults.setPageMargins(clear);
        const int count = form.txtResults.PageCount();
        Printer.EndDoc();
        form.txtResults.setPageMargins(margins);
        printTo(QString());
        return count;
    }

    // After a print, failed or not, once pending events have run (the window's activation comes
    // back with the form enabled): the report as it was, the form usable with the focus on Print.
    void expectFormAsBefore(frmTestResults& form)
    {
        DoEvents();
        EXPECT_EQ(form.txtResults.Text(), text);
        EXPECT_EQ(boldMap(form.txtResults), bold);
        const RichTextView::Margins after = form.txtResults.PageMargins();
        EXPECT_EQ(std::tie(after.left, after.top, after.right, after.bottom),
            std::tie(margins.left, margins.top, margins.right, margins.bottom));
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        EXPECT_TRUE(form.Enabled());
        EXPECT_EQ(form.ActiveControl(), &form.cmdPrint);
        EXPECT_TRUE(form.cmdPrint.widget()->hasFocus());
        EXPECT_TRUE(form.cmdPrint.Selected());
    }

    QString text;
    QString bold;
    RichTextView::Margins margins;
    int pages = 0;
};

} // namespace

TEST_F(ResultsPrintTest, PrintsTheHeadingAndEveryReportPage)
{
    ASSERT_GE(pages, 2) << "the fixture report fills two pages";
    frmTestResults& form = loaded();
    const QStringList firstLines
        = { "Test Results", "You scored 2 out of 3 (67%)", "Questions Correct %", "Nursing Topics",
              "Fundamentals of Nursing", "Fundamentals care, unit 1 1 1 100" };
    const QString lastRow = text.section('\n', -1).simplified();
    for (const char* name : { "first.pdf", "second.pdf" }) {
        SCOPED_TRACE(name);
        printTo(name);
        driver::click(form.cmdPrint);
        const QString file = programFile(name);
        ASSERT_EQ(pdf::pageCount(file), pages);
        QStringList first;
        for (const auto& line : pageLines(file, 1))
            first << lineText(line);
        EXPECT_EQ(first.mid(0, firstLines.size()), firstLines);
        const auto last = pageLines(file, pages);
        ASSERT_FALSE(last.empty());
        EXPECT_EQ(lineText(last.back()), lastRow);
        EXPECT_NE(lineText(last.front()), "Test Results");
        expectFormAsBefore(form);
    }
    EXPECT_TRUE(presenter.boxes().empty());

    // The score line above the report, and the report's columns at one pitch: the question counts
    // of "Fundamentals care, unit 1" and "... unit 10", titles of different lengths, in one column.
    const auto lines = pageLines(programFile("first.pdf"), 1);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_LT(lines[1].front().yMax, lines[2].front().yMin);
    std::vector<double> countColumn;
    for (const auto& line : lines) {
        const QString row = lineText(line);
        if (row.startsWith("Fundamentals care, unit 1 ")
            || row.startsWith("Fundamentals care, unit 10 "))
            countColumn.push_back(line[4].xMin);
    }
    ASSERT_EQ(countColumn.size(), 2u);
    EXPECT_NEAR(countColumn[0], countColumn[1], 0.5);
}

// A print that fails is ended and shown once; the next print works.
TEST_F(ResultsPrintTest, AFailedPrintIsShownOnceAndTheFormStaysUsable)
{
    struct Case {
        const char* what;
        std::function<void()> arrange;
        const char* box;
    };
    const Case cases[] = {
        { "no printer",
            [this] {
                printTo(QString());
                platform::base::setPrinterQuestion([] { return false; });
            },
            "Error: 482, No printer is available." },
        { "a PDF file that cannot be written", [this] { printTo("missing/results.pdf"); },
            "Error: 482, Printer error" },
    };
    frmTestResults& form = loaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        presenter.clear();
        presenter.answer(vbOK);
        driver::click(form.cmdPrint);
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].text, c.box);
        EXPECT_EQ(presenter.boxes()[0].style, vbInformation);
        EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
        EXPECT_FALSE(testState().gbSkipHighlight) << "the box's focus change was swallowed";
        expectFormAsBefore(form);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder()))
            EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
    }

    printTo("good.pdf");
    driver::click(form.cmdPrint);
    EXPECT_EQ(pdf::pageCount(programFile("good.pdf")), pages);
    expectFormAsBefore(form);
}

// Input that arrives while the job lets pending events run is not taken.
TEST_F(ResultsPrintTest, InputDuringTheJobIsIgnored)
{
    frmTestResults& form = loaded();
    struct Case {
        const char* what;
        std::function<void()> post;
    };
    const Case cases[] = {
        { "a click on Review All", [&] { postClick(form.cmdReviewAll); } },
        { "a click on Print", [&] { postClick(form.cmdPrint); } },
        { "the close box", [&] { QCoreApplication::postEvent(&form, new QCloseEvent); } },
    };
    int job = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("job%1.pdf").arg(++job);
        printTo(name);
        c.post();
        form.cmdPrint.setValue(true);
        DoEvents();
        ASSERT_EQ(LoadedForm<frmTestResults>(), &form);
        EXPECT_EQ(LoadedForm<frmQuestions>(), nullptr);
        EXPECT_TRUE(presenter.boxes().empty());
        ASSERT_EQ(pdf::pageCount(programFile(name)), pages);
        EXPECT_EQ(pdf::text(programFile(name), 1).count("Test Results"), 1);
    }
}

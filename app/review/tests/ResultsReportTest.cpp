// The report written into a view on real databases: the fixture bank, failing statements, the
// debug dump and the sample bank of the program folder.
#include "app/review/ResultsReport.h"
#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/core/frmPleaseWait.h"
#include "app/core/tests/QtPrinters.h"
#include "app/review/tests/BusyWatchingPresenter.h"
#include "app/review/tests/ReportFixture.h"
#include "platform/base/ProgramFolder.h"
#include "platform/dao/Database.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Form.h"
#include "platform/forms/Forms.h"
#include "platform/forms/RichTextView.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormsTest.h"

#include <QFont>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <numeric>
#include <sstream>

using namespace velmora;
using namespace platform::forms;

namespace {

// Expected as the box title only when needs.txt cannot be written; failing statements show their
// boxes under "Querying database" instead.
const QString kAppTitle = QStringLiteral("PRAVO-RN 5281 - Individual Version");
// Compared with whole report lines, both to tell which lines are bold and to find where a section
// starts.
const QStringList kHeadings
    = { "Nursing Topics", "Nursing Process Steps", "Client Needs Categories" };

// Hosts the view the report is written into, as the results form will.
class frmReportHost : public Form {
public:
    frmReportHost()
        : Form("frmReportHost")
    {
        resize(700, 400);
        txtResults.Move(0, 0, 10000, 5000);
        txtResults.setFontName("Courier New");
        txtResults.setFontSize(10);
    }
    RichTextView txtResults { *this, "txtResults" };
};

// Gives each test a temporary program folder of its own, a blank test state, a presenter that
// answers message boxes from a queue, and a shown host form. A test opens a bank, fills
// testState(), then calls build() and inspects the lines, the boxes and the state left behind.
class ResultsReportTest : public testsupport::FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        setMessagePresenter(&watching);
        // mkdtemp overwrites the X characters in place, so it needs a writable string; afterwards
        // pattern holds the real folder name.
        std::string pattern = (std::filesystem::temp_directory_path() / "report.XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        platform::base::setProgramFolder(folder);
        testState() = TestState {};
        ShowForm<frmReportHost>();
    }

    void TearDown() override
    {
        // An answer still queued here means an expected box never appeared, which fails the test
        // even if its other checks passed. The databases are closed before the folder that holds
        // their files is deleted.
        EXPECT_EQ(watching.unusedAnswers(), 0) << "answers were queued for boxes that never came";
        FormsTest::TearDown();
        CloseDatabases();
        platform::base::setProgramFolder({});
        std::filesystem::remove_all(folder);
    }

    // Looks the form up at each call and dereferences it, so the host form must still be loaded,
    // as SetUp leaves it.
    RichTextView& view() { return LoadedForm<frmReportHost>()->txtResults; }

    void openFixtureBank()
    {
        writeReportBank(folder);
        ASSERT_TRUE(OpenDatabases());
    }

    // The report built into the view, as its lines; afterwards the pointer is back to the
    // default and the please-wait form gone.
    QStringList build()
    {
        BuildResultsReport(view());
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        EXPECT_EQ(LoadedForm<frmPleaseWait>(), nullptr);
        const QString text = view().Text();
        // Without a closing line break the split yields no empty last element, so the last entry
        // of the list is the last real line. The client-needs checks, which read to the end of the
        // list, depend on this.
        EXPECT_FALSE(text.endsWith('\n'));
        return text.split('\n');
    }

    // Reads in binary mode so that CR LF pairs and single bytes above 0x7F can be compared
    // exactly. A file that cannot be opened gives an empty string.
    std::string needsFile() const
    {
        std::ifstream in(folder / "needs.txt", std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    BusyWatchingPresenter watching;
    std::filesystem::path folder;
};

// charFormat() describes the character just before the cursor, so the cursor has to end at
// position + 1: for position 0 it ends at 1 and reports the first character. The position must
// therefore be that of an existing character.
bool boldAt(RichTextView& view, int position)
{
    QTextCursor cursor(static_cast<QTextEdit*>(view.widget())->document());
    cursor.setPosition(position);
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    return cursor.charFormat().fontWeight() >= QFont::Bold;
}

} // namespace

TEST_F(ResultsReportTest, FixtureBankReport)
{
    openFixtureBank();
    fillSixQuestions(testState());
    // Old text in the view shows whether the report replaces what was there; appended output would
    // not equal the expected lines.
    view().setText("the report of an earlier showing");

    EXPECT_EQ(build(), sixQuestionReport());
    EXPECT_TRUE(watching.boxes().empty());
    EXPECT_EQ(testState().giNumCorrect, 3);
    // Entry 0 is a blank placeholder and the weak categories start at 1, so two weak categories
    // make three entries.
    EXPECT_EQ(testState().gsWeakCategories,
        TextArray({ "", "Fundamentals of Nursing", "Pediatric Nursing" }));
    EXPECT_FALSE(std::filesystem::exists(folder / "needs.txt")) << "written in debug mode only";
}

// The heading line and the three section titles are bold, every other character is not.
TEST_F(ResultsReportTest, HeadingsAreBold)
{
    openFixtureBank();
    fillSixQuestions(testState());
    const QStringList lines = build();
    // Document position of the current line's first character. A line break takes one position, so
    // after a first line of 10 characters the second starts at 11. The breaks themselves are not
    // checked.
    int position = 0;
    for (int line = 0; line < lines.size(); ++line) {
        const bool heading = line == 0 || kHeadings.contains(lines[line]);
        for (int i = 0; i < lines[line].size(); ++i)
            EXPECT_EQ(boldAt(view(), position + i), heading) << "line " << line + 1 << ":" << i;
        position += lines[line].size() + 1;
    }
}

// Damages one table per case and checks that just the section fed by it loses its rows, while the
// score line and the other sections stay.
TEST_F(ResultsReportTest, FailingOrEmptyStatements)
{
    struct Case {
        const char* what;
        const char* sql; // run on the question database, or with "user:" on the user database
        int boxes;
        QStringList emptySections;
        // Expected length of the process arrays, compared only in the two cases that empty
        // "Nursing Process Steps". Deleted rows leave entry 0 alone, hence 1; the failing
        // statement leaves 7 entries.
        int processEntries; // all zero
    };
    // A dropped table or view makes its statement fail and costs one box; deleted rows merely give
    // an empty result and no box.
    const Case cases[] = {
        { "topics view missing", "DROP TABLE v1chapters", 1, { "Nursing Topics" }, 6 },
        { "no process steps", "user:DELETE FROM ProcessChapters", 0, { "Nursing Process Steps" },
            1 },
        { "process statement failing", "user:DROP TABLE ProcessChapters", 1,
            { "Nursing Process Steps" }, 7 },
        { "client-needs statement failing", "DROP TABLE NeedsCategory", 1,
            { "Client Needs Categories" }, 6 },
        { "Contents empty: the statement gives no rows", "DELETE FROM Contents", 0,
            { "Client Needs Categories" }, 6 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an undamaged bank, so the one changed by the previous case is closed and
        // both its files are deleted before a new one is written. On the first pass there are no
        // files yet, and remove() simply returns false.
        CloseDatabases();
        std::filesystem::remove(folder / "pravo5281.mdb");
        std::filesystem::remove(folder / "prvoTest.mdb");
        openFixtureBank();
        const std::string sql = c.sql;
        // The prefix is five characters long, so "user:DROP TABLE ProcessChapters" runs as "DROP
        // TABLE ProcessChapters".
        if (sql.starts_with("user:"))
            gdbTest().Execute(sql.substr(5));
        else
            gdbQuestions().Execute(sql);
        testState() = TestState {};
        fillSixQuestions(testState());
        watching.clear();
        watching.busyAtBox.clear();
        for (int b = 0; b < c.boxes; ++b)
            watching.answer(vbOK);

        const QStringList lines = build();
        ASSERT_EQ(static_cast<int>(watching.boxes().size()), c.boxes);
        for (const auto& box : watching.boxes()) {
            EXPECT_EQ(box.title, "Querying database");
            EXPECT_TRUE(box.text.startsWith("Error: ")) << box.text.toStdString();
            EXPECT_EQ(box.style, vbInformation);
        }
        // One flag per box, in the order the boxes came; a case without boxes expects an empty
        // vector.
        EXPECT_EQ(watching.busyAtBox, std::vector<bool>(static_cast<std::size_t>(c.boxes), true))
            << "the box comes while the report is being built";
        EXPECT_EQ(lines.first(), sixQuestionReport().first());
        for (const QString& title : kHeadings) {
            // The heading has to be present even when its section has no rows.
            const auto at = lines.indexOf(title);
            ASSERT_GE(at, 0) << title.toStdString();
            const bool empty = c.emptySections.contains(title);
            // A section counts as empty when its heading is followed by a blank line or ends the
            // report; the second test matters for the last section, which has no line after it.
            const bool rowsFollow = at + 1 < lines.size() && !lines[at + 1].isEmpty();
            EXPECT_EQ(rowsFollow, !empty) << title.toStdString();
        }
        const TestState& s = testState();
        // With no topics read, both arrays shrink to entry 0: no weak category and a single zero
        // total.
        if (c.emptySections.contains("Nursing Topics")) {
            EXPECT_EQ(UBound(s.gsWeakCategories), 0);
            EXPECT_EQ(s.giTopicTotal, IntArray(1, 0));
        }
        if (c.emptySections.contains("Nursing Process Steps")) {
            EXPECT_EQ(s.giProcessTotal, IntArray(static_cast<std::size_t>(c.processEntries), 0));
            EXPECT_EQ(s.giProcessCorrect, IntArray(static_cast<std::size_t>(c.processEntries), 0));
        }
        EXPECT_EQ(s.giNumCorrect, 3);
    }
}

TEST_F(ResultsReportTest, DebugDumpReplacesNeedsTxt)
{
    openFixtureBank();
    struct Case {
        bool debug;
        std::string expected;
    };
    // The literal is split after \xE9 because a hex escape would otherwise take the digits "01"
    // that follow as part of itself. The character is expected as one byte, not as a UTF-8 pair,
    // and the dump closes with an empty line.
    const std::string dump = "000\xE9"
                             "01 -- Management of care\r\n"
                             "006002 --  Management of care \r\n"
                             "001001 -- Growth and development through the life span\r\n"
                             "001002 -- Prevention and early detection of disease\r\n"
                             "002001 -- Coping and adaptation\r\n"
                             "006001 -- Psychosocial adaptation\r\n"
                             "\r\n";
    // Longer than the dump, so a file overwritten without being truncated would show leftover x
    // characters. With debug off, the same text must survive untouched.
    const std::string earlier(1000, 'x');
    const Case cases[] = { { true, dump }, { false, earlier } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.debug);
        // The temporary stream closes at the end of the statement, so the bytes are on file before
        // the report runs. Opening it truncates, which resets the file for the second case.
        std::ofstream(folder / "needs.txt", std::ios::binary) << earlier;
        testState() = TestState {};
        fillSixQuestions(testState());
        testState().gsQuestionKeys[1] = QString("000") + QChar(0xE9) + "01";
        testState().gbDebug = c.debug;
        build();
        EXPECT_EQ(needsFile(), c.expected);
    }
}

TEST_F(ResultsReportTest, NeedsTxtThatCannotBeWrittenIsReportedOnce)
{
    openFixtureBank();
    // A directory takes the file's name, so it cannot be opened for writing; the folder inside it
    // also keeps a plain delete from clearing the way.
    std::filesystem::create_directories(folder / "needs.txt" / "inside");
    fillSixQuestions(testState());
    testState().gbDebug = true;
    watching.answer(vbOK);

    // The failed dump costs one box but no part of the report.
    EXPECT_EQ(build(), sixQuestionReport());
    ASSERT_EQ(watching.boxes().size(), 1u);
    EXPECT_EQ(watching.boxes()[0].text, "Error: 75, Path/File access error");
    EXPECT_EQ(watching.boxes()[0].title, kAppTitle);
    EXPECT_EQ(watching.boxes()[0].style, vbInformation);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "needs.txt" / "inside"));
}

// Every question of the sample bank, all answered correctly or none.
TEST_F(ResultsReportTest, SampleBank)
{
    // The test works on copies, so the sample files stay as they are.
    for (const char* file : { "pravo5281.mdb", "prvoTest.mdb" })
        std::filesystem::copy_file(std::filesystem::path(SAMPLE_PROGRAM_DIR) / file, folder / file);
    ASSERT_TRUE(OpenDatabases());
    // The join yields a question only if it has a row in all three tables; n below counts these
    // joined rows.
    auto rs = gdbQuestions().OpenRecordset(
        "select v1questions.key, AnswerChar, process, needs from v1questions, v1process, v1needs "
        "where v1process.key = v1questions.key and v1needs.key = v1questions.key");
    // Every question answered with its own answer key; the other run leaves them unanswered.
    std::vector<AnsweredQuestion> right;
    std::vector<AnsweredQuestion> unanswered;
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto field = [&](int f) { return QString::fromStdString(rs.Fields(f).text()); };
        // AnswerChar goes in twice, once as stored and once in upper case, so the two may differ
        // in case and must still count as correct.
        right.push_back({ field(0), field(1), field(1).toUpper(), field(2), field(3) });
        unanswered.push_back(right.back());
        unanswered.back().answer = "";
    }
    const int n = static_cast<int>(right.size());
    // Keeps the sums below from passing on an empty or tiny result.
    ASSERT_GT(n, 75);

    // A label field of 64 characters, then two counts and a percentage or "N/A". The spacing
    // between the figures is left open here; the column check in the loop fixes it.
    const QRegularExpression counted("^.{64}\\d+ *\\d+ *(\\d+|N/A)$");
    for (const bool allCorrect : { true, false }) {
        SCOPED_TRACE(allCorrect);
        TestState& s = testState();
        s = TestState {};
        setTest(s, allCorrect ? right : unanswered);

        const QStringList lines = build();
        EXPECT_TRUE(watching.boxes().empty());
        int rows = 0;
        // The score line is skipped; lines of at most 64 characters, such as headings, parent
        // titles and blank lines, carry no figures.
        for (const QString& line : lines.mid(1)) {
            if (line.size() <= 64)
                continue;
            ++rows;
            EXPECT_TRUE(counted.match(line).hasMatch()) << line.toStdString();
            // Zero-based columns in which the three figures start, so they are left-aligned in
            // fields of 8 and 6 characters and a last one.
            EXPECT_EQ(line.at(64) != ' ' && line.at(72) != ' ' && line.at(78) != ' ', true)
                << line.toStdString();
            EXPECT_TRUE(line.endsWith(allCorrect ? "100" : "0") || line.endsWith("N/A"))
                << line.toStdString();
        }
        // 42 rows in all; the 6 and the 2 match the labels listed below, six indented categories
        // and two "   . . ." rows.
        EXPECT_EQ(rows, 29 + 5 + 6 + 2) << "chapters, steps, ordinary and aggregated categories";
        // Label of each line of the client-needs section: the parents, the ordinary categories (in
        // code order, as the sample bank lists them) and one aggregate row for each aggregating
        // parent.
        QStringList labels;
        // Cuts off the figures and the padding but keeps the leading blanks, which set categories
        // apart from parents. Blank lines would turn up as empty labels, so none may occur within
        // this section.
        for (auto i = lines.indexOf("Client Needs Categories") + 1; i < lines.size(); ++i) {
            QString label = lines[i].left(64);
            while (label.endsWith(' '))
                label.chop(1);
            labels << label;
        }
        EXPECT_EQ(labels,
            QStringList({ "Safe, Effective Care Environment", "  Management of care",
                "  Safety and infection control", "Health Promotion and Maintenance", "   . . .",
                "Psychosocial Integrity", "   . . .", "Physiological Integrity",
                "  Basic care and comfort", "  Pharmacological and parenteral therapies",
                "  Physiological adaptation", "  Reduction of risk potential" }));

        const auto sum = [](const IntArray& counts) {
            return std::accumulate(counts.begin(), counts.end(), 0);
        };
        // Every question falls into one topic, one step and one category, so each sum must equal
        // n; a question dropped or counted twice would shift it.
        EXPECT_EQ(sum(s.giTopicTotal), n);
        EXPECT_EQ(sum(s.giProcessTotal), n);
        EXPECT_EQ(sum(s.giNeedsTotal), n);
        EXPECT_EQ(s.giNumCorrect, allCorrect ? n : 0);
        // Entry 0 alone means that no category is weak; with nothing answered, all five listed
        // ones are.
        if (allCorrect)
            EXPECT_EQ(UBound(s.gsWeakCategories), 0);
        else
            EXPECT_EQ(s.gsWeakCategories,
                TextArray({ "", "Fundamentals of Nursing", "Pediatric Nursing",
                    "Psychiatric and Mental Health Nursing", "Maternal-Neonatal Nursing",
                    "Medical-Surgical Nursing" }));
    }
}

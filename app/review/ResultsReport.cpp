#include "app/review/ResultsReport.h"

#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmPleaseWait.h"
#include "app/review/ReportScoring.h"
#include "platform/base/Cp1252.h"
#include "platform/base/Error.h"
#include "platform/base/ProgramFolder.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/RichTextView.h"
#include "platform/forms/Screen.h"

#include <filesystem>
#include <fstream>

namespace velmora {

using namespace platform::forms;
using platform::dao::Recordset;

namespace {

const char* const kTopicsSql = "select chapnum,chaptitle from v1chapters";
const char* const kProcessSql = "select Process from ProcessChapters ORDER BY Id";
const char* const kNeedsSql
    = "SELECT DISTINCT NeedsCategory.NeedsParent, v1needs.Needs, "
      "NeedsCategory.NeedsParentNumber From v1needs, Contents, NeedsCategory Where "
      "(((NeedsCategory.NeedsKey) = [v1needs].[expr1])) ORDER BY "
      "NeedsCategory.NeedsParentNumber;";

const QString kSectionTitles[] = { QStringLiteral("Nursing Topics"),
    QStringLiteral("Nursing Process Steps"), QStringLiteral("Client Needs Categories") };

// The please-wait form and the hourglass for the life of the object.
class BusyNotice {
public:
    BusyNotice()
    {
        ShowForm<frmPleaseWait>(vbModeless);
        DoEvents();
        Screen.setMousePointer(vbHourglass);
    }
    ~BusyNotice()
    {
        Screen.setMousePointer(vbDefault);
        UnloadForm<frmPleaseWait>();
    }
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;
};

QString field(const Recordset& rs, const char* name)
{
    return QString::fromStdString(rs.Fields(name).text());
}

// Every row of the statement, made by row(rs); std::nullopt when it could not be opened.
template <class Row, class MakeRow>
std::optional<std::vector<Row>> readRows(
    int (*open)(const QString&, Recordset&, const Parameters&), const char* sql, MakeRow row)
{
    Recordset rs;
    if (!open(QString::fromLatin1(sql), rs, {}))
        return std::nullopt;
    std::vector<Row> rows;
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back(row(rs));
    rs.Close();
    return rows;
}

ReportRows readReportRows()
{
    ReportRows rows;
    rows.chapters
        = readRows<ChapterRow>(OpenQuestionRecordset, kTopicsSql, [](const Recordset& rs) {
              return ChapterRow { field(rs, "chapnum"), field(rs, "chaptitle") };
          });
    rows.processes = readRows<QString>(
        OpenTestRecordset, kProcessSql, [](const Recordset& rs) { return field(rs, "Process"); });
    rows.needs = readRows<NeedsRow>(OpenQuestionRecordset, kNeedsSql, [](const Recordset& rs) {
        return NeedsRow { field(rs, "NeedsParent"), field(rs, "Needs") };
    });
    return rows;
}

// Replaces "needs.txt" in the program folder by the dump and a line break, in Windows-1252. A
// failure is shown and the report goes on.
void writeNeedsDump(const QString& dump)
{
    namespace fs = std::filesystem;
    const fs::path path = platform::base::programFolder() / "needs.txt";
    const auto fail
        = [] { ShowFailure(platform::base::Error(75, "Path/File access error"), AppTitle()); };
    std::error_code error;
    const bool present = fs::exists(path, error) && !fs::is_directory(path, error);
    if (present && !fs::remove(path, error)) {
        fail();
        return;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << platform::base::qstringToCp1252(dump + QStringLiteral("\r\n"));
    out.close();
    if (!out)
        fail();
}

// Bold on the column heading line with the character after its first "%", and on each section
// title with the character after it, found on the text as the view reads it back.
void emphasiseHeadings(RichTextView& view)
{
    const QString text = view.Text();
    view.setSelStart(0);
    view.setSelLength(text.indexOf(QLatin1Char('%')) + 2);
    view.setSelBold(true);
    view.setSelStart(0);
    for (const QString& title : kSectionTitles) {
        const int at = text.indexOf(title);
        if (at < 0)
            continue;
        view.setSelStart(at);
        view.setSelLength(title.size() + 1);
        view.setSelBold(true);
        view.setSelStart(0);
    }
}

} // namespace

void WriteResultsHeader(RichTextView& view)
{
    try {
        view.setText(ResultsHeaderLine());
    } catch (const platform::base::Error& error) {
        ShowFailure(error, AppTitle());
    }
}

void BuildResultsReport(RichTextView& view)
{
    BusyNotice busy;
    WriteResultsHeader(view);
    TestState& s = testState();
    const ScoredReport report = ScoreResults(s, readReportRows());

    // The sections carry the style flag that marks report text apart from the heading line.
    view.setSelStart(view.Text().size());
    view.setSelStyleFlag(true);
    view.setSelText(report.sections);
    if (s.gbDebug)
        writeNeedsDump(report.needsDump);
    emphasiseHeadings(view);
}

} // namespace velmora

#include "app/review/StudyAidLists.h"

#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmPleaseWait.h"
#include "platform/base/Error.h"
#include "platform/dao/Recordset.h"
#include "platform/forms/Application.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "platform/forms/TextBuffer.h"

namespace velmora {

using namespace platform::forms;
using platform::dao::Recordset;

namespace {

const QString kEntryBreak = QStringLiteral("\r\n\r\n");
const QString kAllCategoriesSql = QStringLiteral(
    "SELECT DISTINCT ParentContent,StudyAid FROM Contents WHERE StudyAid Like 'H*'");
const QString kCategoriesSql
    = QStringLiteral("SELECT DISTINCT ParentContent,StudyAid FROM Contents WHERE ");
const QString kCategoryEntriesSql
    = QStringLiteral("SELECT DISTINCT StudyAid FROM StudyAids WHERE Key = ?");
const QString kGeneralEntriesSql = QStringLiteral("SELECT StudyAid FROM StudyAids WHERE Key = ?");
// The overall percentage up to which the custom list adds the general sections.
constexpr double kGeneralSectionsThreshold = 85;

QString field(const Recordset& rs, const char* name)
{
    return QString::fromStdString(rs.Fields(name).text());
}

QString heading(const QString& title)
{
    return QStringLiteral("<b>") + title + QStringLiteral("</b>");
}

void runEvents(int passes)
{
    for (int pass = 0; pass < passes; ++pass)
        DoEvents();
}

// The please-wait form, then the hourglass, with passes of pending events after each; both are
// taken away however the list ends.
class BusyNotice {
public:
    BusyNotice(int passesAfterForm, int passesAfterPointer)
    {
        ShowForm<frmPleaseWait>(vbModeless);
        runEvents(passesAfterForm);
        Screen.setMousePointer(vbHourglass);
        runEvents(passesAfterPointer);
    }
    ~BusyNotice()
    {
        Screen.setMousePointer(vbDefault);
        UnloadForm<frmPleaseWait>();
    }
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;
};

// Writes into the buffer as it goes, so that a failure keeps what was listed before it.
class ListWriter {
public:
    explicit ListWriter(TextBuffer& list)
        : list_(list)
    {
    }

    void append(const QString& text) { list_.setText(list_.Text() + text); }

    // CR LF CR LF + entry for every row of the statement.
    void appendEntries(const QString& sql, const QString& key)
    {
        Recordset rs;
        if (!OpenQuestionRecordset(sql, rs, { platform::dao::Value(key.toStdString()) }))
            return;
        for (; !rs.Eof(); rs.MoveNext())
            append(kEntryBreak + field(rs, "StudyAid"));
        rs.Close();
    }

    // One section per row of the category statement, in the order the rows come.
    void appendCategorySections(const QString& sql, const Parameters& titles)
    {
        Recordset rs;
        if (!OpenQuestionRecordset(sql, rs, titles))
            return;
        for (; !rs.Eof(); rs.MoveNext()) {
            append(heading(field(rs, "ParentContent")));
            appendEntries(kCategoryEntriesSql, field(rs, "StudyAid"));
        }
        rs.Close();
    }

    void appendGeneralSection(const QString& key, const QString& title)
    {
        Recordset rs;
        if (!OpenQuestionRecordset(
                kGeneralEntriesSql, rs, { platform::dao::Value(key.toStdString()) }))
            return;
        append(kEntryBreak + heading(title));
        for (; !rs.Eof(); rs.MoveNext())
            append(kEntryBreak + field(rs, "StudyAid"));
        rs.Close();
    }

    void appendGeneralSections()
    {
        appendGeneralSection(QStringLiteral("N001"), QStringLiteral("Client Needs"));
        appendGeneralSection(QStringLiteral("P001"), QStringLiteral("The Nursing Process"));
    }

private:
    TextBuffer& list_;
};

// The category statement for the weak groups: one bound title per group, so that a title with an
// apostrophe is matched like any other.
QString weakCategoriesSql(int count)
{
    QStringList terms;
    for (int i = 0; i < count; ++i)
        terms << QStringLiteral("ParentContent = ?");
    return kCategoriesSql + terms.join(QStringLiteral(" OR "));
}

} // namespace

void ShowAllStudyAids(TextBuffer& list)
{
    try {
        BusyNotice busy(1, 1);
        ListWriter writer(list);
        list.setText({});
        writer.appendCategorySections(kAllCategoriesSql, {});
        writer.appendGeneralSections();
    } catch (const platform::base::Error& error) {
        ShowFailure(error, AppTitle());
    }
}

void ShowCustomStudyAids(TextBuffer& list)
{
    try {
        BusyNotice busy(2, 0);
        const TestState& s = testState();
        ListWriter writer(list);
        Parameters titles;
        for (int i = 1; i <= UBound(s.gsWeakCategories); ++i)
            titles.emplace_back(s.gsWeakCategories[static_cast<std::size_t>(i)].toStdString());
        if (!titles.empty())
            writer.appendCategorySections(
                weakCategoriesSql(static_cast<int>(titles.size())), titles);
        // Without a question there is no score to judge, and no general sections.
        if (s.giNumQuestions >= 1
            && static_cast<double>(s.giNumCorrect) / s.giNumQuestions * 100
                <= kGeneralSectionsThreshold)
            writer.appendGeneralSections();
    } catch (const platform::base::Error& error) {
        ShowFailure(error, AppTitle());
    }
}

} // namespace velmora

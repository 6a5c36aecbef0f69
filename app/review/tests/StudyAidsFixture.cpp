/*
 * Builds what the study-aids tests run on: a question bank written from lists of rows, the test
 * state the form reads, and the list texts expected for the sample rows. A test opens a bank
 * first, sets the state with scored() or finishTest(), then calls show(), whose form can be handed
 * to takeLog() or script() to look at the fake control. The expected texts are put together by
 * hand from the sample rows, so the two have to be changed together. Tear-down deletes the page
 * the form wrote.
 */
#include "app/review/tests/StudyAidsFixture.h"

#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "app/review/frmStudyAids.h"
#include "platform/base/TempFolder.h"
#include "platform/forms/Forms.h"

#include <stdexcept>

using namespace velmora;
using platform::dao::Value;
using platform::dao::testing::TableRows;

// Row order decides section order. The repeated H001 row still gives one section, while H005 and
// H006 give two sections under the same title.
const std::vector<StudyAidsFormTest::Row> StudyAidsFormTest::kContents = {
    { "Pediatric Nursing", "H002" },
    { "Fundamentals of Nursing", "H001" },
    { "Fundamentals of Nursing", "H001" },
    { "Medical-Surgical Nursing", "H005" },
    { "Medical-Surgical Nursing", "H006" },
    { "Women's Health", "H007" },
    { "Community Health Nursing", "H009" },
    { "Client Needs", "N001" },
};

// The three H001 rows make two entries in kFundamentals, but the three N001 rows stay three in
// kGeneralSections. H009 has no row here, which leaves its heading bare, and P001 is listed
// although kContents does not name it.
const std::vector<StudyAidsFormTest::Row> StudyAidsFormTest::kStudyAids = {
    { "H001", "Hygiene and mobility" },
    { "H002", "Growth and development" },
    { "H001", "Hygiene and mobility" },
    { "H001", "<i>Dosage Calculation</i>, oral doses" },
    { "H005", "Cardiac disorders" },
    { "H006", "Fluids workbook" },
    { "H007", "Antepartum care" },
    { "N001", "Test plan review" },
    { "N001", "Test plan review" },
    { "N001", "Delegation exercises" },
    { "P001", "The nursing process in practice" },
    { "X001", "Never listed" },
};

// A category section has no separator before its heading or after its last entry; only entries are
// preceded by blank lines. Sections can therefore be joined with a plain +.
const QString StudyAidsFormTest::kPediatric
    = QStringLiteral("<b>Pediatric Nursing</b>\r\n\r\nGrowth and development");
const QString StudyAidsFormTest::kFundamentals
    = QStringLiteral("<b>Fundamentals of Nursing</b>\r\n\r\nHygiene and mobility"
                     "\r\n\r\n<i>Dosage Calculation</i>, oral doses");
const QString StudyAidsFormTest::kWomensHealth
    = QStringLiteral("<b>Women's Health</b>\r\n\r\nAntepartum care");
// Unlike the category sections, these bring their own leading CR LF CR LF, even when nothing
// stands before them.
const QString StudyAidsFormTest::kGeneralSections
    = QStringLiteral("\r\n\r\n<b>Client Needs</b>\r\n\r\nTest plan review\r\n\r\nTest plan review"
                     "\r\n\r\nDelegation exercises"
                     "\r\n\r\n<b>The Nursing Process</b>\r\n\r\nThe nursing process in practice");
// Static objects in one source file are initialized from top to bottom, so the parts used here
// must stay defined above this line.
const QString StudyAidsFormTest::kCompleteList = kPediatric + kFundamentals
    + QStringLiteral("<b>Medical-Surgical Nursing</b>\r\n\r\nCardiac disorders"
                     "<b>Medical-Surgical Nursing</b>\r\n\r\nFluids workbook")
    + kWomensHealth + QStringLiteral("<b>Community Health Nursing</b>") + kGeneralSections;

namespace {

Value text(const QString& s)
{
    return Value(s.toStdString());
}

// The column names are in the order of the pair: first names the column for the pair's first
// member, second that for the other.
TableRows rowsOf(const char* table, const char* first, const char* second,
    const std::vector<StudyAidsFormTest::Row>& rows)
{
    TableRows out { table, { first, second }, {} };
    for (const auto& [a, b] : rows)
        out.rows.push_back({ text(a), text(b) });
    return out;
}

// Pads the number to three digits, so key(3) is "001003". openBank() and finishTest() both use it,
// which makes the finished test refer to questions the bank holds.
QString key(int i)
{
    return QStringLiteral("001%1").arg(i, 3, 10, QChar('0'));
}

} // namespace

void StudyAidsFormTest::SetUp()
{
    ProgramTest::SetUp();
    // A control that failed to register ends the set-up here, and the test body is not run.
    ASSERT_EQ(registration.result(), platform::com::S_OK);
}

void StudyAidsFormTest::TearDown()
{
    ProgramTest::TearDown();
    std::error_code ignored;
    // With the error code passed in, a failed removal does not throw, and a page that was never
    // written is no error.
    std::filesystem::remove_all(pagePath(), ignored);
}

void StudyAidsFormTest::openBank(
    const std::vector<Row>& contents, const std::vector<Row>& studyAids)
{
    // Lets one test open several banks in turn: the earlier one is closed before new files are
    // written.
    CloseDatabases();
    std::vector<FixtureQuestion> questions;
    for (int i = 1; i <= 3; ++i)
        questions.push_back({ key(i), false, "Man", "Ass" });
    const TableRows chapters { "v1chapters", { "chapnum", "chaptitle" },
        { { "1.0", "Fundamentals of Nursing" }, { "001", "Fundamentals care" } } };
    writeBank(questions,
        { chapters, rowsOf("Contents", "ParentContent", "StudyAid", contents),
            rowsOf("StudyAids", "Key", "StudyAid", studyAids) });
    ASSERT_TRUE(OpenDatabases());
}

// Sets the result directly, without any questions or answers. The weak groups follow a blank entry
// 0, so an empty list still leaves an array of one entry.
void StudyAidsFormTest::scored(int correct, int questions, const std::vector<QString>& weak)
{
    TestState& s = testState();
    s.giNumCorrect = correct;
    s.giNumQuestions = questions;
    s.gsWeakCategories = { QString() };
    s.gsWeakCategories.insert(s.gsWeakCategories.end(), weak.begin(), weak.end());
}

// Fills in the answers but leaves giNumCorrect alone, unlike scored().
void StudyAidsFormTest::finishTest(int correct)
{
    TestState& s = testState();
    s.giTestMode = kTest;
    s.giNumQuestions = 3;
    s.giCurQuestion = 3;
    for (TextArray* array : { &s.gsQuestionKeys, &s.gsUserAnswers, &s.gsCorrectAnswers,
             &s.gsQuestionProcess, &s.gsQuestionNeeds })
        ReDim(*array, 3);
    // Questions count from 1 and entry 0 stays unused. The right answer is "2" throughout, so
    // finishTest(2) stores "2", "2", "3": two right and one wrong.
    for (int i = 1; i <= 3; ++i) {
        const auto at = static_cast<std::size_t>(i);
        s.gsQuestionKeys[at] = key(i);
        s.gsCorrectAnswers[at] = QStringLiteral("2");
        s.gsUserAnswers[at] = i <= correct ? QStringLiteral("2") : QStringLiteral("3");
        s.gsQuestionProcess[at] = QStringLiteral("Step Ass");
        s.gsQuestionNeeds[at] = QStringLiteral("Needs Man");
    }
}

frmStudyAids& StudyAidsFormTest::show(bool showAll)
{
    // Set before the form is shown, because the list is made while it loads.
    testState().gbShowAllStudyAids = showAll;
    platform::forms::ShowForm<frmStudyAids>();
    frmStudyAids* form = platform::forms::LoadedForm<frmStudyAids>();
    // The function returns a reference, so a missing form cannot be passed on, and the fatal
    // assertions work only in functions returning void; the exception fails the test instead.
    if (!form)
        throw std::runtime_error("the study-aids form is not loaded");
    EXPECT_TRUE(form->QuillonPro1.Live()) << form->QuillonPro1.PanelText().toStdString();
    return *form;
}

StudyAidsFormTest::Lines StudyAidsFormTest::takeLog(frmStudyAids& form)
{
    return testsupport::takeFakeLog(form.QuillonPro1.Object());
}

platform::com::ComPtr<testsupport::fake::IFakeControlScript> StudyAidsFormTest::script(
    frmStudyAids& form)
{
    return testsupport::fakeScript(form.QuillonPro1.Object());
}

std::filesystem::path StudyAidsFormTest::pagePath()
{
    return platform::base::privateTempFolder() / "studyaids.htm";
}

std::string StudyAidsFormTest::pageUrl()
{
    return "file://" + pagePath().string();
}

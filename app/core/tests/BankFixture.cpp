/*
 * Builds small question banks on disk and runs tests against them in a temporary program folder.
 * pretestBank makes a question list, writeBank turns a list into table rows and two database files
 * made from the schema scripts, and openBank has the program open them. SetUp points the global
 * presenter, program folder and test state at the test; TearDown closes the databases before it
 * lets go of the folder they lie in.
 */
#include "app/core/tests/BankFixture.h"

#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "platform/base/ProgramFolder.h"
#include "platform/dao/testing/TestDatabaseBuilder.h"
#include "platform/forms/MessagePresenter.h"

#include <QStringList>

#include <fstream>
#include <sstream>
#include <stdexcept>

using platform::dao::Value;
using platform::dao::testing::TableRows;
using platform::dao::testing::TestDatabaseBuilder;

namespace {

// A schema script of data/sql, as the sample program folder is built from it.
std::string schemaScript(const char* name)
{
    const std::string path = std::string(VELMORA_SCHEMA_DIR) + "/" + name;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The text is tested as well as the file: inserting an empty file's buffer marks the receiving
    // stream as failed, not the file's own.
    if (!in || text.str().empty())
        throw std::runtime_error("cannot read the schema script " + path);
    return text.str();
}

Value text(const QString& s)
{
    return Value(s.toStdString());
}

} // namespace

void BankTest::SetUp()
{
    TempDirTest::SetUp();
    platform::forms::setMessagePresenter(&presenter);
    platform::base::setProgramFolder(dir());
    velmora::testState() = velmora::TestState {};
    velmora::ClearSelections(velmora::testState());
}

void BankTest::TearDown()
{
    velmora::CloseDatabases();
    platform::base::setProgramFolder({});
    // The presenter is a member of the fixture and dies with it, so the global pointer to it is
    // cleared here.
    platform::forms::setMessagePresenter(nullptr);
    EXPECT_EQ(presenter.unusedAnswers(), 0) << "answers were queued for boxes that never came";
    TempDirTest::TearDown();
}

std::string userSchemaWith(const std::string& statements)
{
    return schemaScript("user-schema.sql") + "\n" + statements;
}

void writeBank(const std::filesystem::path& folder, const std::vector<FixtureQuestion>& questions,
    const char* userSchema, const MoreTables& more)
{
    TableRows v1questions { "v1questions",
        { "key", "StemText", "CorrectText", "AnswerChar", "RationalText" }, {} };
    TableRows v1needs { "v1needs", { "key", "needs", "expr1" }, {} };
    TableRows v1process { "v1process", { "key", "process", "expr1" }, {} };
    for (const auto& q : questions) {
        // An alternate item has a null CorrectText and the answer N1:1, an ordinary one "A." and
        // the answer 2.
        v1questions.rows.push_back(
            { text(q.key), "Stem of " + q.key.toStdString(), q.alternate ? Value() : Value("A."),
                q.alternate ? Value("N1:1") : Value("2"), "Because." });
        // A question without a code gets no row rather than an empty one: 029001 of pretestBank
        // has a process row but no needs row.
        if (!q.needs.isEmpty())
            v1needs.rows.push_back({ text(q.key), text("Needs " + q.needs), text(q.needs) });
        if (!q.process.isEmpty())
            v1process.rows.push_back({ text(q.key), text("Step " + q.process), text(q.process) });
    }
    MoreTables tables { v1questions, v1needs, v1process };
    tables.insert(tables.end(), more.begin(), more.end());
    TestDatabaseBuilder builder(folder.string());
    builder.build("pravo5281.mdb", schemaScript("questions-schema.sql"), tables);
    builder.build("prvoTest.mdb", userSchema ? userSchema : schemaScript("user-schema.sql"));
}

void BankTest::writeDatabases(const std::vector<FixtureQuestion>& questions, const char* userSchema)
{
    writeBank(dir(), questions, userSchema);
}

void BankTest::openBank(const std::vector<FixtureQuestion>& questions, const char* userSchema)
{
    writeDatabases(questions, userSchema);
    ASSERT_TRUE(velmora::OpenDatabases());
}

std::vector<FixtureQuestion> pretestBank(int perCategory, int unlisted)
{
    const QStringList codes
        = { "Man", "Saf", "Gro", "Pre", "Cop", "Psy", "Bas", "Pha", "Red", "Phy" };
    const QStringList steps = { "Ass", "Ana", "Pla", "Imp", "Eva" };
    std::vector<FixtureQuestion> bank;
    for (int c = 0; c < codes.size(); ++c) {
        for (int q = 1; q <= perCategory; ++q) {
            // Chapter and number take three digits each: the fourth question of Saf is 002004.
            const QString key
                = QStringLiteral("%1%2").arg(c + 1, 3, 10, QChar(u'0')).arg(q, 3, 10, QChar(u'0'));
            // q starts at 1 and the steps at index 0, so questions 1 to 5 get Ana, Pla, Imp, Eva
            // and Ass; perCategory 5 gives each step one question per category.
            bank.push_back({ key, q % 4 == 0, codes[c], steps[q % steps.size()] });
        }
    }
    for (int q = 1; q <= unlisted; ++q)
        bank.push_back({ QStringLiteral("029%1").arg(q, 3, 10, QChar(u'0')), false, "", "Ass" });
    return bank;
}

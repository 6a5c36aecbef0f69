/*
 * Gives glossary tests a data folder and a question bank, plus helpers to wait on events and check
 * files and logs. SetUp runs first; a test then calls openGlossary, and dropGlossary only after
 * that, since it reopens the bank already written.
 */
#include "app/review/tests/GlossaryFixture.h"

#include "app/core/Databases.h"
#include "platform/base/TempFolder.h"
#include "platform/dao/Database.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <fstream>
#include <sstream>

void GlossaryFormTest::SetUp()
{
    ProgramTest::SetUp();
    ASSERT_EQ(registration.result(), platform::com::S_OK);
    std::filesystem::create_directories(folder() / "data");
}

void GlossaryFormTest::TearDown()
{
    ProgramTest::TearDown();
    // A test may leave a page, a directory or nothing here; the error code keeps a failed removal
    // from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(platform::base::privateTempFolder() / "PTA.html", ignored);
}

void GlossaryFormTest::openGlossary(const std::vector<Row>& rows)
{
    platform::dao::testing::TableRows glossary { "glossary", { "GlossaryWord", "Definition" }, {} };
    for (const auto& [term, definition] : rows)
        glossary.rows.push_back({ term.toStdString(), definition.toStdString() });
    writeBank({}, { glossary });
    ASSERT_TRUE(velmora::OpenDatabases());
}

void GlossaryFormTest::dropGlossary()
{
    velmora::CloseDatabases();
    platform::dao::Database::Open((folder() / "pravo5281.mdb").string(), "MS Access;PWD=KORVASTEL")
        .Execute("DROP TABLE glossary");
    ASSERT_TRUE(velmora::OpenDatabases());
}

bool GlossaryFormTest::waitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock, so one already true returns without running
    // events.
    while (!done()) {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

std::string fileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<std::string> callsOf(
    const std::vector<std::string>& log, const std::vector<std::string>& members)
{
    std::vector<std::string> calls;
    for (const std::string& line : log) {
        for (const std::string& member : members) {
            // The added space demands a whole name: "Navigate" takes "Navigate x 0" but not
            // "NavigateTo x".
            if (line == member || line.starts_with(member + " ")) {
                calls.push_back(line);
                // A line matching two members is still listed once.
                break;
            }
        }
    }
    return calls;
}

/*
 * Gives each test a temporary program folder with a logo, a reset test state and databases written
 * on request. SetUp must come before writeBank, which writes into that folder.
 */
#include "app/core/tests/ProgramFixture.h"

#include "app/core/Databases.h"
#include "app/core/TestState.h"
#include "platform/base/ProgramFolder.h"

#include <QImage>
#include <cstdlib>
#include <string>

void ProgramTest::SetUp()
{
    FormsTest::SetUp();
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "program.XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    std::filesystem::create_directories(folder_ / "images");
    QImage logo(kLogoWidth, kLogoHeight, QImage::Format_RGB32);
    logo.fill(kLogoColour);
    ASSERT_TRUE(
        logo.save(QString::fromStdString((folder_ / "images" / "logo.bmp").string()), "BMP"));
    platform::base::setProgramFolder(folder_);
    velmora::testState() = velmora::TestState {};
    velmora::ClearSelections(velmora::testState());
}

void ProgramTest::TearDown()
{
    FormsTest::TearDown();
    // The databases are closed before the folder that holds their files is deleted.
    velmora::CloseDatabases();
    platform::base::setProgramFolder({});
    std::filesystem::remove_all(folder_);
}

void ProgramTest::writeBank(
    const std::vector<FixtureQuestion>& questions, const MoreTables& more, const char* userSchema)
{
    // Removing a file that does not exist is no error, so the first write takes the same path.
    std::filesystem::remove(folder_ / "pravo5281.mdb");
    std::filesystem::remove(folder_ / "prvoTest.mdb");
    ::writeBank(folder_, questions, userSchema, more);
}

// The pages the program writes for its viewers, the glossary term's and the study aids', live in a
// folder of the program's own inside the temporary folder, closed to other users and gone when the
// program ends; a link planted under a page's name in the shared temporary folder is never
// followed.
#include "app/core/TestState.h"
#include "app/review/frmGlossaryTerm.h"
#include "app/review/frmStudyAids.h"
#include "app/review/tests/GlossaryFixture.h"
#include "platform/base/FileUrl.h"
#include "platform/base/TempFolder.h"
#include "platform/forms/Forms.h"

#include <QCoreApplication>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

using namespace velmora;
using namespace platform::forms;
namespace fs = std::filesystem;

namespace {

const char* const kPages[] = { "PTA.html", "studyaids.htm" };
// Set for a copy of this test binary that the test starts as the program whose end it watches:
// the temporary folder that copy is to use.
const char* const kChildTemp = "PRIVATE_PAGES_CHILD_TEMP";

class PrivatePagesTest : public GlossaryFormTest {
protected:
    // The complete study-aid list and a glossary term's pop-up shown as the program shows them;
    // returns the folder, in temp or temp itself, that holds both pages as files of their own, once
    // they are written; empty when they never were.
    fs::path showBothPages(const fs::path& temp)
    {
        openGlossary({ { "edema", "Swelling of the tissues." } });
        testState().gbShowAllStudyAids = true;
        ShowForm<frmStudyAids>();
        testState().gsFormParam = QStringLiteral("edema");
        LoadForm<frmGlossaryTerm>().Show();
        fs::path pages;
        waitFor([&] {
            pages = folderOfPages(temp);
            return !pages.empty();
        });
        return pages;
    }

    static fs::path folderOfPages(const fs::path& temp)
    {
        std::vector<fs::path> candidates { temp };
        for (const fs::directory_entry& entry : fs::directory_iterator(temp)) {
            if (entry.is_directory() && !entry.is_symlink())
                candidates.push_back(entry.path());
        }
        for (const fs::path& folder : candidates) {
            if (std::ranges::all_of(kPages, [&](const char* page) {
                    return fs::is_regular_file(fs::symlink_status(folder / page));
                }))
                return folder;
        }
        return {};
    }

    // The file URL the viewer was told to show, once the page was written.
    static std::vector<std::string> navigations(HtmlControl& viewer)
    {
        return callsOf(testsupport::takeFakeLog(viewer.Object()), { "Navigate" });
    }
};

// Links to a file of the user's planted under the pages' names in the temporary folder stay links
// and the file keeps its text; the pages go to a folder of this user's alone, inside the temporary
// folder, which the viewers are given as file URLs.
TEST_F(PrivatePagesTest, PagesLiveInAFolderOfTheProgramsOwn)
{
    const fs::path temp = platform::base::tempFolder();
    const fs::path victim = folder() / "victim.txt";
    std::ofstream(victim) << "not to be touched";
    for (const char* page : kPages) {
        fs::remove(temp / page);
        fs::create_symlink(victim, temp / page);
    }

    const fs::path pages = showBothPages(temp);

    ASSERT_FALSE(pages.empty()) << "both pages were written";
    EXPECT_NE(pages, temp);
    EXPECT_EQ(pages.parent_path(), temp);
    struct stat st { };
    ASSERT_EQ(::lstat(pages.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(fileBytes(victim), "not to be touched");
    for (const char* page : kPages) {
        SCOPED_TRACE(page);
        std::error_code notALink;
        EXPECT_EQ(fs::read_symlink(temp / page, notALink), victim);
        fs::remove(temp / page);
    }
    EXPECT_NE(fileBytes(pages / "PTA.html").find("<b>edema</b>"), std::string::npos);
    const auto urlOf = [&](const char* page) {
        return "Navigate " + platform::base::fileUrlFromPath((pages / page).string()) + " 0";
    };
    const std::vector<std::string> glossary
        = navigations(LoadedForm<frmGlossaryTerm>()->QuillonPro1);
    ASSERT_FALSE(glossary.empty());
    EXPECT_EQ(glossary.front(), urlOf("PTA.html"));
    const std::vector<std::string> studyAids = navigations(LoadedForm<frmStudyAids>()->QuillonPro1);
    ASSERT_FALSE(studyAids.empty());
    EXPECT_EQ(studyAids.front(), urlOf("studyaids.htm"));
}

// A copy of this test binary, started as the program, writes both pages into a folder of its own
// in the temporary folder it is given, says which, and ends: the folder is gone with it.
TEST_F(PrivatePagesTest, TheFolderGoesWhenTheProgramEnds)
{
    if (const char* childTemp = std::getenv(kChildTemp)) {
        setenv("TEMP", childTemp, 1);
        const fs::path pages = showBothPages(childTemp);
        std::ofstream(fs::path(childTemp) / "pages.txt") << pages.string();
        return;
    }

    const fs::path temp = folder() / "temp";
    fs::create_directories(temp);
    const ::testing::TestInfo& self = *::testing::UnitTest::GetInstance()->current_test_info();
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildTemp), QString::fromStdString(temp.string()));
    program.setProcessEnvironment(environment);
    program.start(QCoreApplication::applicationFilePath(),
        { QStringLiteral("--gtest_filter=%1.%2")
                .arg(QString::fromLatin1(self.test_suite_name()),
                    QString::fromLatin1(self.name())) });
    ASSERT_TRUE(program.waitForFinished(60000));
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(program.exitCode(), 0) << program.readAllStandardOutput().toStdString();

    std::string written;
    std::getline(std::ifstream(temp / "pages.txt"), written);
    const fs::path pages = written;
    ASSERT_FALSE(pages.empty()) << "the program wrote both pages";
    EXPECT_EQ(pages.parent_path(), temp);
    EXPECT_FALSE(fs::exists(pages));
    std::vector<fs::path> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(temp))
        left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<fs::path> { "pages.txt" });
}

} // namespace

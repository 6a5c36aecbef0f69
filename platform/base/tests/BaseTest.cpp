/*
 * Checks rectangle edges, error text and the choice of program and temporary folders. The folder
 * tests change process-wide state, the override and environment variables, and put back or clear
 * what they set.
 */
#include "platform/base/Error.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Rect.h"
#include "platform/base/TempFolder.h"

#include <QRect>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace platform::base;

TEST(Rect, RightAndBottomEdgesAreOutside)
{
    Rect r{10, 20, 30, 25};
    EXPECT_EQ(r.width(), 20);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_FALSE(r.contains(30, 20));
    EXPECT_FALSE(r.contains(10, 25));
    // QRect's right edge is inside: 10 + 20 - 1 = 29. Converting back must restore 30.
    QRect q = toQRect(r);
    EXPECT_EQ(q.right(), 29);
    EXPECT_EQ(fromQRect(q), r);
    // The larger of the left and top edges, 25 and 20, meet the smaller of the right and bottom
    // ones, 30 and 25.
    EXPECT_EQ(r.intersected({25, 0, 50, 50}), (Rect{25, 20, 30, 25}));
    // Sharing only the edge at 30 is no overlap.
    EXPECT_TRUE(r.intersected({30, 0, 50, 50}).isEmpty());
    EXPECT_EQ(r.united(Rect{}), r);
    EXPECT_EQ(r.united({0, 0, 5, 5}), (Rect{0, 0, 30, 25}));
}

TEST(Error, MessageCarriesNumberAndDescription)
{
    Error e(3021, "No current record.");
    EXPECT_EQ(e.message(), "Error: 3021, No current record.");
    EXPECT_EQ(e.number(), 3021);
}

TEST(Folders, ProgramFolderIsTheExecutablesUnlessOverridden)
{
    // The test program is built under either name, and finding it proves that the folder is the
    // executable's.
    EXPECT_TRUE(std::filesystem::exists(programFolder() / "platform_base_tests") ||
                std::filesystem::exists(programFolder() / "platform_base_tests_asan"));
    setProgramFolder("/some/where");
    EXPECT_EQ(programFolder(), "/some/where");
    // An empty path lifts the override for the tests that follow.
    setProgramFolder({});
}

TEST(Folders, TempPrefersTempThenTmpdir)
{
    setenv("TEMP", "/t1", 1);
    setenv("TMPDIR", "/t2", 1);
    EXPECT_EQ(tempFolder(), "/t1");
    unsetenv("TEMP");
    EXPECT_EQ(tempFolder(), "/t2");
    unsetenv("TMPDIR");
    EXPECT_FALSE(tempFolder().empty());
}

// The private folder: made in the temporary folder, closed to others, the same one while it stays
// as made, a new one when the temporary folder changes or the folder is gone or replaced; a
// temporary folder that does not exist is reported.
TEST(Folders, PrivateTempFolderIsTheProcesssOwn)
{
    namespace fs = std::filesystem;
    // mkdtemp writes the chosen name over the X characters, so pattern holds the real folder
    // afterwards.
    std::string pattern = (fs::temp_directory_path() / "private.XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    fs::create_directories(root / "a");
    fs::create_directories(root / "b");
    fs::create_directories(root / "elsewhere");
    // The link's target gets mode 0700, so that only the check for a link, not the mode, can
    // reject it in the step below.
    fs::permissions(root / "elsewhere", fs::perms::owner_all);
    std::ofstream(root / "file") << "x";
    // The steps' lambdas capture this by reference and so act on the folder of the latest
    // successful step.
    fs::path last;
    // The order matters: each step starts from the state left by the one before, and "same"
    // compares with that step's folder.
    const struct {
        const char* what;
        std::function<void()> before;
        const char* temp;
        bool same; // the folder of the step before
        long error = 0; // the error raised instead
    } steps[] = {
        { "first use", [] {}, "a", false },
        { "again", [] {}, "a", true },
        { "another temporary folder", [] {}, "b", false },
        { "gone", [&] { fs::remove_all(last); }, "b", false },
        { "a link in its place",
            [&] {
                fs::remove_all(last);
                fs::create_directory_symlink(root / "elsewhere", last);
            },
            "b", false },
        { "opened to others",
            [&] { fs::permissions(last, fs::perms::group_read, fs::perm_options::add); }, "b",
            false },
        { "no such temporary folder", [] {}, "missing", false, 76 },
        { "a file for a folder", [] {}, "file", false, 76 },
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Runs before the call, so the folder is spoiled while privateTempFolder still remembers
        // it as current.
        step.before();
        const fs::path temp = root / step.temp;
        setenv("TEMP", temp.c_str(), 1);
        if (step.error) {
            try {
                privateTempFolder();
                ADD_FAILURE() << "no error";
            } catch (const Error& error) {
                EXPECT_EQ(error.number(), step.error);
            }
            continue;
        }
        const fs::path folder = privateTempFolder();
        // On the first step last is empty, so the comparison is false as expected.
        EXPECT_EQ(folder == last, step.same);
        EXPECT_EQ(folder.parent_path(), temp);
        struct stat st { };
        // lstat does not follow links, so a link to a directory would fail the S_ISDIR check.
        ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, 0700u);
        EXPECT_EQ(st.st_uid, ::geteuid());
        last = folder;
    }
    // Keeps later callers of tempFolder from being sent to the root removed next.
    unsetenv("TEMP");
    // This also takes the private folders away; their removal at process exit ignores errors, so
    // finding them gone does no harm.
    fs::remove_all(root);
}

// The names URLs are saved under, made unique against what the target directory holds.
#include "control/load/navigation/SaveFileName.h"
#include "testsupport/TempDir.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace marvik;

namespace {

namespace fs = std::filesystem;

// Slashes in the query or the fragment do not count: report?q=a/b#c/d gives report, not d. A
// backslash separates like a slash. A URL that ends in a separator or has only a host gives an
// empty name.
TEST(SaveFileNames, TakeTheLastSegmentOfThePath)
{
    struct Case {
        std::string url;
        std::string name;
    };
    const Case cases[] = {
        { "http://h/dir/page.htm", "page.htm" },
        { "http://h/dir/report?q=a/b#c/d", "report" },
        { "http://h/dir/", "" },
        { "http://h", "" },
        { "http://h/dir\\sub\\x.gif", "x.gif" },
        { "file:///C:\\pages\\a.htm", "a.htm" },
        { "x.gif", "x.gif" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNameFromUrl(c.url), c.name) << c.url;
}

using SaveNames = testsupport::TempDirTest;

TEST_F(SaveNames, AreMadeFromTheUrlAndNumberedWhenTaken)
{
    struct Case {
        // Present in the directory: a file, "name/" a directory, "name>" a link to nowhere.
        std::vector<std::string> present;
        std::string url;
        bool unique;
        // Replaces the extension of the URL, so page.htm with .txt gives page.txt; when empty, the
        // URL keeps its own, or gets .htm if it has none.
        std::string extension;
        std::string name;
        // The highest number tried, itself included: with 3, Default3.htm is still given, and the
        // name comes back empty only once that is taken too.
        int lastNumber = LastSaveNumber;
    };
    const Case cases[] = {
        // The name and its extension.
        { {}, "http://h/dir/", false, "", "Default.htm" },
        { {}, "http://h/dir/report", false, "", "report.htm" },
        { {}, "http://h/a.b.txt", false, "", "a.b.txt" },
        { {}, "http://h/page.htm", false, ".txt", "page.txt" },
        { {}, "http://h/dir\\sub\\x.gif", false, "", "x.gif" },
        // Numbered until free, whatever holds the name.
        { { "Default.htm" }, "http://h/", false, "", "Default.htm" },
        { { "Default.htm" }, "http://h/", true, "", "Default1.htm" },
        { { "Default.htm", "Default1.htm" }, "http://h/", true, "", "Default2.htm" },
        { { "Default.htm>" }, "http://h/", true, "", "Default1.htm" },
        { { "report.htm/" }, "http://h/report", true, "", "report1.htm" },
        { { "a.b.txt" }, "http://h/a.b.txt", true, "", "a.b1.txt" },
        { { "page.txt" }, "http://h/page.htm", true, ".txt", "page1.txt" },
        // No free number: no name rather than one that exists.
        { { "Default.htm", "Default1.htm", "Default2.htm" }, "http://h/", true, "", "Default3.htm",
            3 },
        { { "Default.htm", "Default1.htm", "Default2.htm", "Default3.htm" }, "http://h/", true, "",
            "", 3 },
    };
    for (const Case& c : cases) {
        // The cases share one directory, so names left by an earlier case would shift the numbers
        // of the next.
        for (const fs::directory_entry& entry : fs::directory_iterator(dir()))
            fs::remove_all(entry.path());
        for (const std::string& name : c.present) {
            // The link's target is not created, so a check that follows links would find the name
            // free; the link itself has to count as taken.
            if (name.back() == '/')
                fs::create_directory(dir() / name);
            else if (name.back() == '>')
                fs::create_symlink(dir() / "nowhere", dir() / name.substr(0, name.size() - 1));
            else
                writeFile(name, "x");
        }
        // In the numbered cases the second call must find the same name still free, so the first
        // may not create the file it names.
        for (const std::string& directory : { dir().string(), dir().string() + "/" }) {
            EXPECT_EQ(
                MakeSaveFileName(c.url, c.unique, c.extension, directory, c.lastNumber), c.name)
                << c.url << " in " << directory;
        }
    }
}

TEST_F(SaveNames, LookInTheCurrentDirectoryWithoutADirectory)
{
    writeFile("Default.htm", "x");
    // The current directory belongs to the whole process and is put back below; EXPECT_EQ, unlike
    // an ASSERT, lets that happen even when the check fails.
    const fs::path previous = fs::current_path();
    fs::current_path(dir());
    EXPECT_EQ(MakeSaveFileName("http://h/", true, "", ""), "Default1.htm");
    fs::current_path(previous);
}

} // namespace

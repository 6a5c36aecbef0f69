// Internet shortcut files: the bytes written, failed writes that leave nothing behind, and files
// read back as a damaged or hostile disk may hold them.
#include "control/load/net/UrlShortcut.h"
#include "platform/base/FileUrl.h"
#include "testsupport/TempDir.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

using namespace marvik;

namespace {

namespace fs = std::filesystem;

using UrlShortcuts = testsupport::TempDirTest;

TEST_F(UrlShortcuts, AreWrittenAsTwoLines)
{
    const fs::path path = writeFile("a.url", std::string(200, 'o'));
    EXPECT_TRUE(WriteUrlShortcut("http://h/a b?x=1#f", path));
    std::ifstream in(path, std::ios::binary);
    const std::string bytes { std::istreambuf_iterator<char>(in), {} };
    EXPECT_EQ(bytes, "[InternetShortcut]\r\nURL=http://h/a b?x=1#f\r\n");
}

TEST_F(UrlShortcuts, AFailedWriteReportsItAndLeavesNothing)
{
    const fs::path missing = dir() / "missing" / "a.url";
    EXPECT_FALSE(WriteUrlShortcut("http://h/", missing));
    EXPECT_FALSE(fs::exists(missing.parent_path()));

    EXPECT_FALSE(WriteUrlShortcut("http://h/", "/dev/full"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // Nobody reads the FIFO: the write fails at once instead of waiting for a reader.
    const fs::path fifo = dir() / "fifo.url";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(WriteUrlShortcut("http://h/", fifo));
    EXPECT_TRUE(fs::is_fifo(fifo));

    // A disk that fills up after the first bytes, shown by a limit on the file size.
    const fs::path partial = dir() / "partial.url";
    rlimit previous;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    const auto handler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    small.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = WriteUrlShortcut("http://h/", partial);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(written);
    EXPECT_FALSE(fs::exists(fs::symlink_status(partial)));
}

TEST_F(UrlShortcuts, AreReadFromTheLineAfterTheSection)
{
    enum Kind { File, Written, Fifo, Directory, Nothing };
    const std::string shortcut = "[InternetShortcut]\r\nURL=http://h/\r\n";
    std::mt19937 random(61);
    std::string noise(1000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    struct Case {
        Kind kind;
        std::string name; // of the file made in the folder
        std::string bytes; // the file's, or for Written the URL written
        std::string url; // after the folder's URL, or a whole "http:" URL
        std::string found;
    };
    const Case cases[] = {
        { Written, "a.url", "http://h/a b?x=1#f", "a.url", "http://h/a b?x=1#f" },
        { File, "a.url", shortcut, "a.url", "http://h/" },
        // The section line: trimmed, any case, looked at over 72 characters only.
        { File, "a.url", "[internetshortcut]\r\nURL=http://h/\r\n", "a.url", "http://h/" },
        { File, "a.url", " \t[InternetShortcut] \r\nURL=http://h/\r\n", "a.url", "http://h/" },
        { File, "a.url", "[InternetShortcut]" + std::string(60, ' ') + "x\r\nURL=http://h/\r\n",
            "a.url", "http://h/" },
        { File, "a.url", std::string(55, ' ') + "[InternetShortcut]\r\nURL=http://h/\r\n", "a.url",
            "" },
        { File, "a.url", std::string(73, 'x') + "\r\nURL=http://h/\r\n", "a.url", "" },
        { File, "a.url", "[InternetShor", "a.url", "" },
        { File, "a.url", "[InternetShortcut]", "a.url", "" },
        // A long rest of the section line, and a line ending split wherever the reads split it.
        { File, "a.url", "[InternetShortcut]" + std::string(10000, ' ') + "\r\nURL=http://h/",
            "a.url", "http://h/" },
        { File, "a.url", "[InternetShortcut]" + std::string(4077, ' ') + "\r\nURL=http://h/",
            "a.url", "http://h/" },
        // One line ending of any kind; a blank line or another key before the URL hides it.
        { File, "a.url", "[InternetShortcut]\nURL=http://h/\n", "a.url", "http://h/" },
        { File, "a.url", "[InternetShortcut]\rURL=http://h/\r", "a.url", "http://h/" },
        { File, "a.url", "[InternetShortcut]\r\n\r\nURL=http://h/\r\n", "a.url", "" },
        { File, "a.url", "[InternetShortcut]\n\nURL=http://h/\n", "a.url", "" },
        { File, "a.url", "[InternetShortcut]\r\nIconIndex=0\r\nURL=http://h/\r\n", "a.url", "" },
        // The URL line: "URL" and more, the text after the first "=", trimmed.
        { File, "a.url", "[InternetShortcut]\r\nURL = http://h/ \t\r\n", "a.url", "http://h/" },
        { File, "a.url", "[InternetShortcut]\r\nurl=\"http://h/?a=b\"\r\n", "a.url",
            "http://h/?a=b" },
        { File, "a.url", "[InternetShortcut]\r\nURLX=http://h/\r\n", "a.url", "http://h/" },
        { File, "a.url", "[InternetShortcut]\r\nURLhttp://h/\r\n", "a.url", "" },
        { File, "a.url", "[InternetShortcut]\r\n URL=http://h/\r\n", "a.url", "" },
        { File, "a.url", "[InternetShortcut]\r\nURL=\r\n", "a.url", "" },
        { File, "a.url", "[InternetShortcut]\r\nURL=a", "a.url", "a" },
        { File, "a.url", "[InternetShortcut]\r\nURL=" + std::string(19996, 'a'), "a.url",
            std::string(16380, 'a') },
        { File, "a.url", std::string("[InternetShortcut]\r\nURL=http://h/\0x\r\n", 37), "a.url",
            "" },
        { File, "a.url", noise, "a.url", "" },
        // Which files are read.
        { File, "my page.url", shortcut, "my%20page.url", "http://h/" },
        { File, "A.URL", shortcut, "A.URL", "http://h/" },
        { File, "a", shortcut, "a%00.url", "" },
        { File, "a.txt", shortcut, "a.txt", "" },
        { File, "a.url", shortcut, "http://h/a.url", "" },
        { Fifo, "f.url", "", "f.url", "" },
        { Directory, "d.url", "", "d.url", "" },
        { Nothing, "", "", "missing.url", "" },
    };
    for (const Case& c : cases) {
        for (const fs::directory_entry& entry : fs::directory_iterator(dir()))
            fs::remove_all(entry.path());
        const fs::path path = dir() / c.name;
        if (c.kind == File)
            writeFile(c.name, c.bytes);
        else if (c.kind == Written)
            ASSERT_TRUE(WriteUrlShortcut(c.bytes, path));
        else if (c.kind == Fifo)
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        else if (c.kind == Directory)
            fs::create_directory(path);
        const std::string url = c.url.starts_with("http:")
            ? c.url
            : platform::base::fileUrlFromPath(dir().string()) + "/" + c.url;
        alarm(10); // a read that waits on the FIFO ends the test
        EXPECT_EQ(ReadUrlShortcut(url), c.found) << c.url << " holding " << c.bytes.substr(0, 80);
        alarm(0);
    }
}

} // namespace

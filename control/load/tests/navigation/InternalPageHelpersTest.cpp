// What the generated pages insert is escaped, the internal forms' values are read back as
// submitted, and saved streams land whole or not at all.
#include "control/load/navigation/HtmlEscape.h"
#include "control/load/navigation/PageSaving.h"
#include "control/load/net/CContentBuffer.h"
#include "control/load/page/FormValue.h"
#include "control/load/tests/FileSizeLimit.h"
#include "control/parser/CHtmlParser.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace marvik;

namespace {

namespace fs = std::filesystem;

TEST(InternalPageEscaping, TextAndAttributesOpenNoTags)
{
    struct Case {
        std::string raw;
        std::string text;
        std::string attribute;
    };
    const Case cases[] = {
        { "plain", "plain", "plain" },
        { "<b>Tom & Jerry</b>", "&lt;b&gt;Tom &amp; Jerry&lt;/b&gt;", "&lt;b>Tom & Jerry&lt;/b>" },
        { "\"><FORM ACTION=\"Quillon://Command/statuspage\">",
            "\"&gt;&lt;FORM ACTION=\"Quillon://Command/statuspage\"&gt;",
            "&quot;>&lt;FORM ACTION=&quot;Quillon://Command/statuspage&quot;>" },
        { "x;jsessionid=1?a=1&b=2", "x;jsessionid=1?a=1&amp;b=2", "x;jsessionid=1?a=1&b=2" },
        { "&amp;", "&amp;amp;", "&amp;" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeHtmlText(c.raw), c.text) << c.raw;
        EXPECT_EQ(EscapeHtmlAttribute(c.raw), c.attribute) << c.raw;
    }
}

TEST(InternalPageEscaping, AttributeValuesDecodeBackToTheUrl)
{
    // The parser decodes a quoted value's references: an escaped URL comes back byte for byte.
    const std::string urls[] = {
        "http://h/x;jsessionid=1?a=1&b=2",
        "http://h/a\"b<c>d",
    };
    for (const std::string& url : urls)
        EXPECT_EQ(CHtmlParser::DecodeEntities(EscapeHtmlAttribute(url)), url) << url;
}

TEST(InternalFormValues, RunToTheNextAmpersandOrToTheEnd)
{
    struct Case {
        std::string data;
        std::string name;
        std::string value;
    };
    const Case cases[] = {
        { "savename=a%20b.htm&url=http://h/x?a=1&b=2", "savename", "a b.htm" },
        { "savename=a%20b.htm&url=http://h/x?a=1&b=2", "url", "http://h/x?a=1&b=2" },
        { "dir=*.txt&x=1", "dir", "*.txt&x=1" },
        { "username=me&password=p%26w&authenticate=Go", "password", "p&w" },
        { "username=&password=x", "username", "" },
        // A blank as the form writes it, and a "+".
        { "username=ann+smith&password=a%2Bb", "username", "ann smith" },
        { "username=ann+smith&password=a%2Bb", "password", "a+b" },
        { "username=me", "password", "" },
        { "", "url", "" },
        // The first occurrence counts, even inside another name.
        { "xurl=1&url=2", "url", "1&url=2" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFormValue(c.data, c.name), c.value) << c.data << " " << c.name;
}

using PageSavingTest = testsupport::TempDirTest;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST_F(PageSavingTest, DefaultNamesAreUniqueWhereTheFileGoes)
{
    const fs::path download = dir() / "download";
    const fs::path current = dir() / "current";
    fs::create_directory(download);
    fs::create_directory(current);
    writeFile("download/report.htm", "x");
    writeFile("current/page.htm", "x");
    struct Case {
        std::string url;
        std::string extension;
        std::string downloadDir;
        std::string name;
    };
    const Case cases[] = {
        { "http://h/", "", download, "Default.htm" },
        { "http://h/a/report", "", "", "report.htm" },
        { "http://h/a/report", ".txt", download, "report.txt" },
        { "http://h/a/report", "", download, "report1.htm" },
        // An empty DownloadDir: the control's current directory decides.
        { "http://h/page.htm", "", "", "page1.htm" },
        { "http://h/page.htm", "", download, "page.htm" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefaultSaveName(c.url, c.extension, c.downloadDir, current), c.name) << c.url;
}

TEST_F(PageSavingTest, WritesTheWholeStreamOrNothing)
{
    // More than one piece, with every byte value.
    std::string bytes;
    for (int i = 0; i < 1500; ++i)
        bytes += static_cast<char>(i * 7);
    CContentBuffer stream(bytes);
    stream.Seek(700);

    EXPECT_EQ(SaveToFile(nullptr, dir(), "none.htm"), SaveNoStream);
    EXPECT_FALSE(fs::exists(dir() / "none.htm"));
    EXPECT_EQ(SaveToFile(&stream, dir() / "missing", "a.htm"), SaveCannotCreate);

    ASSERT_EQ(SaveToFile(&stream, dir(), "a.htm"), SaveOk);
    EXPECT_EQ(ReadAll(dir() / "a.htm"), bytes);
    // A directory given with its separator, and none: the name is a full path as it stands.
    ASSERT_EQ(SaveToFile(&stream, dir().string() + "/", "b.htm"), SaveOk);
    EXPECT_EQ(ReadAll(dir() / "b.htm"), bytes);
    ASSERT_EQ(SaveToFile(&stream, "", (dir() / "c.htm").string()), SaveOk);
    EXPECT_EQ(ReadAll(dir() / "c.htm"), bytes);

    // A write that fails half-way leaves no partial file.
    {
        test::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_EQ(SaveToFile(&stream, dir(), "d.htm"), SaveWriteFailed);
    }
    EXPECT_FALSE(fs::exists(dir() / "d.htm"));
}

} // namespace

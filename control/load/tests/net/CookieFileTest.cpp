// The cookie file: its bytes, damaged copies, and saving over it.
#include "control/load/net/CookieFile.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/tests/CookieTimes.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace marvik;
using namespace std::string_literals;
using test::At;

namespace {

namespace fs = std::filesystem;

// Checks the cookie file at two levels. WriteCookieFile and ReadCookieFile turn a list of cookies
// into bytes and back without judging them, so tests can build files that a jar would refuse to
// produce, cut them or patch them. CCookieJar sits on top: Load fixes the file's path and filters
// what it reads, Add marks the jar dirty, and Save writes only when it has both a path and a dirty
// jar. The fixture gives its jar a settable clock, which decides which cookies have expired.
CHttpCookie Cookie(const std::string& name, const std::string& value, const std::string& domain,
    const std::string& path, std::int64_t expiry, bool secure = false)
{
    CHttpCookie cookie;
    cookie.name = name;
    // The name is part of this string, so its stored length is the value's plus the name's plus
    // one: a name of 1 letter and a value of 253 make 255.
    cookie.nameValue = name + "=" + value;
    cookie.domain = domain;
    cookie.path = path;
    cookie.expiry = static_cast<std::int32_t>(expiry);
    // Both flags are set as for a cookie that came from a file, so that cookies built here can be
    // compared directly with loaded ones.
    cookie.transient = false;
    cookie.fresh = false;
    cookie.secure = secure;
    return cookie;
}

// A file that cannot be opened gives an empty string, the same as an empty file.
std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Directory order is unspecified, so comparing the result with a list is reliable only for a
// single entry.
std::vector<std::string> Listing(const fs::path& dir)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    return names;
}

// Bytes written as pairs of hexadecimal digits; blanks are for the reader.
std::string Hex(std::string_view digits)
{
    std::string bytes;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (digits[i] == ' ')
            continue;
        // Takes two digits at once; the extra step below skips the second. Blanks may therefore
        // stand between pairs but not inside one: "FF A00F" gives the three bytes FF, A0 and 0F.
        bytes += static_cast<char>(std::stoi(std::string(digits.substr(i, 2)), nullptr, 16));
        ++i;
    }
    return bytes;
}

// Reads a copy of the bytes in a block of exactly their size, so that AddressSanitizer sees any
// read past the end.
std::vector<CHttpCookie> ReadExactCopy(const std::string& bytes)
{
    // A std::string keeps a terminator after its last byte, which would hide a read one past the
    // end. An empty input is fine too: an array of length zero is a valid allocation.
    const std::unique_ptr<char[]> copy(new char[bytes.size()]);
    bytes.copy(copy.get(), bytes.size());
    return ReadCookieFile(std::string_view(copy.get(), bytes.size()));
}

class CookieFile : public testsupport::TempDirTest {
protected:
    // The closing slash matters: Load is given a folder in this form, and the jar's file path is
    // then exactly FilePath().
    std::string Folder() const { return dir().string() + "/"; }
    fs::path FilePath() const { return dir() / "TSLW.CKI"; }

    // Declared before the jar, whose clock reads it through this, so that it has its value before
    // the jar is built. A test can move time by assigning to it.
    std::int64_t now = At(2000, 1, 1);
    CCookieJar jar { [this] { return now; } };
};

TEST_F(CookieFile, SavesPersistentCookiesByteForByteAndReadsThemBack)
{
    const std::string value255 = std::string(253, 'v'); // "b=" and 253 bytes
    const std::string value4000 = std::string(3998, 'w');
    const std::string value70000 = std::string(69998, 'w');
    // There is no file yet; the call is needed because it gives the jar the path that Save writes
    // to.
    jar.Load(Folder());
    CHttpCookie transient = Cookie("t", "2", "www.example.com", "/", At(2005, 1, 1));
    transient.transient = true;
    ASSERT_TRUE(jar.Add(Cookie("a", "1", "www.example.com", "/", 1000000000)));
    // Add accepts this transient cookie and the expired "e" below, but neither appears in the
    // expected bytes: leaving them out is up to Save.
    ASSERT_TRUE(jar.Add(transient));
    ASSERT_TRUE(jar.Add(Cookie("b", value255, "example.com", "/dir", 1000000001, true)));
    ASSERT_TRUE(jar.Add(Cookie("e", "1", "www.example.com", "/", At(1999, 1, 1)))); // expired
    ASSERT_TRUE(jar.Add(Cookie("c", value4000, "www.example.com", "/", 1000000002)));
    // Past the size bound.
    ASSERT_FALSE(jar.Add(Cookie("d", value70000, "www.example.com", "/", 1000000003)));

    // In the bytes expected below, numbers are little-endian: the expiry 1000000000 is 0x3B9ACA00,
    // written 00CA9A3B, and the length 4000 is 0x0FA0, written A00F after an FF. The class is
    // named once, before the first object; the later ones begin with the two bytes 0180 instead.
    ASSERT_EQ(jar.Save(), 0);
    // A successful save does not clear the flag, so it cannot be used to tell whether the file is
    // up to date.
    EXPECT_TRUE(jar.IsDirty());
    // clang-format off
    const std::string expected =
        Hex("FFFF 0100 0B00") + "CHttpCookie"
        + Hex("01") + "a" + Hex("03") + "a=1" + Hex("0F") + "www.example.com" + Hex("01") + "/"
        + Hex("00CA9A3B 00000000")
        + Hex("0180")
        + Hex("01") + "b" + Hex("FF FF00") + "b=" + value255 + Hex("0B") + "example.com"
        + Hex("04") + "/dir" + Hex("01CA9A3B 01000000")
        + Hex("0180")
        + Hex("01") + "c" + Hex("FF A00F") + "c=" + value4000 + Hex("0F")
        + "www.example.com" + Hex("01") + "/" + Hex("02CA9A3B 00000000");
    // clang-format on
    EXPECT_EQ(ReadBytes(FilePath()), expected);
    // Nothing but the cookie file is left in the folder, so no helper file outlives the save.
    EXPECT_EQ(Listing(dir()), std::vector<std::string> { "TSLW.CKI" });

    CCookieJar reader([this] { return now; });
    EXPECT_EQ(reader.Load(Folder()), 0);
    EXPECT_EQ(reader.GetFilePath(), FilePath().string());
    EXPECT_EQ(reader.GetCookies(),
        (std::vector<CHttpCookie> { Cookie("a", "1", "www.example.com", "/", 1000000000),
            Cookie("b", value255, "example.com", "/dir", 1000000001, true),
            Cookie("c", value4000, "www.example.com", "/", 1000000002) }));
    EXPECT_FALSE(reader.IsDirty());
}

TEST(CookieFileStrings, TakeTheLengthFormOfTheirSize)
{
    struct Case {
        std::size_t length;
        std::string prefix;
    };
    // Lengths up to 254 take one byte, up to 0xFFFD an FF and two bytes, and larger ones FF FF FF
    // and four bytes: 70000 is 0x00011170, hence 70 11 01 00. 0xFFFE already needs the long form,
    // since FF FE FF marks a string of the other character width. Prefixes containing a zero byte
    // need the s suffix, or the string would end at that byte.
    const Case cases[] = {
        { 0, "\x00"s },
        { 254, "\xFE" },
        { 255, "\xFF\xFF\x00"s },
        { 0xFFFD, "\xFF\xFD\xFF" },
        { 0xFFFE, "\xFF\xFF\xFF\xFE\xFF\x00\x00"s },
        { 70000, "\xFF\xFF\xFF\x70\x11\x01\x00"s },
    };
    // Six bytes come before the class name and the name has 11 letters; the cookie's name, the
    // first string of the object, starts right after.
    const std::size_t classHeader = 17;
    for (const Case& c : cases) {
        // An expiry of 1 is long past and the longest names exceed the jar's size bound, yet the
        // cookie must come back: those rules belong to the jar, not to the file format.
        CHttpCookie cookie = Cookie(std::string(c.length, 'n'), "1", "www.example.com", "/", 1);
        const std::string bytes = WriteCookieFile({ cookie });
        EXPECT_EQ(bytes.substr(classHeader, c.prefix.size()), c.prefix) << c.length;
        EXPECT_EQ(ReadExactCopy(bytes), std::vector<CHttpCookie> { cookie }) << c.length;
    }
}

TEST(CookieFileDamage, TruncatedCopiesKeepTheCookiesBeforeTheCut)
{
    const std::vector<CHttpCookie> cookies = {
        Cookie("a", "1", "www.example.com", "/", 1000000000),
        Cookie("b", std::string(300, 'v'), "example.com", "/dir", 1000000001, true),
        Cookie("c", std::string(0x10000, 'w'), "www.example.com", "/", 1000000002),
    };
    // Size of the file holding the first n cookies. It is also where the nth one ends in the full
    // file, as the format has neither a count at the front nor a trailer. The first two ends are
    // 49 and 383.
    std::vector<std::size_t> ends;
    for (std::size_t n = 1; n <= cookies.size(); ++n)
        ends.push_back(
            WriteCookieFile(std::vector<CHttpCookie>(cookies.begin(), cookies.begin() + n)).size());
    const std::string bytes = WriteCookieFile(cookies);

    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        // Trying each cut in the 64 KB value would be slow. All cuts up to 700 cover the first two
        // cookies and the start of the third, the last 65 cover the fields after its long value,
        // and between them only multiples of 4096 are tried.
        if (cut > 700 && cut + 64 < bytes.size() && cut % 4096 != 0)
            continue;
        std::size_t whole = 0;
        // A cookie counts only if its last byte is there: a cut at 382 keeps one cookie, a cut at
        // 383 keeps two.
        while (whole < ends.size() && ends[whole] <= cut)
            ++whole;
        EXPECT_EQ(ReadExactCopy(bytes.substr(0, cut)),
            std::vector<CHttpCookie>(cookies.begin(), cookies.begin() + whole))
            << cut;
    }
}

TEST(CookieFileDamage, DamageEndsTheReading)
{
    const CHttpCookie first = Cookie("a", "1", "www.example.com", "/", 1000000000);
    const CHttpCookie second = Cookie("b", "2", "example.com", "/", 1000000001);
    const std::string good = WriteCookieFile({ first, second });
    // Offset of the second object's two-byte class tag; the length byte of its name follows at
    // secondAt + 2.
    const std::size_t secondAt = WriteCookieFile({ first }).size();
    // Works on a copy, and the replacement may differ in length from what it replaces, which moves
    // the bytes behind it.
    auto patched = [&](std::size_t at, std::size_t length, const std::string& bytes) {
        return std::string(good).replace(at, length, bytes);
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t kept;
    };
    // Damage to the class header at the start leaves nothing, while damage in the second object
    // leaves the first. Repeating the full 17-byte class header in place of the short tag is
    // valid, so both cookies survive.
    const Case cases[] = {
        { "an intact file", good, 2 },
        { "an empty file", "", 0 },
        { "a byte after the last object", good + "\x01", 2 },
        { "the class named again", patched(secondAt, 2, good.substr(0, 17)), 2 },
        { "the first object naming no class", patched(0, 17, "\x01\x80"), 0 },
        { "another schema", patched(2, 2, "\x02\x00"s), 0 },
        { "another class", patched(6, 11, "CHttpCookiX"), 0 },
        { "a class name longer than the file", patched(4, 2, "\xFF\xFF"), 0 },
        { "an unknown class index", patched(secondAt, 2, "\x02\x80"), 1 },
        { "a reference to an object", patched(secondAt, 2, "\x01\x00"s), 1 },
        { "a big-object tag", patched(secondAt, 2, "\xFF\x7F"), 1 },
        { "a DWORD string length past the end",
            patched(secondAt + 2, 1, "\xFF\xFF\xFF\xFF\xFF\xFF\xFF"), 1 },
        { "a WORD string length past the end", patched(secondAt + 2, 1, "\xFF\xFD\xFF"), 1 },
        { "a string of the other character width", patched(secondAt + 2, 1, "\xFF\xFE\xFF"), 1 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadExactCopy(c.bytes).size(), c.kept) << c.what;
}

TEST_F(CookieFile, LoadKeepsUnexpiredCookiesThatTheJarWouldTake)
{
    // Written without going through a jar, so the file can hold what Add would refuse; only "a"
    // and "d" pass. "now" expires at exactly the current time and is dropped: a cookie is valid
    // only while its expiry lies ahead. "big" breaks the 4 KB bound.
    writeFile("TSLW.CKI",
        WriteCookieFile({ Cookie("a", "1", "www.example.com", "/", At(2010, 1, 1)),
            Cookie("old", "1", "www.example.com", "/", At(1999, 12, 31)),
            Cookie("now", "1", "www.example.com", "/", At(2000, 1, 1)),
            Cookie("x", "1\r\nX-Injected: 1", "www.example.com", "/", At(2010, 1, 1)),
            Cookie("p", "1", "www.example.com", "/\n", At(2010, 1, 1)),
            Cookie("d", "1", "example.com", "/", At(2010, 1, 1)),
            Cookie("suffix", "1", ".co.uk", "/", At(2010, 1, 1)),
            Cookie("big", std::string(5000, 'b'), "www.example.com", "/", At(2010, 1, 1)) }));
    jar.Load(Folder());
    EXPECT_EQ(jar.GetCookies(),
        (std::vector<CHttpCookie> { Cookie("a", "1", "www.example.com", "/", At(2010, 1, 1)),
            Cookie("d", "1", "example.com", "/", At(2010, 1, 1)) }));
    EXPECT_EQ(jar.GetCookieHeader("www.example.com", "/"), "a=1; d=1");
    // Dropping cookies during a load does not count as a change, so the file is not rewritten for
    // that alone.
    EXPECT_FALSE(jar.IsDirty());

    // A file cut inside its second cookie gives the first.
    const std::string bytes = ReadBytes(FilePath());
    // Cookie "a" is first in the jar and in the file, so the size of a file with it alone is where
    // the second object starts; 5 more bytes end inside that object.
    writeFile("cut/TSLW.CKI", bytes.substr(0, WriteCookieFile({ jar.GetCookies()[0] }).size() + 5));
    CCookieJar cut([this] { return now; });
    cut.Load(Folder() + "cut/");
    EXPECT_EQ(cut.GetCookieHeader("www.example.com", "/"), "a=1");
}

TEST_F(CookieFile, LoadKeepsNoMoreCookiesOfADomainThanTheJarWould)
{
    std::vector<CHttpCookie> stored;
    for (int i = 0; i < 60; ++i)
        stored.push_back(
            Cookie("c" + std::to_string(i), "1", "www.example.com", "/", At(2010, 1, 1)));
    writeFile("TSLW.CKI", WriteCookieFile(stored));
    jar.Load(Folder());
    // The bound is 50 for a domain and the earliest in the file give way: c0 to c9 go, c10 to c59
    // stay in order.
    EXPECT_EQ(jar.GetCookies(), std::vector<CHttpCookie>(stored.begin() + 10, stored.end()));
}

TEST_F(CookieFile, SaveNeedsADirtyJarAndAFile)
{
    // This jar is dirty but was never given a folder by Load, so Save has nowhere to write.
    CCookieJar unnamed([this] { return now; });
    ASSERT_TRUE(unnamed.Add(Cookie("a", "1", "www.example.com", "/", At(2010, 1, 1))));
    EXPECT_EQ(unnamed.Save(), -1);

    const std::string before = WriteCookieFile({ Cookie("old", "1", "example.com", "/", 1 << 30) });
    writeFile("TSLW.CKI", before);
    jar.Load(Folder());
    EXPECT_EQ(jar.Save(), -1); // nothing changed
    ASSERT_TRUE(jar.Add(Cookie("a", "1", "www.example.com", "/", At(2010, 1, 1))));
    // Emptying the jar also clears the flag, so the following Save refuses and the old cookies
    // stay in the file.
    jar.RemoveAll();
    EXPECT_FALSE(jar.IsDirty());
    EXPECT_EQ(jar.Save(), -1);
    EXPECT_EQ(ReadBytes(FilePath()), before);
}

TEST_F(CookieFile, FailedSaveKeepsTheJarDirtyAndTheFolderClean)
{
    const CHttpCookie cookie = Cookie("a", "1", "www.example.com", "/", At(2010, 1, 1));

    // The folder named is a regular file: nothing can be created in it.
    const fs::path folder = writeFile("cookies", "not a folder");
    // The load finds no cookies, but the jar keeps the path, which lets the later Save succeed
    // without another Load.
    jar.Load(folder.string() + "/");
    ASSERT_TRUE(jar.GetCookies().empty());
    ASSERT_TRUE(jar.Add(cookie));
    EXPECT_EQ(jar.Save(), -1);
    // The flag must survive the failure, because a Save on a jar that is not dirty returns -1
    // without writing; the retry below relies on it.
    EXPECT_TRUE(jar.IsDirty());

    // Once it is a folder, the next save writes the cookies.
    fs::remove(folder);
    fs::create_directory(folder);
    EXPECT_EQ(jar.Save(), 0);
    EXPECT_EQ(ReadBytes(folder / "TSLW.CKI"), WriteCookieFile({ cookie }));

    // The file's name taken by a folder: the new file cannot be renamed over it and goes.
    CCookieJar blocked([this] { return now; });
    fs::create_directories(dir() / "blocked" / "TSLW.CKI");
    blocked.Load(Folder() + "blocked/");
    ASSERT_TRUE(blocked.Add(cookie));
    EXPECT_EQ(blocked.Save(), -1);
    EXPECT_TRUE(blocked.IsDirty());
    // The entry listed is the folder created above. A second name here would be the new file left
    // behind by the failed rename.
    EXPECT_EQ(Listing(dir() / "blocked"), std::vector<std::string> { "TSLW.CKI" });
}

} // namespace

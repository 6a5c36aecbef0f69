// Embedded objects loaded from the scripted server and from the control's internal pictures: the
// kind and decoder each answer gets, the rule that drops pictures decoded no further than 24
// percent, videos and sounds copied into temporary files, answers that fail an object, and the
// shared placeholder pictures.
#include "control/load/tests/FileSizeLimit.h"
#include "control/load/tests/ObjectTesting.h"
#include "control/render/tests/BmpWriter.h"
#include "control/render/tests/JpegFiles.h"
#include "platform/base/TempFolder.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace marvik;
using testsupport::HttpStep;
namespace fs = std::filesystem;

namespace {

std::string GifFile()
{
    return test::StripedGif(6, 4);
}

std::string BmpFile()
{
    test::BmpFile file;
    file.width = 3;
    file.height = 2;
    file.bits = 24;
    file.pixels
        = test::PackRows(24, { { 0xFF0000, 0x00FF00, 0x0000FF }, { 0, 0xFFFFFF, 0x808080 } });
    return test::AsText(test::WriteBmp(file));
}

std::string JpegFile()
{
    return test::AsText(test::Compress(test::SolidBlocks(2, JCS_RGB)));
}

// The start of a Targa file: no signature that names another format.
const std::string TgaFile
    = std::string("\0\0\2\0\0\0\0\0\0\0\0\0\4\0\4\0\x18\0", 18) + std::string(48, '\x7F');

// A sound: its bytes go to a file as they are.
const std::string WavFile = "RIFF\x24\0\0\0WAVEfmt " + test::Pattern(200);

std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

// The temporary files objects made, by name.
std::vector<std::string> MediaFiles()
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(platform::base::tempFolder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("WM", 0) == 0)
            names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

class EmbeddedObject : public test::ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        for (const std::string& name : MediaFiles())
            fs::remove(platform::base::tempFolder() / name);
    }
};

struct KindCase {
    const char* name;
    std::string type; // Content-Type; none when empty
    std::string path; // on the server, or an internal URL
    std::string body;
    int kind;
    bool shown; // done and not failed: GetObject answers the object
};

} // namespace

// The declared type comes first, then the extension, then the first bytes of a picture; the
// decoder follows the kind.
TEST_F(EmbeddedObject, KindAndDecoder)
{
    const std::string gif = GifFile();
    const KindCase cases[] = {
        { "a GIF served as image/jpeg", "image/jpeg", "/a.jpg", gif, CEmbeddedObject::KindGif,
            true },
        { "x.bmp without a type", "", "/x.bmp", BmpFile(), CEmbeddedObject::KindBmp, true },
        { "JPEG bytes at x.gif", "", "/x.gif", JpegFile(), CEmbeddedObject::KindJpeg, true },
        { "image/Targa, which nothing decodes", "image/Targa", "/t.tga", TgaFile,
            CEmbeddedObject::KindTga, false },
        { "a .targa without a type", "", "/t.targa", TgaFile, CEmbeddedObject::KindTga, false },
        { "no type, no extension, GIF bytes", "", "/picture", gif, CEmbeddedObject::KindGif, true },
        { "no type, no extension, bytes of no picture: the GIF decoder fails", "", "/blob",
            "not a picture at all", CEmbeddedObject::KindGif, false },
        { "a type of no picture at a .bmp path", "text/plain", "/b.bmp", BmpFile(),
            CEmbeddedObject::KindBmp, true },
        { "audio/wav before the extension", "audio/WAV", "/s.gif", WavFile,
            CEmbeddedObject::KindWav, true },
        { "one byte is no picture", "image/gif", "/short.gif", "G", CEmbeddedObject::KindGif,
            false },
        { "an internal picture", "", "Quillon://Internal/297", "", CEmbeddedObject::KindGif, true },
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool internal = c.path.rfind("Quillon:", 0) == 0;
        const std::string url = internal ? c.path : Serve(c.path, c.type, c.body);
        CEmbeddedObject* object = Loaded(url);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetKind(), c.kind);
        EXPECT_EQ(object->GetState(), c.shown ? StateDone : StateFailed);
        EXPECT_EQ(object->HasFailed(), !c.shown);
        EXPECT_EQ(Drawn(url), c.shown ? "object" : "failed");
        if (c.shown && c.kind != CEmbeddedObject::KindWav) {
            ASSERT_NE(object->GetImage(), nullptr);
            EXPECT_EQ(object->GetImage()->GetPercentDecoded(), 100);
        }
    }
}

// A picture is decoded as far as its bytes go. A BMP cut short is kept when more than 24 percent of
// it decoded, though it counts as failed while it is not whole; at 24 percent or less it is
// dropped. A GIF whose data ends early is complete with the rows it has, the rest blank, and a
// JPEG's decoder fills the rows missing; a JPEG the decoder cannot store decodes to nothing.
TEST_F(EmbeddedObject, PicturesCutShort)
{
    test::BmpFile file;
    file.width = 8;
    file.height = 100;
    file.bits = 24;
    file.pixels.assign(24 * 100, 0x5A);
    const std::string bmp = test::AsText(test::WriteBmp(file));
    const std::size_t rows = bmp.size() - file.pixels.size(); // where the rows begin
    const std::string gif = test::StripedGif(8, 100);
    const std::string jpeg = test::AsText(test::Compress(test::Photo(96, 96, JCS_RGB)));
    const std::string cmyk = test::AsText(test::Compress(test::SolidBlocks(2, JCS_CMYK)));
    struct Case {
        const char* name;
        std::string bytes; // served without a Content-Length
        std::string extension;
        int least, most; // percent the bytes decode to
        int state;
        bool imageKept;
        std::string drawn;
    };
    const Case cases[] = {
        { "a BMP with a tenth of its rows", bmp.substr(0, rows + 24 * 10), "bmp", 10, 10,
            StateFailed, false, "failed" },
        { "a BMP with a quarter of its rows", bmp.substr(0, rows + 24 * 25), "bmp", 25, 25,
            StateDone, true, "failed" },
        { "a BMP short of its last row", bmp.substr(0, bmp.size() - 24), "bmp", 99, 99, StateDone,
            true, "failed" },
        { "a whole BMP", bmp, "bmp", 100, 100, StateDone, true, "object" },
        { "a GIF with a tenth of its bytes", gif.substr(0, gif.size() / 10), "gif", 100, 100,
            StateDone, true, "object" },
        { "a JPEG with two thirds of its bytes", jpeg.substr(0, jpeg.size() * 2 / 3), "jpg", 100,
            100, StateDone, true, "object" },
        { "a CMYK JPEG", cmyk, "jpg", 0, 0, StateFailed, false, "failed" },
    };
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::LoadedImage reference(c.bytes, "x." + c.extension);
        ASSERT_GE(reference.image.GetPercentDecoded(), c.least) << "the bytes fit the case";
        ASSERT_LE(reference.image.GetPercentDecoded(), c.most) << "the bytes fit the case";

        const std::string url
            = Serve("/cut" + std::to_string(++next) + "." + c.extension, "", c.bytes);
        CEmbeddedObject* object = Loaded(url);
        EXPECT_EQ(object->GetState(), c.state);
        EXPECT_EQ(object->GetImage() != nullptr, c.imageKept);
        if (c.imageKept) {
            EXPECT_EQ(object->GetImage()->GetPercentDecoded(), reference.image.GetPercentDecoded());
        }
        EXPECT_EQ(object->HasFailed(), c.drawn == "failed");
        EXPECT_EQ(Drawn(url), c.drawn);
    }
}

// Videos and sounds are copied into new private files of the temporary folder under the first free
// name; a name that exists, even as a link, is passed over and left as it is.
TEST_F(EmbeddedObject, MediaFiles)
{
    const fs::path folder = platform::base::tempFolder();
    const std::string first = Serve("/first.wav", "audio/wav", WavFile);
    CEmbeddedObject* sound = Loaded(first);
    EXPECT_EQ(sound->GetTempFile(), (folder / "WM0001.wav").string());
    EXPECT_EQ(FileText(sound->GetTempFile()), WavFile);
    struct stat info { };
    ASSERT_EQ(stat(sound->GetTempFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    EXPECT_FALSE(sound->HasFailed());
    EXPECT_EQ(Drawn(first), "object");
    EXPECT_EQ(sound->GetImage(), nullptr);

    CEmbeddedObject* second = Loaded(Serve("/second.wav", "", WavFile));
    EXPECT_EQ(second->GetTempFile(), (folder / "WM0002.wav").string());

    // A link planted under the first name points at a file of someone else's.
    const fs::path victim = folder / "victim.txt";
    std::ofstream(victim) << "keep";
    fs::create_symlink(victim, folder / "WM0001.avi");
    const std::string video = Serve("/clip.avi", "", "clip bytes");
    CEmbeddedObject* clip = Loaded(video);
    EXPECT_EQ(clip->GetKind(), CEmbeddedObject::KindAvi);
    EXPECT_EQ(clip->GetTempFile(), (folder / "WM0002.avi").string());
    EXPECT_EQ(FileText(clip->GetTempFile()), "clip bytes");
    EXPECT_EQ(FileText(victim.string()), "keep");
    EXPECT_TRUE(fs::is_symlink(folder / "WM0001.avi"));

    // The files go with their objects, once the status messages have let go of them too.
    const std::string file = sound->GetTempFile();
    seam.Take();
    objects().RemoveObject(first, true);
    objects().PollJobs();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(
        MediaFiles(), (std::vector<std::string> { "WM0001.avi", "WM0002.avi", "WM0002.wav" }));
}

// A copy the disk cannot hold fails the object and leaves no file behind.
TEST_F(EmbeddedObject, AFailedCopyLeavesNoFile)
{
    const std::string url = Serve("/big.wav", "audio/wav", test::Pattern(20000));
    CEmbeddedObject* sound = nullptr;
    {
        const test::FileSizeLimit limit(1000);
        ASSERT_TRUE(limit.IsSet());
        sound = Loaded(url);
    }
    EXPECT_EQ(sound->GetState(), StateFailed);
    EXPECT_TRUE(sound->HasFailed());
    EXPECT_EQ(sound->GetTempFile(), "");
    EXPECT_EQ(Drawn(url), "failed");
    EXPECT_EQ(MediaFiles(), std::vector<std::string> {});
}

// Answers that fail an object whatever their body holds.
TEST_F(EmbeddedObject, FailingAnswers)
{
    const std::string gif = GifFile();
    const std::string tall = test::StripedGif(8, 100);
    owner.settings.AuthenticName = "user";
    owner.settings.AuthenticPassword = "secret";
    server.setScript("/locked.gif",
        { HttpStep::send("HTTP/1.0 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"r\"\r\n"
                         "Content-Type: image/gif\r\n\r\n"
            + gif) });
    // Two thirds of the picture would decode far enough to be kept, were they all it has.
    server.setScript("/cut.gif",
        { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\nContent-Length: "
              + std::to_string(tall.size()) + "\r\n\r\n" + tall.substr(0, tall.size() * 2 / 3)),
            HttpStep::reset() });
    server.setScript("/clip.wav",
        { HttpStep::send(
              "HTTP/1.0 200 OK\r\nContent-Type: audio/wav\r\nContent-Length: 5000\r\n\r\n"
              "RIFF"),
            HttpStep::reset() });
    struct Case {
        const char* name;
        std::string path;
        int status;
    };
    const Case cases[] = {
        // Objects send the control's credentials only to the site they were given for (none
        // here), not to whatever server a page names.
        { "a 401, its body a whole picture", "/locked.gif", PageLoadFailed },
        { "a picture cut before its length", "/cut.gif", PageLoadFailed },
        { "a sound cut before its length", "/clip.wav", PageLoadFailed },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string url = At("web.test", c.path);
        CEmbeddedObject* object = Loaded(url);
        EXPECT_TRUE(object->HasFailed());
        EXPECT_EQ(object->GetLoadStatus(), c.status);
        EXPECT_EQ(Drawn(url), "failed");
    }
    EXPECT_EQ(MediaFiles(), std::vector<std::string> {});
    ASSERT_EQ(server.requests().size(), 3u);
    for (const auto& request : server.requests())
        EXPECT_EQ(request.bytes.find("Authorization"), std::string::npos) << request.bytes;
}

// The placeholders: the control's own 20 x 20 pictures, loaded at once and shared by every page of
// a manager; an internal picture that does not exist fails.
TEST_F(EmbeddedObject, Placeholders)
{
    CEmbeddedObject& loading = objects().GetLoadingPlaceholder();
    CEmbeddedObject& failed = objects().GetFailedPlaceholder();
    for (CEmbeddedObject* placeholder : { &loading, &failed }) {
        EXPECT_EQ(placeholder->GetState(), StateDone);
        EXPECT_FALSE(placeholder->HasFailed());
        ASSERT_NE(placeholder->GetImage(), nullptr);
        EXPECT_EQ(placeholder->GetImage()->GetWidth(), 20);
        EXPECT_EQ(placeholder->GetImage()->GetHeight(), 20);
        EXPECT_EQ(placeholder->GetImage()->GetPercentDecoded(), 100);
    }
    EXPECT_NE(loading.GetImage(), failed.GetImage());
    EXPECT_EQ(&objects().GetLoadingPlaceholder(), &loading);
    EXPECT_EQ(objects().GetObject("").get(), &loading);

    // Two pages waiting for pictures draw the same placeholder.
    server.setScript("/a.gif", { HttpStep::hold() });
    server.setScript("/b.gif", { HttpStep::hold() });
    test::PagePtr first = LoadInline("<img src=a.gif>", At("web.test", "/one.htm"));
    test::PagePtr second = LoadInline("<img src=b.gif>", At("web.test", "/two.htm"));
    EXPECT_EQ(first->GetEmbeddedObject("a.gif").get(), &loading);
    EXPECT_EQ(second->GetEmbeddedObject("b.gif").get(), &loading);

    const std::string missing = "Quillon://Internal/999";
    EXPECT_EQ(objects().FindOrCreateObject(missing)->GetState(), StateFailed);
    EXPECT_EQ(Drawn(missing), "failed");
    ASSERT_TRUE(server.waitForRequests(2));
    EXPECT_EQ(server.requests().size(), 2u) << "internal pictures never reach the network";
}

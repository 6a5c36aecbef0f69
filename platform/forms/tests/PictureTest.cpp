/*
 * Loads pictures and cursors from files that the tests write to the temporary folder, then checks
 * their size, colours and hot spot and how controls, forms and the screen use them. Icons, cursors
 * and GIFs are assembled byte by byte by the helpers below, which gives exact control over sizes,
 * hot spots and damage; bitmaps, JPEGs and PNGs are saved through QImage. Broken input is covered
 * for both loaders: LoadPicture throws an Error with a number, while LoadCursorFromFile returns 0.
 */
#include "platform/forms/Picture.h"
#include "platform/base/Error.h"
#include "platform/com/CursorHandles.h"
#include "platform/forms/Forms.h"
#include "platform/forms/LoadCursorFromFile.h"
#include "platform/forms/Screen.h"
#include "platform/forms/tests/frmControls.h"
#include "platform/forms/tests/frmViews.h"
#include "testsupport/FormDriver.h"
#include "testsupport/FormsTest.h"

#include <QColor>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace formstest {
namespace {

// Appends the low byte first: 300 (0x012C) becomes 2C 01. The shift binds tighter than the mask,
// so no parentheses are needed.
void putLe16(std::string& bytes, int value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

// Appends the low half first: 70000 (0x00011170) becomes 70 11 01 00.
void putLe32(std::string& bytes, long value)
{
    putLe16(bytes, static_cast<int>(value & 0xFFFF));
    putLe16(bytes, static_cast<int>(value >> 16 & 0xFFFF));
}

// An icon (type 1) or cursor (type 2) file of square 32-bit images in one colour, each with an
// all-opaque mask; a cursor's entries carry the hot spot.
std::string iconFile(int type, const std::vector<int>& sizes, int hotX = 0, int hotY = 0)
{
    // The directory and the image data grow side by side, because a directory entry needs the
    // length and position of its image, while the data must follow the whole directory.
    std::string head, images;
    putLe16(head, 0);
    putLe16(head, type);
    putLe16(head, static_cast<int>(sizes.size()));
    // Image data starts after the 6-byte header and 16 bytes per entry. For sizes 16 and 32 that
    // is 6 + 32 = 38; the first image takes 40 + 1024 + 64 = 1128 bytes, so the second starts at
    // 1166.
    long offset = 6 + 16 * static_cast<long>(sizes.size());
    for (int size : sizes) {
        std::string image;
        putLe32(image, 40);
        putLe32(image, size);
        putLe32(image, size * 2); // colour and mask
        putLe16(image, 1);
        putLe16(image, 32);
        // Six zero fields of 4 bytes complete the 40-byte header whose length was written first.
        for (int i = 0; i < 6; ++i)
            putLe32(image, 0);
        for (int i = 0; i < size * size; ++i)
            image += std::string("\x20\x40\xC0\xFF", 4); // blue 0x20, green 0x40, red 0xC0
        // A mask row has one bit per pixel, padded to a multiple of 4 bytes: 16 and 32 pixels take
        // 4 bytes, 33 would take 8.
        const int maskRow = ((size + 31) / 32) * 4;
        image += std::string(static_cast<size_t>(maskRow * size), '\0');

        // Width and height have one byte each here, so a size has to stay below 256 to be stored
        // as it is.
        head += static_cast<char>(size);
        head += static_cast<char>(size);
        head += '\0';
        head += '\0';
        // The same two fields hold the hot spot in a cursor, and the colour planes and bits per
        // pixel in an icon.
        putLe16(head, type == 2 ? hotX : 1);
        putLe16(head, type == 2 ? hotY : 32);
        putLe32(head, static_cast<long>(image.size()));
        putLe32(head, offset);
        offset += static_cast<long>(image.size());
        images += image;
    }
    return head + images;
}

// A GIF of two colours (index 0 black, 1 red) whose pixel (x, y) has index (x + y) % 2. Each
// pixel is written as a clear code and its index, so every code stays three bits wide.
std::string checkerGif(int width, int height)
{
    std::string bytes = "GIF89a";
    putLe16(bytes, width);
    putLe16(bytes, height);
    // The length is given because a zero byte would otherwise end the string early.
    bytes += std::string("\x80\0\0", 3); // a global table of two colours
    bytes += std::string("\0\0\0\xFF\0\0", 6);
    bytes += ',';
    putLe16(bytes, 0);
    putLe16(bytes, 0);
    putLe16(bytes, width);
    putLe16(bytes, height);
    bytes += '\0';
    bytes += '\2'; // the smallest code size: clear is 4, end 5

    std::string data;
    unsigned buffer = 0;
    int bits = 0;
    // Packs the three-bit codes from the lowest bit up and moves full bytes to data. The first
    // codes 4, 0, 4 make 4 + 0 + 256 = 0x104 in nine bits: byte 04 goes out and one bit, 1, stays
    // in the buffer.
    auto put = [&](unsigned code) {
        buffer |= code << bits;
        for (bits += 3; bits >= 8; bits -= 8, buffer >>= 8)
            data += static_cast<char>(buffer & 0xFF);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            put(4);
            put(static_cast<unsigned>((x + y) % 2));
        }
    }
    put(5);
    // Writes out the last, partly filled byte. A 7 by 3 image has 43 codes, or 129 bits: 16 full
    // bytes and one bit left over.
    if (bits > 0)
        data += static_cast<char>(buffer & 0xFF);
    // The data is split into blocks because a block's length is a single byte. A block of length
    // zero, written after the loop, ends the list.
    for (size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        bytes += static_cast<char>(block.size());
        bytes += block;
    }
    bytes += '\0';
    bytes += ';';
    return bytes;
}

class PictureTest : public testsupport::FormsTest {
protected:
    // Writes the bytes to a file of that name in the temporary folder, replacing an earlier one,
    // and returns its path. The stream is a temporary, so the file is closed before the path is
    // used.
    QString write(const std::string& name, const std::string& bytes)
    {
        const auto path = std::filesystem::temp_directory_path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return QString::fromStdString(path.string());
    }
};

TEST_F(PictureTest, ABitmapGoesIntoAnImageControlAtItsOwnSize)
{
    QImage bitmap(20, 10, QImage::Format_RGB32);
    bitmap.fill(QColor(0, 0, 255));
    const QString path
        = QString::fromStdString((std::filesystem::temp_directory_path() / "logo.bmp").string());
    ASSERT_TRUE(bitmap.save(path, "BMP"));

    const Picture picture = LoadPicture(path);
    EXPECT_EQ(picture.widthPixels(), 20);
    EXPECT_EQ(picture.heightPixels(), 10);
    EXPECT_EQ(picture.image().pixelColor(3, 3), QColor(0, 0, 255));
    ShowForm<frmControls>();
    frmControls& form = *LoadedForm<frmControls>();
    form.imgLogo.setPicture(picture);
    EXPECT_EQ(form.imgLogo.widget()->size(), QSize(20, 10));
    EXPECT_FALSE(form.imgLogo.picture().isNull());
}

TEST_F(PictureTest, GifAndJpegPicturesLoadAtTheirOwnSize)
{
    QImage photo(21, 13, QImage::Format_RGB32);
    photo.fill(QColor(0, 200, 0));
    // The empty file just supplies a path, which the save below overwrites. JPEG is lossy, so for
    // this picture the size is compared and not the colours.
    const QString jpeg = write("question.jpg", "");
    ASSERT_TRUE(photo.save(jpeg, "JPEG"));
    struct Case {
        const char* what;
        QString path;
        QSize size;
    };
    for (const Case& c :
        std::vector<Case> { { "gif", write("ecg.gif", checkerGif(7, 3)), { 7, 3 } },
            { "jpeg", jpeg, { 21, 13 } } }) {
        const Picture picture = LoadPicture(c.path);
        EXPECT_EQ(QSize(picture.widthPixels(), picture.heightPixels()), c.size) << c.what;
    }
    const QImage gif = LoadPicture(write("ecg.gif", checkerGif(7, 3))).image();
    EXPECT_EQ(gif.pixelColor(0, 0), QColor(0, 0, 0));
    // Index (1 + 0) % 2 = 1 is red; likewise (6, 1) gives 7 % 2 = 1, red, and (6, 2) gives 8 % 2 =
    // 0, black.
    EXPECT_EQ(gif.pixelColor(1, 0), QColor(255, 0, 0));
    EXPECT_EQ(gif.pixelColor(6, 1), QColor(255, 0, 0));
    EXPECT_EQ(gif.pixelColor(6, 2), QColor(0, 0, 0));
}

// The strip is wider and higher than its box: the box keeps its size and shows the strip's
// top-left part; what a smaller picture leaves uncovered shows the box's colour.
TEST_F(PictureTest, APictureBoxDrawsItsPictureAtTheTopLeftClippedToTheBox)
{
    QImage strip(60, 40, QImage::Format_RGB32);
    strip.fill(QColor(255, 0, 0));
    // A single green pixel in the corner shows that the strip is neither centred nor scaled in the
    // box.
    strip.setPixelColor(0, 0, QColor(0, 255, 0));
    const QString path = write("strip.png", "");
    ASSERT_TRUE(strip.save(path, "PNG"));
    ShowForm<frmViews>();
    frmViews& form = *LoadedForm<frmViews>();
    form.picECG.setPicture(LoadPicture(path));
    const QRect box = form.picECG.widget()->geometry();
    EXPECT_EQ(box, QRect(100, 60, 40, 20));

    QImage image = testsupport::driver::render(form);
    EXPECT_EQ(image.pixelColor(box.topLeft()), QColor(0, 255, 0)) << "the strip's first pixel";
    EXPECT_EQ(image.pixelColor(box.bottomRight()), QColor(255, 0, 0));
    // QRect::right() is the last column inside, 139 for this box, so one more is the first column
    // outside it; bottom() works the same way.
    EXPECT_NE(image.pixelColor(box.right() + 1, box.top() + 5), QColor(255, 0, 0)) << "right";
    EXPECT_NE(image.pixelColor(box.left() + 5, box.bottom() + 1), QColor(255, 0, 0)) << "bottom";

    form.picECG.setBackColor(0xFFFFFF);
    form.picECG.setPicture(LoadPicture(write("small.gif", checkerGif(7, 3))));
    image = testsupport::driver::render(form);
    EXPECT_EQ(image.pixelColor(box.left() + 1, box.top()), QColor(255, 0, 0));
    // The small picture covers columns 0 to 6, so column 7 is the first to show the box's white.
    EXPECT_EQ(image.pixelColor(box.left() + 7, box.top()), QColor(255, 255, 255));
    EXPECT_EQ(image.pixelColor(box.bottomRight()), QColor(255, 255, 255));
}

TEST_F(PictureTest, AnIconGivesTheFormEverySizeItHolds)
{
    // The smaller image comes first in the file, so a width of 32 shows that the largest is picked
    // and not simply the first.
    const Picture icon = LoadPicture(write("pravo.ico", iconFile(1, { 16, 32 })));
    EXPECT_EQ(icon.widthPixels(), 32) << "the largest image first";
    // An icon has no hot spot: the entry holds 1 and 32 in those fields, and they must not be
    // taken for one.
    EXPECT_EQ(icon.hotSpotX(), 0);
    EXPECT_EQ(icon.image().pixelColor(5, 5), QColor(0xC0, 0x40, 0x20));
    LoadForm<frmControls>();
    frmControls& form = *LoadedForm<frmControls>();
    form.setIcon(icon);
    const QList<QSize> sizes = form.windowIcon().availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

TEST_F(PictureTest, ACursorKeepsItsHotSpotAsTheScreensCustomPointer)
{
    // Different values for x and y, so that swapping them would be noticed.
    const Picture hand = LoadPicture(write("hand.cur", iconFile(2, { 32 }, 5, 7)));
    EXPECT_EQ(hand.widthPixels(), 32);
    EXPECT_EQ(hand.hotSpotX(), 5);
    EXPECT_EQ(hand.hotSpotY(), 7);
    Screen.setMouseIcon(hand);
    Screen.setMousePointer(vbCustom);
    const QCursor* cursor = QGuiApplication::overrideCursor();
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor->hotSpot(), QPoint(5, 7));
    EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));
    // Going back to the default removes the override cursor, which would otherwise stay in force
    // for the whole application.
    Screen.setMousePointer(vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A cursor file becomes a handle that the component layer resolves to one kept cursor.
TEST_F(PictureTest, ACursorFileGivesAHandleToACursorWithItsHotSpot)
{
    const long handle = LoadCursorFromFile(write("handGlossary.cur", iconFile(2, { 32 }, 9, 4)));
    ASSERT_NE(handle, 0);
    const QCursor* cursor = platform::com::cursorFromHandle(handle);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->shape(), Qt::BitmapCursor);
    EXPECT_EQ(cursor->hotSpot(), QPoint(9, 4));
    EXPECT_EQ(cursor->pixmap().size(), QSize(32, 32));
    EXPECT_EQ(platform::com::cursorFromHandle(handle), cursor) << "the same object again";

    const long again = LoadCursorFromFile(write("handGlossary.cur", iconFile(2, { 32 }, 9, 4)));
    EXPECT_NE(again, handle) << "each load is a cursor of its own";
    EXPECT_EQ(platform::com::cursorFromHandle(handle), cursor) << "the first one stays";

    // The file "placeholder" is created, but the name with ".missing" added is not, so the path
    // leads nowhere.
    EXPECT_EQ(LoadCursorFromFile(write("placeholder", "") + ".missing"), 0);
    EXPECT_EQ(LoadCursorFromFile(write("broken.cur", "not a cursor")), 0);
    EXPECT_EQ(LoadCursorFromFile(QString()), 0);
    EXPECT_EQ(platform::com::cursorFromHandle(handle + again + 1000), nullptr);
    // Zero is also what a failed load returns, so a failure never resolves to a cursor.
    EXPECT_EQ(platform::com::cursorFromHandle(0), nullptr);
}

// A path without a readable file, a folder included, gives error 53; a file whose content is no
// usable picture gives 481. An empty path is not an error and gives a null picture.
TEST_F(PictureTest, MissingAndBrokenFilesAreErrors)
{
    struct Case {
        const char* what;
        QString path;
        long number;
    };
    for (const Case& c :
        std::vector<Case> { { "missing", write("placeholder", "") + ".missing", 53 },
            { "a folder", QString::fromStdString(std::filesystem::temp_directory_path().string()),
                53 },
            { "not a picture", write("text.bmp", "just some text, no picture"), 481 },
            { "truncated icon", write("cut.ico", iconFile(1, { 32 }).substr(0, 60)), 481 } }) {
        try {
            LoadPicture(c.path);
            // Reached when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << c.what << " loaded";
        } catch (const platform::base::Error& error) {
            EXPECT_EQ(error.number(), c.number) << c.what;
        }
    }
    EXPECT_TRUE(LoadPicture(QString()).isNull());
}

} // namespace
} // namespace formstest

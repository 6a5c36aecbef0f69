#include "platform/forms/Picture.h"
#include "platform/base/Error.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "platform/forms/tests/frmControls.h"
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

void putLe16(std::string& bytes, int value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8 & 0xFF);
}

void putLe32(std::string& bytes, long value)
{
    putLe16(bytes, static_cast<int>(value & 0xFFFF));
    putLe16(bytes, static_cast<int>(value >> 16 & 0xFFFF));
}

// An icon (type 1) or cursor (type 2) file of square 32-bit images in one colour, each with an
// all-opaque mask; a cursor's entries carry the hot spot.
std::string iconFile(int type, const std::vector<int>& sizes, int hotX = 0, int hotY = 0)
{
    std::string head, images;
    putLe16(head, 0);
    putLe16(head, type);
    putLe16(head, static_cast<int>(sizes.size()));
    long offset = 6 + 16 * static_cast<long>(sizes.size());
    for (int size : sizes) {
        std::string image;
        putLe32(image, 40);
        putLe32(image, size);
        putLe32(image, size * 2); // colour and mask
        putLe16(image, 1);
        putLe16(image, 32);
        for (int i = 0; i < 6; ++i)
            putLe32(image, 0);
        for (int i = 0; i < size * size; ++i)
            image += std::string("\x20\x40\xC0\xFF", 4); // blue 0x20, green 0x40, red 0xC0
        const int maskRow = ((size + 31) / 32) * 4;
        image += std::string(static_cast<size_t>(maskRow * size), '\0');

        head += static_cast<char>(size);
        head += static_cast<char>(size);
        head += '\0';
        head += '\0';
        putLe16(head, type == 2 ? hotX : 1);
        putLe16(head, type == 2 ? hotY : 32);
        putLe32(head, static_cast<long>(image.size()));
        putLe32(head, offset);
        offset += static_cast<long>(image.size());
        images += image;
    }
    return head + images;
}

class PictureTest : public testsupport::FormsTest {
protected:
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

TEST_F(PictureTest, AnIconGivesTheFormEverySizeItHolds)
{
    const Picture icon = LoadPicture(write("pravo.ico", iconFile(1, { 16, 32 })));
    EXPECT_EQ(icon.widthPixels(), 32) << "the largest image first";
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
    Screen.setMousePointer(vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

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
            ADD_FAILURE() << c.what << " loaded";
        } catch (const platform::base::Error& error) {
            EXPECT_EQ(error.number(), c.number) << c.what;
        }
    }
    EXPECT_TRUE(LoadPicture(QString()).isNull());
}

} // namespace
} // namespace formstest

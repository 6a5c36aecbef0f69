/*
 * Loads picture files into immutable image data that copies of a Picture share. LoadPicture reads
 * the whole file, takes a cursor's hot spot, rewrites its directory as an icon's so that Qt can
 * decode it, and sorts the decoded images by size. The accessors then serve the front image, or
 * all of them for an icon, and give null or default results for an empty picture.
 */
#include "platform/forms/Picture.h"

#include "platform/base/Error.h"

#include <QBuffer>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <vector>

namespace platform::forms {

struct Picture::Data {
    std::vector<QImage> images; // the largest first
    int hotSpotX = 0;
    int hotSpotY = 0;
};

namespace {

// image() returns a reference, so an empty picture needs an image that outlives the call.
const QImage& nullImage()
{
    static const QImage image;
    return image;
}

quint16 readLe16(const QByteArray& bytes, int at)
{
    // Bytes go through unsigned char because a signed char of 0x80 or more would spread its sign
    // into the high byte; 0x34, 0x12 gives 0x1234.
    return static_cast<quint16>(
        static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// A cursor file is an icon directory of type 2 whose entries carry the hot spot where an icon's
// carry planes and bit count.
bool readCursorHotSpot(const QByteArray& bytes, int& x, int& y)
{
    // The 6-byte header and one 16-byte entry make 22 bytes. The first entry starts at 6, so its
    // hot spot lies at 10 and 12.
    if (bytes.size() < 22 || readLe16(bytes, 0) != 0 || readLe16(bytes, 2) != 2
        || readLe16(bytes, 4) == 0)
        return false;
    x = readLe16(bytes, 10);
    y = readLe16(bytes, 12);
    return true;
}

quint32 readLe32(const QByteArray& bytes, int at)
{
    return readLe16(bytes, at) | static_cast<quint32>(readLe16(bytes, at + 2)) << 16;
}

void writeLe16(QByteArray& bytes, int at, quint16 value)
{
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

// The icon reader reads a cursor's images once its directory says icon: type 1, and planes and bit
// count in each entry where the cursor keeps its hot spot (the bit count taken from the image).
void asIconDirectory(QByteArray& bytes)
{
    writeLe16(bytes, 2, 1);
    const int count = readLe16(bytes, 4);
    // The size test stops at the last complete entry when the count promises more than the file
    // holds.
    for (int i = 0; i < count && 6 + 16 * i + 16 <= bytes.size(); ++i) {
        const int entry = 6 + 16 * i;
        const quint32 offset = readLe32(bytes, entry + 12);
        quint16 bitCount = 0;
        // The bit count lies at bytes 14 and 15 of the image's header, so 16 bytes must remain
        // after the offset; otherwise it stays 0.
        if (offset <= static_cast<quint32>(bytes.size() - 16))
            bitCount = readLe16(bytes, static_cast<int>(offset) + 14);
        writeLe16(bytes, entry + 4, 1);
        writeLe16(bytes, entry + 6, bitCount);
    }
}

} // namespace

Picture::Picture() = default;

bool Picture::isNull() const
{
    return !data_ || data_->images.empty();
}

int Picture::widthPixels() const
{
    return image().width();
}

int Picture::heightPixels() const
{
    return image().height();
}

int Picture::hotSpotX() const
{
    return data_ ? data_->hotSpotX : 0;
}

int Picture::hotSpotY() const
{
    return data_ ? data_->hotSpotY : 0;
}

const QImage& Picture::image() const
{
    return isNull() ? nullImage() : data_->images.front();
}

QPixmap Picture::pixmap() const
{
    return isNull() ? QPixmap() : QPixmap::fromImage(image());
}

QIcon Picture::icon() const
{
    QIcon icon;
    if (data_) {
        for (const QImage& image : data_->images)
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QCursor Picture::cursor() const
{
    if (isNull())
        return QCursor(Qt::ArrowCursor);
    return QCursor(pixmap(), hotSpotX(), hotSpotY());
}

Picture LoadPicture(const QString& path)
{
    if (path.isEmpty())
        return Picture();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        throw base::Error(53, "File not found");
    const QByteArray bytes = file.readAll();

    auto data = std::make_shared<Picture::Data>();
    const bool isCursor = readCursorHotSpot(bytes, data->hotSpotX, data->hotSpotY);
    // The hot spot must be read before this step, since asIconDirectory overwrites those fields;
    // it works on a copy of the bytes.
    QByteArray decodable = bytes;
    if (isCursor)
        asIconDirectory(decodable);
    QBuffer buffer(&decodable);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, isCursor ? QByteArray("ico") : QByteArray());
    reader.setDecideFormatFromContent(true);
    // A format that cannot tell its image count reports 0, yet one read must still be tried.
    const int count = std::max(reader.imageCount(), 1);
    for (int i = 0; i < count; ++i) {
        // The first image is read without a jump, because not every format supports jumping.
        if (i > 0 && !reader.jumpToImage(i))
            break;
        QImage image = reader.read();
        if (!image.isNull())
            data->images.push_back(std::move(image));
    }
    if (data->images.empty())
        throw base::Error(481, "Invalid picture");
    // Largest area first: 32 by 32 (1024) goes before 16 by 16 (256). The stable sort keeps images
    // of equal area in file order.
    std::stable_sort(
        data->images.begin(), data->images.end(), [](const QImage& a, const QImage& b) {
            return a.width() * a.height() > b.width() * b.height();
        });
    Picture picture;
    picture.data_ = std::move(data);
    return picture;
}

} // namespace platform::forms

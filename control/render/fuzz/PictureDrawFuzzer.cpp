// Pictures drawn where pages place them: the sizes and places of images come from the pages'
// attributes and the pictures from their files. The input's first 12 bytes make a picture (depth,
// size, colours, transparency, rows decoded, draw mode); then come draw calls of 38 bytes each
// (a kind, a spare byte and nine coordinates, 32-bit little-endian) up to a zero kind; the rest
// fills the picture's table and rows. Each call is made twice, as a window paints again, so that
// the second draw goes through what the first kept; one kind decodes more rows. Every call onto a
// small canvas must stay within the picture's bytes, whatever the coordinates.
#include "control/render/COlsPicture.h"
#include "control/render/tests/TestPicture.h"
#include "platform/win/QtDc.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

using namespace marvik;

namespace {

class FuzzPicture : public test::TestPicture {
public:
    // The table, then the rows from the bottom, as far as the bytes go.
    void FillBytes(const std::uint8_t* data, std::size_t size)
    {
        std::uint8_t* table = DibColorTable();
        const std::size_t tableSize = std::min(size, 4 * static_cast<std::size_t>(GetColorCount()));
        std::memcpy(table, data, tableSize);
        data += tableSize;
        size -= tableSize;
        for (int row = 0; row < GetHeight() && size > 0; ++row) {
            const std::size_t length = std::min(size, DibStride());
            std::memcpy(DibRow(row), data, length);
            data += length;
            size -= length;
        }
    }
    void Configure(bool transparent, platform::com::COLORREF color, int rows, int mode)
    {
        SetTransparency(transparent, color);
        SetRowsDecoded(rows);
        SetDrawMode(mode);
    }
};

int Value(const std::uint8_t* at)
{
    return static_cast<std::int32_t>(
        at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24);
}

void Call(FuzzPicture& picture, platform::win::Dc& dc, const std::uint8_t* call)
{
    int v[9];
    for (int i = 0; i < 9; ++i)
        v[i] = Value(call + 2 + 4 * i);
    switch (call[0] % 7) {
    case 1:
        picture.Draw(dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], nullptr);
        break;
    case 2:
        picture.DrawAll(dc, v[0], v[1], v[2], v[3], nullptr);
        break;
    case 3:
        picture.DrawTransparent(
            dc, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], nullptr, v[8] & 1);
        break;
    case 4:
        picture.SetDestRect(v[0], v[1], v[2], v[3]);
        picture.DrawProgressive(dc);
        break;
    case 5:
        picture.GetPixelColor(v[0], v[1]);
        picture.BuildMask();
        // Rows once decoded stay as they are: the picture holds them all already.
        picture.SetRows(std::max(picture.GetRowsDecoded(),
            static_cast<int>(static_cast<unsigned>(v[2]) % (picture.GetHeight() + 1U))));
        break;
    default:
        // Something drawn into the picture's context, as animation does: within the picture.
        if (platform::win::Dc* image = picture.GetImageDC(dc, nullptr))
            image->fillRect(
                { v[0] % 70, v[1] % 70, v[2] % 70, v[3] % 70 }, platform::win::Brush::solid(0xFF));
        if (v[4] & 1)
            picture.ReleaseImageDC();
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr std::size_t HeadSize = 12;
    constexpr std::size_t CallSize = 38;
    if (size < HeadSize)
        return 0;
    static const int depths[] = { 1, 4, 8, 16, 24, 32 };
    const int bits = depths[data[0] % 6];
    const int width = 1 + (data[1] | data[2] << 8) % 64;
    const int height = 1 + data[3] % 64;
    const int colors = bits <= 8 ? data[4] % ((1 << bits) + 1) : data[4];
    FuzzPicture picture;
    if (!picture.AllocateDib(width, height, bits, colors))
        std::abort();
    const platform::com::COLORREF color = data[6] | data[7] << 8 | data[8] << 16;
    picture.Configure(data[5] & 1, color, data[9] % (height + 2), data[10] % 4);

    std::size_t at = HeadSize;
    const std::uint8_t* calls = data + at;
    while (at + CallSize <= size && data[at] != 0)
        at += CallSize;
    const std::uint8_t* callsEnd = data + at;
    if (at < size)
        ++at; // the zero kind
    picture.FillBytes(data + at, size - at);

    QImage canvas(32, 24, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    {
        platform::win::QtDc dc(painter);
        for (const std::uint8_t* call = calls; call < callsEnd; call += CallSize) {
            Call(picture, dc, call);
            Call(picture, dc, call);
        }
        FuzzPicture copy;
        if (!copy.CopyFrom(picture))
            std::abort();
        picture.FreeMemory();
        copy.DrawTransparentAll(dc, 0, 0, 32, 24, nullptr, data[11] & 1);
        copy.ReleaseImageDC();
    }
    painter.end();
    return 0;
}

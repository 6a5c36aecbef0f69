/*
 * Writes and reads GIF files in memory through giflib, with GifFileContent as the common form on
 * both sides. Writing sends the screen, an optional loop extension and the frames to an encoder
 * whose callback appends to a string; reading lets giflib take in the whole file and copies the
 * result into plain values before closing it. giflib reaches the data through the UserData
 * pointer, so the string or Input behind it must live until the file is closed. A failure gives an
 * empty string or no content, not a partial result.
 */
#include "control/render/tests/GiflibFiles.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace marvik::test {
namespace {

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};
using Map = std::unique_ptr<ColorMapObject, MapDeleter>;

// An empty table gives null, which giflib takes as no table. Any other table needs a power of two
// entries, since giflib makes no map for another count. The map holds its own copy of the colours,
// so the vector may go.
Map MakeMap(const std::vector<Rgb>& table)
{
    if (table.empty())
        return nullptr;
    std::vector<GifColorType> colors;
    for (const Rgb& entry : table)
        colors.push_back({ entry[0], entry[1], entry[2] });
    return Map(GifMakeMapObject(static_cast<int>(colors.size()), colors.data()));
}

std::vector<Rgb> TableOf(const ColorMapObject* map)
{
    std::vector<Rgb> table;
    if (!map)
        return table;
    for (int i = 0; i < map->ColorCount; ++i)
        table.push_back({ map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue });
    return table;
}

// giflib compares the returned count with the one it asked for, so returning count reports
// success.
int Write(GifFileType* gif, const GifByteType* bytes, int count)
{
    static_cast<std::string*>(gif->UserData)
        ->append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(count));
    return count;
}

struct Input {
    std::string_view bytes;
    std::size_t at = 0;
};

int Read(GifFileType* gif, GifByteType* buffer, int count)
{
    Input& input = *static_cast<Input*>(gif->UserData);
    // At most what is left is copied, so at never passes the size and the subtraction can't wrap.
    // At the end of the bytes the short count tells giflib that the data has run out.
    const std::size_t n = std::min(static_cast<std::size_t>(count), input.bytes.size() - input.at);
    std::memcpy(buffer, input.bytes.data() + input.at, n);
    input.at += n;
    return static_cast<int>(n);
}

// The rows of a frame in the order the file holds them.
std::vector<int> RowOrder(int height, bool interlaced)
{
    std::vector<int> rows;
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // Four passes visit every row once: a height of 10 gives 0, 8, then 4, then 2, 6, then 1, 3,
    // 5, 7, 9. A pass that starts at or below the bottom edge adds nothing.
    const int starts[] = { 0, 4, 2, 1 };
    const int steps[] = { 8, 8, 4, 2 };
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = starts[pass]; y < height; y += steps[pass])
            rows.push_back(y);
    }
    return rows;
}

bool WriteFrame(GifFileType* gif, const GifFrameContent& frame)
{
    // A graphic control extension applies to the image that follows it, so it has to be written
    // before the descriptor. A transparentIndex of -1 is giflib's own value for no transparent
    // colour.
    if (frame.hasControl) {
        GraphicsControlBlock control {};
        control.DisposalMode = frame.disposal;
        control.DelayTime = frame.delay;
        control.TransparentColor = frame.transparentIndex;
        GifByteType extension[4];
        EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension) != GIF_OK)
            return false;
    }
    // giflib forgets, without freeing it, the local table of the frame before one that has none.
    if (gif->Image.ColorMap) {
        GifFreeMapObject(gif->Image.ColorMap);
        // Cleared so that giflib, which frees this map itself on other paths, doesn't free it a
        // second time.
        gif->Image.ColorMap = nullptr;
    }
    const Map local = MakeMap(frame.localTable);
    if (EGifPutImageDesc(
            gif, frame.left, frame.top, frame.width, frame.height, frame.interlaced, local.get())
        != GIF_OK)
        return false;
    // giflib takes the line through a non-const pointer and may mask the pixels in it, so each row
    // is passed as a copy and the frame stays as it was.
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.width));
    for (const int y : RowOrder(frame.height, frame.interlaced)) {
        // The indices are stored from the top row down even for an interlaced frame; only the
        // order of visiting changes. With a width of 5, row 3 starts at index 15.
        const auto* row = frame.indices.data() + static_cast<std::size_t>(y) * frame.width;
        std::copy(row, row + frame.width, line.begin());
        if (EGifPutLine(gif, line.data(), frame.width) != GIF_OK)
            return false;
    }
    return true;
}

bool WriteAll(GifFileType* gif, const GifFileContent& content)
{
    // The version is part of the header that goes out with the screen descriptor, so it must be
    // set first.
    EGifSetGifVersion(gif, content.gif89);
    const Map global = MakeMap(content.globalTable);
    if (EGifPutScreenDesc(
            gif, content.screenWidth, content.screenHeight, 8, content.background, global.get())
        != GIF_OK)
        return false;
    if (content.loopCount >= 0) {
        // The count goes low byte first after the leading 1: 300 becomes 1, 0x2C, 0x01. A count of
        // 0 is written too; a negative one leaves the extension out.
        GifByteType loop[] = { 1, static_cast<GifByteType>(content.loopCount & 0xFF),
            static_cast<GifByteType>(content.loopCount >> 8) };
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK
            || EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_OK
            || EGifPutExtensionBlock(gif, sizeof loop, loop) != GIF_OK
            || EGifPutExtensionTrailer(gif) != GIF_OK)
            return false;
    }
    for (const GifFrameContent& frame : content.frames) {
        if (!WriteFrame(gif, frame))
            return false;
    }
    return true;
}

// The loop count of the application extension among a frame's extensions; -1 for none.
int LoopCountOf(const SavedImage& image)
{
    // giflib keeps the later sub-blocks of an extension as separate continuation blocks, so the
    // loop data is the block right after the identifier. The bound keeps that neighbour inside the
    // array.
    for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& application = image.ExtensionBlocks[i];
        const ExtensionBlock& data = image.ExtensionBlocks[i + 1];
        if (application.Function == APPLICATION_EXT_FUNC_CODE
            && data.Function == CONTINUE_EXT_FUNC_CODE && data.ByteCount == 3)
            return data.Bytes[1] | data.Bytes[2] << 8;
    }
    return -1;
}

} // namespace

std::string WriteWithGiflib(const GifFileContent& content)
{
    std::string bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, Write, &error);
    if (!gif)
        return {};
    const bool written = WriteAll(gif, content);
    // Closing also frees the encoder, so it comes first in the condition and runs even when
    // writing has failed.
    if (EGifCloseFile(gif, &error) != GIF_OK || !written)
        return {};
    return bytes;
}

std::optional<GifFileContent> ReadWithGiflib(std::string_view bytes)
{
    Input input { bytes };
    int error = 0;
    GifFileType* gif = DGifOpen(&input, Read, &error);
    if (!gif)
        return std::nullopt;
    std::optional<GifFileContent> content;
    if (DGifSlurp(gif) == GIF_OK) {
        content.emplace();
        content->gif89 = bytes.substr(3, 3) == "89a";
        content->screenWidth = gif->SWidth;
        content->screenHeight = gif->SHeight;
        content->globalTable = TableOf(gif->SColorMap);
        content->background = gif->SBackGroundColor;
        // giflib attaches extensions to the image they precede, so one written before the first
        // frame is found with image 0.
        content->loopCount = gif->ImageCount > 0 ? LoopCountOf(gif->SavedImages[0]) : -1;
        for (int i = 0; i < gif->ImageCount; ++i) {
            const SavedImage& image = gif->SavedImages[i];
            GifFrameContent frame;
            frame.left = image.ImageDesc.Left;
            frame.top = image.ImageDesc.Top;
            frame.width = image.ImageDesc.Width;
            frame.height = image.ImageDesc.Height;
            frame.interlaced = image.ImageDesc.Interlace;
            frame.localTable = TableOf(image.ImageDesc.ColorMap);
            GraphicsControlBlock control {};
            frame.hasControl = DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK;
            frame.delay = control.DelayTime;
            frame.disposal = control.DisposalMode;
            // Without a control extension the index must be -1, as 0 would name the first table
            // entry.
            frame.transparentIndex = frame.hasControl ? control.TransparentColor : -1;
            const std::size_t size = static_cast<std::size_t>(frame.width) * frame.height;
            // DGifSlurp has already put interlaced rows into top-down order, so the indices have
            // the layout that WriteFrame expects.
            frame.indices.assign(image.RasterBits, image.RasterBits + size);
            content->frames.push_back(std::move(frame));
        }
    }
    // This frees the saved images and tables, so everything kept has been copied by now; it also
    // runs when the file couldn't be read.
    DGifCloseFile(gif, &error);
    return content;
}

} // namespace marvik::test

/*
 * Makes sample pictures by formula, compresses them with libjpeg into memory, and decodes JPEG
 * bytes with libjpeg again for comparison. SolidBlocks and Photo fill a buffer sized by blank,
 * Compress reads it row by row, and SingleCoefficientScans yields a script for
 * JpegSettings::scans. Both codec functions keep to libjpeg's call order from create to destroy.
 * They use jpeg_std_error, whose default handler ends the process on a fatal error, so neither has
 * a failure result.
 */
#include "control/render/tests/JpegFiles.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace marvik::test {
namespace {

int componentsOf(J_COLOR_SPACE space)
{
    return space == JCS_GRAYSCALE ? 1 : space == JCS_CMYK ? 4 : 3;
}

JpegPicture blank(int width, int height, J_COLOR_SPACE space)
{
    JpegPicture picture { width, height, space, componentsOf(space), {} };
    picture.samples.resize(static_cast<std::size_t>(width) * height * picture.components);
    return picture;
}

} // namespace

JpegPicture SolidBlocks(int side, J_COLOR_SPACE space)
{
    JpegPicture picture = blank(16 * side, 8 * side, space);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            // Block (2, 1) gets 62, 187, 54 and 18: 40 + 22, 210 - 23, 40 + 185 % 171, and 2 * 1 *
            // 9. Only CMYK uses the fourth value.
            const int column = x / side;
            const int row = y / side;
            // Within 40 to 210, where a table of few colours still has colours around each.
            const int values[4] = { 40 + 11 * column, 210 - 23 * row,
                40 + (37 * (column + 3 * row)) % 171, (column * row * 9) % 200 };
            // at() is const only; writing through the cast is allowed because picture itself is
            // not const.
            auto* pixel = const_cast<std::uint8_t*>(picture.at(x, y));
            for (int c = 0; c < picture.components; ++c)
                pixel[c] = static_cast<std::uint8_t>(values[c]);
        }
    }
    return picture;
}

JpegPicture Photo(int width, int height, J_COLOR_SPACE space)
{
    JpegPicture picture = blank(width, height, space);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double u = 6.28 * x / width;
            const double v = 6.28 * y / height;
            const double values[4]
                = { 128 + 100 * std::sin(3 * u + v), 128 + 90 * std::cos(2 * v - u),
                      128 + 80 * std::sin(5 * u) * std::cos(4 * v), 128 + 60 * std::cos(u + v) };
            auto* pixel = const_cast<std::uint8_t*>(picture.at(x, y));
            // The widest wave runs from 28 to 228 and the grain adds at most 8, so the sum stays
            // within a byte and needs no clamping.
            for (int c = 0; c < picture.components; ++c)
                pixel[c] = static_cast<std::uint8_t>(values[c] + ((x * 7 + y * 13) % 9));
        }
    }
    return picture;
}

std::vector<std::uint8_t> Compress(const JpegPicture& picture, const JpegSettings& settings)
{
    jpeg_compress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    // Starting from null and 0 makes libjpeg allocate the buffer itself with malloc and enlarge it
    // as needed.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(picture.width);
    info.image_height = static_cast<JDIMENSION>(picture.height);
    info.input_components = picture.components;
    info.in_color_space = picture.space;
    // Needs the input colour space set above, from which it picks the file's own. It also resets
    // the other parameters, so quality, progression, restarts and scans have to come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, settings.quality, TRUE);
    if (settings.progressive)
        jpeg_simple_progression(&info);
    info.restart_in_rows = settings.restartRows;
    if (!settings.scans.empty()) {
        // Replaces the script jpeg_simple_progression may have set. libjpeg keeps the pointer, so
        // settings.scans must live until compression finishes.
        info.scan_info = settings.scans.data();
        info.num_scans = static_cast<int>(settings.scans.size());
    }
    jpeg_start_compress(&info, TRUE);
    // An extra marker may be written only between jpeg_start_compress and the first scanline.
    if (settings.markerBytes > 0) {
        const std::vector<JOCTET> marker(settings.markerBytes, 0x5A);
        jpeg_write_marker(
            &info, JPEG_APP0 + 5, marker.data(), static_cast<unsigned>(marker.size()));
    }
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(picture.at(0, static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // The buffer and size are final only after jpeg_finish_compress, and destroying the compressor
    // does not free this buffer, so it is copied and then freed here.
    std::vector<std::uint8_t> bytes(buffer, buffer + size);
    free(buffer);
    return bytes;
}

std::vector<jpeg_scan_info> SingleCoefficientScans(int bits)
{
    std::vector<jpeg_scan_info> scans;
    scans.push_back({ 1, { 0 }, 0, 0, 0, 0 });
    for (int k = 1; k < 64; ++k) {
        // With bits 2, coefficient k gets three scans, its high and low bit positions being 0 and
        // 2, then 2 and 1, then 1 and 0. With bits 0 the inner loop is skipped and this one scan
        // carries full precision.
        scans.push_back({ 1, { 0 }, k, k, 0, bits });
        for (int a = bits; a > 0; --a)
            scans.push_back({ 1, { 0 }, k, k, a, a - 1 });
    }
    return scans;
}

DirectDecode DecodeDirect(const std::vector<std::uint8_t>& bytes, J_COLOR_SPACE out)
{
    jpeg_decompress_struct info {};
    jpeg_error_mgr errors {};
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header sets a default output space, so the choice comes after it, and before
    // jpeg_start_decompress, which works out output_components from it.
    info.out_color_space = out;
    jpeg_start_decompress(&info);
    DirectDecode result;
    result.width = static_cast<int>(info.output_width);
    result.height = static_cast<int>(info.output_height);
    result.stride = static_cast<std::size_t>(result.width) * info.output_components;
    result.samples = std::make_unique_for_overwrite<std::uint8_t[]>(result.stride * result.height);
    std::vector<JSAMPROW> rows;
    for (int y = 0; y < result.height; ++y)
        rows.push_back(result.samples.get() + result.stride * y);
    // One call may return fewer rows than asked for; output_scanline advances by those delivered,
    // so the next call continues at the right row pointer.
    while (info.output_scanline < info.output_height) {
        jpeg_read_scanlines(
            &info, rows.data() + info.output_scanline, info.output_height - info.output_scanline);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return result;
}

} // namespace marvik::test

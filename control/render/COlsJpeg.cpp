#include "control/render/COlsJpeg.h"

#include "control/render/CJpegError.h"
#include "platform/win/QtDc.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <csetjmp>
#include <cstdio>
#include <cstring>

// libjpeg's headers need stdio's declarations first.
#include <jerror.h>
#include <jpeglib.h>

namespace marvik {
namespace {

constexpr int MaxJpegSide = 10000;
constexpr std::size_t SourceBufferSize = 4096;
constexpr int TableSize = 256;

// NUMCOLORS of the display; -1, true colour, until noted.
std::atomic<int> g_displayColors { -1 };

// libjpeg's error manager and where its errors return to. libjpeg sees only the first member.
struct ErrorManager {
    jpeg_error_mgr manager;
    std::jmp_buf returnTo;
};

const char* const AddonMessages[] = { "JPEG file has more than %d scans", nullptr };

[[noreturn]] void ReturnToGuard(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->returnTo, 1);
}

// Messages are not printed; warnings are counted by libjpeg all the same.
void PrintNothing(j_common_ptr)
{
}

// One step of work with libjpeg: plain pointers only.
using Step = void (*)(j_decompress_ptr info, void* context);

// Runs a step and returns true; when libjpeg meets an error, its error exit jumps back here and
// the result is false, the error kept in the manager. Between this frame and libjpeg's there are
// only the step and the callbacks below: nothing a jump could leave undestroyed.
bool Guarded(jpeg_decompress_struct& info, Step step, void* context = nullptr)
{
    if (setjmp(reinterpret_cast<ErrorManager*>(info.err)->returnTo) != 0)
        return false;
    step(&info, context);
    return true;
}

// Each scan of a progressive file is a pass over the whole picture: a file of thousands of tiny
// scans would keep a loading thread busy for minutes.
void LimitScans(j_common_ptr common)
{
    const auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->input_scan_number <= COlsJpeg::MaxScans)
        return;
    common->err->msg_code = COlsJpeg::TooManyScans;
    common->err->msg_parm.i[0] = COlsJpeg::MaxScans;
    common->err->error_exit(common);
}

// The data source: libjpeg's source manager over the picture's stream, with its buffer. Both live
// in libjpeg's permanent pool.
struct Source {
    jpeg_source_mgr manager;
    COlsBytes* stream;
    JOCTET* buffer;
};

void InitSource(j_decompress_ptr)
{
}
void TermSource(j_decompress_ptr)
{
}

// Never suspends: when the data has ended, an end-of-image marker lets libjpeg finish, filling
// what is missing itself.
boolean FillInputBuffer(j_decompress_ptr info)
{
    auto* source = reinterpret_cast<Source*>(info->src);
    std::size_t got = 0;
    try {
        got = source->stream->Read(source->buffer, SourceBufferSize);
    } catch (...) {
        // No exception may pass through libjpeg: a failing source ends the data.
        got = 0;
    }
    if (got == 0) {
        WARNMS(info, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->manager.next_input_byte = source->buffer;
    source->manager.bytes_in_buffer = got;
    return TRUE;
}

void SkipInputData(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr& manager = *info->src;
    while (count > static_cast<long>(manager.bytes_in_buffer)) {
        count -= static_cast<long>(manager.bytes_in_buffer);
        manager.fill_input_buffer(info);
    }
    manager.next_input_byte += count;
    manager.bytes_in_buffer -= static_cast<std::size_t>(count);
}

// The record and its buffer are made once per decompressor; every install starts with an empty
// buffer, so that the first read fills it.
void InstallSource(j_decompress_ptr info, COlsBytes* stream)
{
    if (!info->src) {
        const auto common = reinterpret_cast<j_common_ptr>(info);
        auto* source
            = static_cast<Source*>(info->mem->alloc_small(common, JPOOL_PERMANENT, sizeof(Source)));
        source->buffer = static_cast<JOCTET*>(
            info->mem->alloc_small(common, JPOOL_PERMANENT, SourceBufferSize));
        info->src = &source->manager;
    }
    auto* source = reinterpret_cast<Source*>(info->src);
    source->manager.init_source = InitSource;
    source->manager.fill_input_buffer = FillInputBuffer;
    source->manager.skip_input_data = SkipInputData;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = TermSource;
    source->manager.next_input_byte = nullptr;
    source->manager.bytes_in_buffer = 0;
    source->stream = stream;
}

// Entries 0 to 239 step through a cube of 4 reds, 8 greens and 8 blues (the blue and green
// steps wrap, so the cube shifts as it goes); 240 to 255 are the sixteen plain colours.
std::array<std::uint8_t, 4 * TableSize> MakeFixedTable()
{
    std::array<std::uint8_t, 4 * TableSize> table {};
    unsigned red = 25;
    unsigned green = 25;
    unsigned blue = 25;
    for (int i = 0; i < 240; ++i) {
        table[4 * i] = static_cast<std::uint8_t>(blue);
        table[4 * i + 1] = static_cast<std::uint8_t>(green);
        table[4 * i + 2] = static_cast<std::uint8_t>(red);
        if (blue > 222) {
            if (green > 222)
                red += 75;
            green = (green + 33) % 256;
        }
        blue = (blue + 33) % 256;
    }
    // Red, green, blue.
    static const std::uint8_t plain[16][3] = { { 0, 0, 0 }, { 0, 0, 128 }, { 0, 128, 0 },
        { 0, 128, 128 }, { 128, 0, 0 }, { 128, 0, 128 }, { 128, 128, 0 }, { 128, 128, 128 },
        { 192, 192, 192 }, { 0, 0, 255 }, { 0, 255, 0 }, { 0, 255, 255 }, { 255, 0, 0 },
        { 255, 0, 255 }, { 255, 255, 0 }, { 255, 255, 255 } };
    for (int i = 0; i < 16; ++i) {
        table[4 * (240 + i)] = plain[i][2];
        table[4 * (240 + i) + 1] = plain[i][1];
        table[4 * (240 + i) + 2] = plain[i][0];
    }
    return table;
}

// What a step of decoding hands libjpeg and gets back.
struct Rows {
    JSAMPROW row = nullptr;
    JDIMENSION read = 0;
};

} // namespace

struct COlsJpeg::Decoder {
    jpeg_decompress_struct info {};
    ErrorManager errors {};
    jpeg_progress_mgr progress {};
};

COlsJpeg::COlsJpeg(platform::base::IByteReader* source)
{
    m_stream.AttachSource(source);
    SetValid(1);
    ReadHeader();
}

COlsJpeg::~COlsJpeg()
{
    DestroyDecoder();
}

void COlsJpeg::NoteDisplayColors()
{
    const std::unique_ptr<platform::win::QtDc> screen = platform::win::QtDc::forScreen();
    SetDisplayColors(screen->deviceCaps(platform::win::DeviceCap::NumColors));
}

void COlsJpeg::SetDisplayColors(int numColors)
{
    g_displayColors.store(numColors);
}

int COlsJpeg::GetDisplayColors()
{
    return g_displayColors.load();
}

const std::uint8_t* COlsJpeg::FixedColorTable()
{
    static const std::array<std::uint8_t, 4 * TableSize> table = MakeFixedTable();
    return table.data();
}

// Decoding is one call: there is no state between steps to clear.
void COlsJpeg::Reset()
{
}

int COlsJpeg::ReadHeader()
{
    DestroyDecoder();
    m_headerValid = 0;
    m_quantize = false;
    m_bits = 0;
    m_colorCount = 0;
    NoteStreamLength();
    m_decoder = std::make_unique<Decoder>();
    Decoder& decoder = *m_decoder;
    jpeg_decompress_struct& info = decoder.info;
    jpeg_error_mgr& errors = *jpeg_std_error(&decoder.errors.manager);
    errors.error_exit = ReturnToGuard;
    errors.output_message = PrintNothing;
    errors.addon_message_table = AddonMessages;
    errors.first_addon_message = TooManyScans;
    errors.last_addon_message = TooManyScans;
    info.err = &errors;
    decoder.progress.progress_monitor = LimitScans;

    struct Setup {
        COlsBytes* stream;
        jpeg_progress_mgr* progress;
    } setup { &m_stream, &decoder.progress };
    const bool read = Guarded(
        info,
        [](j_decompress_ptr info, void* context) {
            const auto* setup = static_cast<Setup*>(context);
            jpeg_create_decompress(info);
            info->progress = setup->progress;
            InstallSource(info, setup->stream);
            jpeg_read_header(info, TRUE);
        },
        &setup);
    if (!read) {
        DestroyDecoder();
        return 0;
    }

    if (info.out_color_space == JCS_RGB && GetDisplayColors() > 0) {
        // The colour map, the fixed table, comes with the DIB.
        info.quantize_colors = TRUE;
        info.dither_mode = JDITHER_FS;
        info.two_pass_quantize = FALSE;
        m_quantize = true;
        m_bits = 8;
        m_colorCount = TableSize;
    } else if (info.out_color_space == JCS_RGB) {
        info.out_color_space = JCS_EXT_BGR;
        m_bits = 24;
        m_colorCount = 0;
    } else {
        m_bits = 8;
        m_colorCount = TableSize;
    }
    if (!Guarded(info, [](j_decompress_ptr info, void*) { jpeg_calc_output_dimensions(info); })) {
        DestroyDecoder();
        return 0;
    }
    const auto width = static_cast<int>(std::min<JDIMENSION>(info.output_width, MaxJpegSide + 1));
    const auto height = static_cast<int>(std::min<JDIMENSION>(info.output_height, MaxJpegSide + 1));
    if (width < 1 || width > MaxJpegSide || height < 1 || height > MaxJpegSide) {
        DestroyDecoder();
        return 0;
    }
    SetSize(width, height);
    SetScreenSize(width, height);
    m_headerValid = 1;
    return m_headerValid;
}

int COlsJpeg::GetBitsPerPixel() const
{
    return m_bits;
}

int COlsJpeg::AllocateDib()
{
    if (!m_headerValid || !m_decoder)
        return 0;
    if (!COlsPicture::AllocateDib(GetWidth(), GetHeight(), m_bits, m_colorCount)) {
        m_stream.Close();
        return 0;
    }
    std::uint8_t* table = DibColorTable();
    if (!m_quantize) {
        for (int i = 0; i < m_colorCount; ++i, table += 4)
            std::fill_n(table, 3, static_cast<std::uint8_t>(i));
        return 1;
    }
    std::memcpy(table, FixedColorTable(), 4 * TableSize);
    // libjpeg's colour map: rows of red, green and blue, in the image pool.
    const bool made = Guarded(m_decoder->info, [](j_decompress_ptr info, void*) {
        info->colormap = info->mem->alloc_sarray(
            reinterpret_cast<j_common_ptr>(info), JPOOL_IMAGE, TableSize, 3);
        info->actual_number_of_colors = TableSize;
    });
    if (!made) {
        FreeMemory();
        DestroyDecoder();
        m_stream.Close();
        return 0;
    }
    const std::uint8_t* fixed = FixedColorTable();
    JSAMPARRAY colormap = m_decoder->info.colormap;
    for (int i = 0; i < TableSize; ++i) {
        colormap[0][i] = fixed[4 * i + 2];
        colormap[1][i] = fixed[4 * i + 1];
        colormap[2][i] = fixed[4 * i];
    }
    return 1;
}

int COlsJpeg::DecodeStep(int)
{
    return DecodeAll();
}

int COlsJpeg::DecodeAll()
{
    if (!m_decoder || !m_headerValid || !DibRow(0))
        return 0;
    if (GetDrawMode() == ModeUnset)
        COlsPicture::SetDrawMode(ModeNormal);
    jpeg_decompress_struct& info = m_decoder->info;
    if (!Guarded(info, [](j_decompress_ptr info, void*) { jpeg_start_decompress(info); }))
        Fail();
    // Only grey and RGB rows fit the DIB (CMYK has four bytes a pixel): the rest is not stored.
    const J_COLOR_SPACE space = info.out_color_space;
    const std::size_t rowBytes = static_cast<std::size_t>(info.output_width)
        * static_cast<std::size_t>(info.output_components);
    if ((space != JCS_GRAYSCALE && space != JCS_RGB && space != JCS_EXT_BGR)
        || rowBytes > DibStride()) {
        jpeg_abort_decompress(&info);
        DestroyDecoder();
        return 0;
    }
    // Each scanline is decoded straight into its DIB row, from the last row up.
    const int height = GetHeight();
    Rows rows;
    while (info.output_scanline < info.output_height) {
        const int line = static_cast<int>(info.output_scanline);
        if (line >= height)
            break;
        rows.row = DibRow(height - 1 - line);
        const bool read = Guarded(
            info,
            [](j_decompress_ptr info, void* context) {
                auto* rows = static_cast<Rows*>(context);
                rows->read = jpeg_read_scanlines(info, &rows->row, 1);
            },
            &rows);
        if (!read)
            Fail();
        if (rows.read == 0)
            break;
        SetRowsDecoded(line + 1);
    }
    if (!Guarded(info, [](j_decompress_ptr info, void*) { jpeg_finish_decompress(info); }))
        Fail();
    DestroyDecoder();
    return 1;
}

int COlsJpeg::GetWarningCount() const
{
    return m_decoder ? static_cast<int>(m_decoder->errors.manager.num_warnings) : m_warnings;
}

void COlsJpeg::DestroyDecoder()
{
    if (!m_decoder)
        return;
    m_warnings = static_cast<int>(m_decoder->errors.manager.num_warnings);
    jpeg_destroy_decompress(&m_decoder->info);
    m_decoder.reset();
}

void COlsJpeg::Fail()
{
    jpeg_error_mgr& errors = m_decoder->errors.manager;
    char text[JMSG_LENGTH_MAX] = {};
    errors.format_message(reinterpret_cast<j_common_ptr>(&m_decoder->info), text);
    const int number = errors.msg_code;
    DestroyDecoder();
    throw CJpegError(number, text);
}

} // namespace marvik

/*
 * Decodes a bitmap from one stream that is read front to back, so the stages must run in a fixed
 * order: a constructor reads the header, AllocateDib takes the colour table that follows it, and
 * DecodeStep then takes the pixels. A step raises a percentage target and decodes rows or
 * run-length codes until the rows counted so far meet it. Row, column and run-length buffer are
 * kept between steps, so each goes on where the last one stopped. Once data or rows run out, the
 * picture counts as complete and the stream is drained and closed.
 */
#include "control/render/COlsBmp.h"

#include <algorithm>
#include <cstring>

namespace marvik {
namespace {

constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr int FileHeaderSize = 14;
constexpr std::uint32_t MaxSide = 10000;

bool KnownDepth(unsigned bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Reads and drops count bytes, or what is left of them.
void Skip(COlsBytes& stream, std::uint64_t count)
{
    std::uint8_t scratch[4096];
    while (count > 0 && stream.GetState() == COlsBytes::DataAvailable) {
        const auto piece = static_cast<std::size_t>(std::min<std::uint64_t>(count, sizeof scratch));
        stream.Read(scratch, piece);
        count -= piece;
    }
}

// A row of 5-6-5 words as the DIB's 5-5-5: green loses its lowest bit.
void Narrow565(std::uint8_t* row, int width)
{
    for (int x = 0; x < width; ++x, row += 2) {
        const unsigned value = row[0] | row[1] << 8;
        // Shifting right by one moves red and green down a place, and the mask drops green's spare
        // bit, which would otherwise land in blue's top bit: pure green 0x07E0 becomes 0x03F0 and
        // then 0x03E0. Blue is taken from the unshifted word.
        const unsigned narrowed = ((value >> 1) & 0x7FE0) | (value & 0x1F);
        row[0] = static_cast<std::uint8_t>(narrowed);
        row[1] = static_cast<std::uint8_t>(narrowed >> 8);
    }
}

} // namespace

COlsBmp::COlsBmp() = default;

COlsBmp::COlsBmp(platform::base::IByteReader* source)
{
    const bool attached = m_stream.AttachSource(source) == 1;
    Reset();
    const int valid = attached ? ReadHeader() : 0;
    SetValid(valid);
}

COlsBmp::COlsBmp(const std::string& fileName)
{
    Reset();
    if (fileName.empty())
        return;
    m_stream.OpenFile(fileName);
    SetValid(ReadHeader());
}

const char* COlsBmp::GetClassName() const
{
    return "COlsBmp";
}

// Only the decoding position is cleared; the header's fields and the stream stay as they are,
// which lets AllocateDib call this after the header has been read.
void COlsBmp::Reset()
{
    m_target = 0;
    m_row = 0;
    m_column = 0;
    m_rlePos = 0;
    m_rleFill = 0;
}

int COlsBmp::ReadHeader()
{
    m_headerValid = 0;
    m_kind = UnknownHeader;
    NoteStreamLength();
    Skip(m_stream, FileHeaderSize);
    if (ReadInfoHeader()) {
        const auto width = static_cast<int>(m_fileWidth);
        const auto height = static_cast<int>(m_fileHeight);
        SetSize(width, height);
        SetScreenSize(width, height);
        m_headerValid = 1;
        return m_headerValid;
    }
    m_stream.Close();
    return m_headerValid;
}

bool COlsBmp::ReadInfoHeader()
{
    m_compression = NoCompression;
    m_colorsUsed = 0;
    m_rgb565 = false;
    const std::uint32_t size = m_stream.GetDword();
    if (size == InfoHeaderSize) {
        m_kind = Windows3Header;
        m_fileWidth = static_cast<std::int32_t>(m_stream.GetDword());
        m_fileHeight = static_cast<std::int32_t>(m_stream.GetDword());
        m_stream.GetWord(); // planes
        m_bits = m_stream.GetWord();
        m_compression = m_stream.GetDword();
        Skip(m_stream, 12); // image size, resolutions
        m_colorsUsed = m_stream.GetDword();
        m_stream.GetDword(); // important colours
    } else if (size == CoreHeaderSize) {
        m_kind = Windows1Header;
        m_fileWidth = m_stream.GetWord();
        m_fileHeight = m_stream.GetWord();
        m_stream.GetWord(); // planes
        m_bits = m_stream.GetWord();
    } else {
        return false;
    }
    // Compared unsigned, so that top-down files (negative heights) are refused.
    const auto width = static_cast<std::uint32_t>(m_fileWidth);
    const auto height = static_cast<std::uint32_t>(m_fileHeight);
    // These tests also catch a header cut short, since the stream gives 0 for a number it cannot
    // read in full: a missing width, height or depth is refused.
    if (width == 0 || height == 0 || width > MaxSide || height > MaxSide || !KnownDepth(m_bits))
        return false;
    switch (m_compression) {
    case NoCompression:
        break;
    case Rle8:
        // The depth must match the kind of code because DecodeRunCode and PutPixel look only at
        // m_bits: 8 means one byte a pixel, anything else two pixels a byte.
        if (m_bits != 8)
            return false;
        break;
    case Rle4:
        if (m_bits != 4)
            return false;
        break;
    case BitFields:
        if (!ReadMasks())
            return false;
        break;
    default:
        return false;
    }
    if (m_bits <= 8) {
        const std::uint32_t full = 1u << m_bits;
        // A 4-bit file that names 20 colours has full = 16, so 16 entries go to the DIB and
        // AllocateDib skips the other 4. A count of 0 stands for a full table.
        m_fileColors = m_colorsUsed != 0 ? m_colorsUsed : full;
        // The pixels follow the whole table, but the DIB keeps only what its depth can index.
        m_tableColors = static_cast<int>(std::min(m_fileColors, full));
    } else {
        m_fileColors = m_colorsUsed >= 1 && m_colorsUsed <= 256 ? m_colorsUsed : 0;
        m_tableColors = static_cast<int>(m_fileColors);
    }
    return true;
}

// The red, green and blue masks that follow the 40-byte header: only the layouts the DIB stores
// (5-5-5 and 8-8-8) or that widen to them (5-6-5) are read.
bool COlsBmp::ReadMasks()
{
    const std::uint32_t red = m_stream.GetDword();
    const std::uint32_t green = m_stream.GetDword();
    const std::uint32_t blue = m_stream.GetDword();
    if (m_bits == 16 && red == 0x7C00 && green == 0x03E0 && blue == 0x001F)
        return true;
    if (m_bits == 16 && red == 0xF800 && green == 0x07E0 && blue == 0x001F) {
        m_rgb565 = true;
        return true;
    }
    return m_bits == 32 && red == 0xFF0000 && green == 0x00FF00 && blue == 0x0000FF;
}

int COlsBmp::GetBitsPerPixel() const
{
    return m_headerValid ? m_bits : COlsPicture::GetBitsPerPixel();
}

std::string COlsBmp::GetCompressionName() const
{
    switch (m_compression) {
    case NoCompression:
    case BitFields:
        return "No Compressing";
    case Rle8:
    case Rle4:
        return "RunLengthEncoding";
    default:
        return "Not valid";
    }
}

std::string COlsBmp::GetFormatName() const
{
    switch (m_kind) {
    case Windows3Header:
        return "Windows 3.x BMP";
    case Windows1Header:
        return "Windows 1.x BMP";
    default:
        return "Not known BMP";
    }
}

std::string COlsBmp::GetFlagsText() const
{
    return "-No-";
}

// Must run once, straight after the header: the stream has to stand at the first colour table
// entry, and reading the table moves it to the first pixel.
int COlsBmp::AllocateDib()
{
    if (!m_headerValid || !IsValid())
        return 0;
    if (!COlsPicture::AllocateDib(GetWidth(), GetHeight(), m_bits, m_tableColors)) {
        m_stream.Close();
        return 0;
    }
    std::uint8_t* table = DibColorTable();
    if (m_kind == Windows3Header) {
        m_stream.Read(table, 4 * static_cast<std::size_t>(m_tableColors));
        Skip(m_stream, 4 * static_cast<std::uint64_t>(m_fileColors - m_tableColors));
    } else {
        // Blue, green, red triples; the DIB's entries have a fourth byte.
        for (int i = 0; i < m_tableColors; ++i, table += 4)
            m_stream.Read(table, 3);
        Skip(m_stream, 3 * static_cast<std::uint64_t>(m_fileColors - m_tableColors));
    }
    SetProgressRect({ 0, 0, GetWidth(), GetHeight() });
    Reset();
    return 1;
}

int COlsBmp::PaddedPixels() const
{
    // Pixels a row holds with its padding: a stride of 8 bytes is 16 pixels at 4 bits or 8 pixels
    // at 8 bits. Run-length columns may go up to this bound, not just to the picture's width.
    return static_cast<int>(DibStride() * 8 / m_bits);
}

bool COlsBmp::TargetReached() const
{
    return GetPercentDecoded() >= m_target;
}

int COlsBmp::DecodeStep(int step)
{
    if (!DibRow(0))
        return 0;
    if (GetDrawMode() == ModeUnset)
        SetDrawMode(ModeNormal);
    // The stream may be at its end while buffered run-length bytes are still waiting, so both must
    // be used up. Uncompressed files leave the buffer empty, and for them only the stream counts.
    const bool ended = m_stream.GetState() != COlsBytes::DataAvailable && m_rlePos >= m_rleFill;
    if (ended || GetRowsDecoded() >= GetHeight()) {
        Complete();
        return 1;
    }
    // The step is capped before it is added, so a huge value cannot overflow the sum; a target of
    // 95 raised by 10 becomes 100.
    m_target = std::min(100, m_target + (step > 0 ? std::min(step, 100) : 10));
    if (IsRunLength())
        DecodeRuns();
    else
        DecodeRows();
    if (GetRowsDecoded() >= GetHeight())
        Complete();
    return 1;
}

// Uncompressed rows: each one read of a DIB row's bytes, since file and DIB pad rows alike.
void COlsBmp::DecodeRows()
{
    const std::size_t stride = DibStride();
    for (int row = GetRowsDecoded(); row < GetHeight() && !TargetReached();) {
        std::uint8_t* bits = DibRow(row);
        // A row cut short counts, the rest of it zero; one that got nothing does not.
        if (m_stream.Read(bits, stride) == 0)
            return;
        if (m_rgb565)
            Narrow565(bits, GetWidth());
        // A row is counted only after it is in its final form, since the count is what
        // GetDecodedRows offers for drawing.
        SetRowsDecoded(++row);
        if (m_stream.GetState() != COlsBytes::DataAvailable)
            return;
    }
}

void COlsBmp::DecodeRuns()
{
    while (GetRowsDecoded() < GetHeight() && !TargetReached()) {
        if (!DecodeRunCode())
            return;
    }
}

bool COlsBmp::DecodeRunCode()
{
    std::uint8_t count = 0;
    std::uint8_t value = 0;
    if (!NextByte(count) || !NextByte(value))
        return false;
    if (count > 0) {
        if (m_bits == 8) {
            PutRun(value, count);
            return true;
        }
        // Four bits: the two nibbles by turns, the high one first.
        for (int i = 0; i < count; ++i) {
            if (!PutPixel(i % 2 == 0 ? value >> 4 : value & 0xF))
                break;
        }
        return true;
    }
    switch (value) {
    case 0: // end of line
        // CarryColumn acts only when the next pixel comes, so a row filled to its padded end and
        // then closed by this code moves up one row, not two.
        SetRow(m_row + 1);
        m_column = 0;
        return true;
    case 1: // end of bitmap
        SetRow(GetHeight());
        return true;
    case 2: { // delta: right and up, the rows passed left as they are
        std::uint8_t right = 0;
        std::uint8_t up = 0;
        if (!NextByte(right) || !NextByte(up))
            return false;
        m_column += right;
        SetRow(m_row + up);
        CarryColumn();
        return true;
    }
    default:
        break;
    }
    // An absolute run of `value` pixels, its bytes padded to a 16-bit boundary.
    const int pixels = value;
    // Five pixels at 4 bits take 3 bytes and one of padding: the third byte gives only its high
    // nibble, since 2 * 2 + 1 is not below 5.
    const int bytes = m_bits == 8 ? pixels : (pixels + 1) / 2;
    for (int i = 0; i < bytes; ++i) {
        std::uint8_t byte = 0;
        if (!NextByte(byte))
            return false;
        if (m_bits == 8) {
            PutPixel(byte);
            continue;
        }
        PutPixel(byte >> 4);
        if (2 * i + 1 < pixels)
            PutPixel(byte & 0xF);
    }
    std::uint8_t pad = 0;
    if (bytes % 2 == 1 && !NextByte(pad))
        return false;
    return true;
}

// Run-length bytes come through a buffer; when the stream gives less than a bufferful, the rest is
// zeros, which read as ends of lines.
bool COlsBmp::NextByte(std::uint8_t& byte)
{
    if (m_rlePos >= m_rleFill) {
        if (m_stream.GetState() != COlsBytes::DataAvailable)
            return false;
        const std::size_t got = m_stream.Read(m_rleBuffer.data(), m_rleBuffer.size());
        std::fill(m_rleBuffer.begin() + static_cast<std::ptrdiff_t>(got), m_rleBuffer.end(), 0);
        m_rlePos = 0;
        // A full buffer is claimed even after a short read: the zeros are decoded too, and since
        // the stream has ended by then, the call after the last of them returns false.
        m_rleFill = m_rleBuffer.size();
    }
    byte = m_rleBuffer[m_rlePos++];
    return true;
}

void COlsBmp::SetRow(int row)
{
    // m_row is the row being filled and also the number of rows finished below it, so the two
    // counts move together. The cap holds it at the height when a delta or a carry goes too far.
    m_row = std::min(row, GetHeight());
    SetRowsDecoded(m_row);
}

bool COlsBmp::CarryColumn()
{
    const int padded = PaddedPixels();
    if (m_column >= padded) {
        // With 8 padded pixels a row, column 19 becomes column 3 two rows further up. The row must
        // move before the column is reduced, since it needs the whole value.
        SetRow(m_row + m_column / padded);
        m_column %= padded;
    }
    return m_row < GetHeight();
}

bool COlsBmp::PutRun(std::uint8_t value, int count)
{
    while (count > 0) {
        if (!CarryColumn())
            return false;
        const int length = std::min(count, PaddedPixels() - m_column);
        std::memset(DibRow(m_row) + m_column, value, static_cast<std::size_t>(length));
        m_column += length;
        count -= length;
    }
    return true;
}

bool COlsBmp::PutPixel(unsigned value)
{
    if (!CarryColumn())
        return false;
    std::uint8_t* row = DibRow(m_row);
    if (m_bits == 8) {
        row[m_column] = static_cast<std::uint8_t>(value);
    } else {
        std::uint8_t& byte = row[m_column / 2];
        byte = m_column % 2 == 0 ? static_cast<std::uint8_t>((byte & 0x0F) | value << 4)
                                 : static_cast<std::uint8_t>((byte & 0xF0) | value);
    }
    ++m_column;
    return true;
}

void COlsBmp::Complete()
{
    // A later DecodeStep comes here again, as a closed stream with an empty buffer counts as
    // ended; by then there is nothing left to skip or close.
    SetRow(GetHeight());
    m_rlePos = 0;
    m_rleFill = 0;
    Skip(m_stream, UINT64_MAX);
    m_stream.Close();
}

int COlsBmp::DrawProgressive(platform::win::Dc& dc)
{
    return DrawDecodedRows(dc);
}

platform::base::Rect COlsBmp::GetProgressRect() const
{
    return GetDecodedRowsRect();
}

COlsPicture::RowSpan COlsBmp::GetDecodedRows() const
{
    return { 0, GetRowsDecoded() };
}

} // namespace marvik

/*
 * Decodes one frame of a GIF into a DIB, in steps. Each frame is its own object: the first reads
 * the file's header and global table, later ones copy these from it and read on where the previous
 * frame's data stopped, so frames must be decoded to their end in file order. AllocateFrame reads
 * the blocks up to the image data; DecodeStep then turns sub-blocks into codes, codes into strings
 * and strings into rows, until a row target or the end of an interlace pass is reached. A string
 * cut off by such a stop waits on the stack for the next step.
 */
#include "control/render/COlsGif.h"

#include "platform/base/IByteReader.h"

#include <algorithm>
#include <cstring>

namespace marvik {
namespace {

using platform::com::COLORREF;

constexpr std::uint8_t ExtensionIntroducer = 0x21;
constexpr std::uint8_t ImageSeparator = 0x2C;
constexpr int GraphicControlLabel = 0xF9;
constexpr int ApplicationLabel = 0xFF;
constexpr int MaxGifSide = 10000;
constexpr int MaxCodeWidth = 12;

// Interlace passes: the first row and the step of each.
constexpr int PassStart[] = { 0, 0, 4, 2, 1 };
// Index 0 is a frame without interlace; 1 to 4 are the passes, which write rows 0, 8, 16, then 4,
// 12, 20, then 2, 6, 10, then 1, 3, 5 and so on.
constexpr int PassStep[] = { 1, 8, 8, 4, 2 };
// Rows below a row of each pass that only later passes write: its coarse copies.
constexpr int PassCopies[] = { 0, 7, 3, 1, 0 };

// 1 stays 1; 2 to 4 table bits give 4, 5 to 8 give 8.
int DibBitsFor(int tableBits)
{
    if (tableBits <= 1)
        return 1;
    return tableBits <= 4 ? 4 : 8;
}

COLORREF Rgb(const std::uint8_t* entry)
{
    // The file has red first and a COLORREF has red in its lowest byte: 255, 128, 0 becomes
    // 0x0080FF.
    return entry[0] | entry[1] << 8 | entry[2] << 16;
}

int FindSignature(const std::uint8_t* bytes, std::size_t count)
{
    for (std::size_t i = 0; i + 3 <= count; ++i) {
        if (bytes[i] == 'G' && bytes[i + 1] == 'I' && bytes[i + 2] == 'F')
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

COlsGif::COlsGif(platform::base::IByteReader* source, const COlsGif* firstFrame)
{
    const bool attached = m_stream.AttachSource(source) == 1;
    // Clears the header and the global table too, so it must come before ReadHeader or the copying
    // below.
    Reset();
    if (!attached)
        return;
    if (!firstFrame) {
        ReadHeader();
        return;
    }
    m_header = firstFrame->m_header;
    m_version = firstFrame->m_version;
    m_hasGlobalTable = firstFrame->m_hasGlobalTable;
    m_globalBits = firstFrame->m_globalBits;
    m_globalTable = firstFrame->m_globalTable;
    if (m_hasGlobalTable)
        SetBackgroundColor(Rgb(&m_globalTable[3 * std::size_t { m_header[11] }]));
    UseTableBits(m_globalBits);
    SetScreenSize(firstFrame->GetScreenWidth(), firstFrame->GetScreenHeight());
    // The frames of one file share what their DIBs may hold.
    if (firstFrame->GetBudget())
        SetBudget(firstFrame->GetBudget());
    SetValid(1);
    m_frameValid = true;
}

COlsGif::~COlsGif() = default;

const char* COlsGif::GetClassName() const
{
    return "COlsGif";
}

void COlsGif::Reset()
{
    m_header = {};
    m_version = 0;
    m_hasGlobalTable = false;
    m_globalBits = 0;
    m_globalTable = {};
    m_localTable = {};
    m_frameTable = {};
    m_dibBits = 0;
    m_dibColors = 0;
    m_frameValid = false;
    m_interlaced = false;
    m_delay = 0;
    m_disposal = 0;
    m_transparentIndex = 0;
    m_transparent = false;
    m_loopCount = 1;
    m_codeSize = 0;
    m_codeWidth = 0;
    m_clearCode = 0;
    m_endCode = 0;
    m_nextFree = 0;
    m_codeLimit = 0;
    m_previousCode = NoCode;
    m_pendingAt = 0;
    m_pendingCount = 0;
    m_blockFill = 0;
    m_blockAt = 0;
    m_nextBlockLength = 0;
    m_dataEnded = true;
    m_bitBuffer = 0;
    m_bitCount = 0;
    m_row.clear();
    m_rowPixels = nullptr;
    m_column = 0;
    m_currentRow = 0;
    m_pass = 0;
    m_rowsDone = 0;
    m_complete = false;
    m_stop = false;
    m_stopAtPass = false;
    m_target = 0;
    SetValid(0);
    SetBackgroundColor(NoColor);
    SetTransparency(false, 0);
}

int COlsGif::ReadHeader()
{
    NoteStreamLength();
    std::uint8_t window[13];
    std::size_t got = m_stream.Read(window, sizeof window);
    int at = FindSignature(window, got);
    // Junk before the signature: a window of 13 bytes slides on, keeping the two bytes that
    // may begin it.
    while (at < 0 && got == sizeof window) {
        // A search of 13 bytes can find a signature at 0 to 10; one that begins at 11 or 12 is cut
        // off, and moving those two bytes to the front lets the next search see it whole.
        window[0] = window[11];
        window[1] = window[12];
        got = 2 + m_stream.Read(window + 2, sizeof window - 2);
        at = FindSignature(window, got);
    }
    if (at >= 0) {
        // A signature found at 5 leaves 8 bytes, which move to the front, and 5 more are read to
        // complete the 13-byte header.
        std::memmove(window, window + at, got - static_cast<std::size_t>(at));
        got -= static_cast<std::size_t>(at);
        got += m_stream.Read(window + got, sizeof window - got);
    }
    const bool known = at >= 0 && got == sizeof window && window[3] == '8'
        && (window[4] == '7' || window[4] == '9') && window[5] == 'a';
    if (!known) {
        m_stream.Close();
        return 0;
    }
    std::copy(window, window + sizeof window, m_header.begin());
    m_version = window[4] == '7' ? 1 : 2;
    const std::uint8_t packed = m_header[10];
    // The low three bits are one less than the table's bits: 3 gives 4 bits, so 16 entries and 48
    // bytes.
    m_globalBits = (packed & 7) + 1;
    UseTableBits(m_globalBits);
    if (packed & 0x80) {
        m_hasGlobalTable = true;
        m_stream.Read(m_globalTable.data(), std::size_t { 3 } << m_globalBits);
        SetBackgroundColor(Rgb(&m_globalTable[3 * std::size_t { m_header[11] }]));
    }
    SetScreenSize(m_header[6] | m_header[7] << 8, m_header[8] | m_header[9] << 8);
    SetValid(1);
    m_frameValid = true;
    return 1;
}

std::string COlsGif::GetCompressionName() const
{
    return m_frameValid ? "Lempel-Ziv-Welch" : "Not valid";
}

std::string COlsGif::GetFormatName() const
{
    switch (m_version) {
    case 1:
        return "CompuServe GIF87a";
    case 2:
        return "CompuServe GIF89a";
    default:
        return "Not known GIF";
    }
}

std::string COlsGif::GetFlagsText() const
{
    if (HasTransparency() && m_interlaced)
        return "Transp. && Interl.";
    if (HasTransparency())
        return "Transparent";
    return m_interlaced ? "Interlaced" : "-No-";
}

void COlsGif::SetDrawMode(int mode)
{
    // An interlaced frame takes ModeNormal whatever is asked, as its rows do not come in order.
    // This holds once the descriptor has been read; before that m_interlaced is false and the mode
    // goes through as given.
    COlsPicture::SetDrawMode(m_interlaced ? ModeNormal : mode);
}

bool COlsGif::IsDrawMode(int mode) const
{
    return mode == ModeNormal || (mode == ModeScrolling && !m_interlaced);
}

void COlsGif::UseTableBits(int tableBits)
{
    // The DIB may hold more colours than the file's table: 3 table bits give a 4-bit DIB of 16
    // colours, of which the file fills 8 and the rest stay as Reset left them, zero.
    m_dibBits = DibBitsFor(tableBits);
    m_dibColors = 1 << m_dibBits;
}

// --- Blocks
// ---------------------------------------------------------------------------------------

int COlsGif::AllocateFrame()
{
    if (!IsValid() || !m_frameValid || GetDibSize() != 0)
        return 0;
    m_frameValid = ReadBlocks();
    if (!m_frameValid)
        return 0;
    // Codes of more than 8 bits have no pixel values; 12 and more would overrun the tables.
    const int codeSize = m_stream.GetByte();
    if (codeSize < 1 || codeSize > 8) {
        m_frameValid = false;
        return 0;
    }
    if (!COlsPicture::AllocateDib(GetWidth(), GetHeight(), m_dibBits, m_dibColors))
        return 0;
    FillColorTable();
    StartImageData(codeSize);
    return 1;
}

bool COlsGif::ReadBlocks()
{
    // Other bytes between blocks, the trailer 0x3B included, are passed over, so a file with no
    // further image is read to its end and gives false.
    for (;;) {
        std::uint8_t byte = 0;
        do {
            if (m_stream.Read(&byte, 1) != 1)
                return false;
        } while (byte != ExtensionIntroducer && byte != ImageSeparator);
        if (byte == ImageSeparator)
            return ReadImageDescriptor();
        if (!ReadExtension())
            return false;
    }
}

void COlsGif::Skip(std::size_t count)
{
    std::uint8_t scratch[256];
    while (count > 0 && m_stream.GetState() == COlsBytes::DataAvailable) {
        const std::size_t piece = std::min(count, sizeof scratch);
        m_stream.Read(scratch, piece);
        count -= piece;
    }
}

void COlsGif::SkipSubBlocks()
{
    for (;;) {
        const std::uint8_t length = m_stream.GetByte();
        if (length == 0 || m_stream.GetState() != COlsBytes::DataAvailable)
            return;
        Skip(length);
    }
}

bool COlsGif::ReadExtension()
{
    const int label = m_stream.GetByte();
    if (label == GraphicControlLabel) {
        // Five bytes: the block's length, which must be 4, then flags, the delay in two bytes and
        // the transparent index. The terminator is left for SkipSubBlocks.
        std::uint8_t control[5];
        if (m_stream.Read(control, sizeof control) != sizeof control || control[0] != 4)
            return false;
        if (control[1] & 1) {
            m_transparent = true;
            m_transparentIndex = control[4];
        }
        m_delay = (control[2] | control[3] << 8) * 10;
        m_disposal = (control[1] >> 2) & 7;
    } else if (label == ApplicationLabel) {
        // The identifier, whatever it names; then a three-byte block holds the loop count.
        const std::uint8_t idLength = m_stream.GetByte();
        // A zero length is the terminator itself. Going on to SkipSubBlocks would take the next
        // block's first byte for a length.
        if (idLength == 0)
            return true;
        Skip(idLength);
        const std::uint8_t length = m_stream.GetByte();
        if (length == 0)
            return true;
        if (length == 3) {
            m_stream.GetByte();
            m_loopCount = m_stream.GetWord();
        } else {
            Skip(length);
        }
    }
    SkipSubBlocks();
    return m_stream.GetState() == COlsBytes::DataAvailable;
}

bool COlsGif::ReadImageDescriptor()
{
    std::uint8_t descriptor[9];
    if (m_stream.Read(descriptor, sizeof descriptor) != sizeof descriptor)
        return false;
    const auto word = [&](int at) { return descriptor[at] | descriptor[at + 1] << 8; };
    const int width = word(4);
    const int height = word(6);
    const std::uint8_t packed = descriptor[8];
    SetOffset(word(0), word(2));
    m_interlaced = (packed & 0x40) != 0;
    const bool local = (packed & 0x80) != 0;
    if (local) {
        const int tableBits = (packed & 7) + 1;
        m_stream.Read(m_localTable.data(), std::size_t { 3 } << tableBits);
        UseTableBits(tableBits);
    }
    if (!local && !m_hasGlobalTable)
        return false;
    if (width == 0 || height == 0 || width > MaxGifSide || height > MaxGifSide)
        return false;
    SetSize(width, height);
    // A copy, so that the colour ChooseTransparentColor writes into it stays out of the global
    // table, which later frames take from the first.
    m_frameTable = local ? m_localTable : m_globalTable;
    ChooseTransparentColor();
    return true;
}

void COlsGif::ChooseTransparentColor()
{
    if (!m_transparent || m_transparentIndex >= m_dibColors) {
        m_transparent = false;
        SetTransparency(false, 0);
        return;
    }
    std::uint8_t* entry = &m_frameTable[3 * static_cast<std::size_t>(m_transparentIndex)];
    // The entry takes the first web-safe colour that no entry has, so that a mask made by colour
    // selects only the transparent pixels.
    const auto inTable = [&](int red, int green, int blue) {
        for (int i = 0; i < m_dibColors; ++i) {
            const std::uint8_t* other = &m_frameTable[3 * static_cast<std::size_t>(i)];
            if (other[0] == red && other[1] == green && other[2] == blue)
                return true;
        }
        return false;
    };
    // The 216 candidates start at 255, 0, 255 with blue changing fastest, so 255, 0, 204 is next.
    // The entry's present colour counts as taken too.
    for (int red = 255; red >= 0; red -= 51) {
        for (int green = 0; green <= 255; green += 51) {
            for (int blue = 255; blue >= 0; blue -= 51) {
                if (inTable(red, green, blue))
                    continue;
                entry[0] = static_cast<std::uint8_t>(red);
                entry[1] = static_cast<std::uint8_t>(green);
                entry[2] = static_cast<std::uint8_t>(blue);
                SetTransparency(true, Rgb(entry));
                return;
            }
        }
    }
    // Reached only when a 256-entry table holds all 216 colours; the entry then keeps its own.
    SetTransparency(true, Rgb(entry));
}

void COlsGif::FillColorTable()
{
    std::uint8_t* table = DibColorTable();
    for (int i = 0; i < m_dibColors; ++i) {
        const std::uint8_t* entry = &m_frameTable[3 * static_cast<std::size_t>(i)];
        table[0] = entry[2];
        table[1] = entry[1];
        table[2] = entry[0];
        table[3] = 0;
        table += 4;
    }
}

// --- Image data
// -----------------------------------------------------------------------------------

void COlsGif::StartImageData(int codeSize)
{
    // A code size of 2 gives roots 0 to 3, clear code 4, end code 5 and the first free entry 6,
    // with codes read at a width of 3 bits.
    m_codeSize = codeSize;
    m_clearCode = 1 << codeSize;
    m_endCode = m_clearCode + 1;
    ResetCodes();
    m_prefix.fill(NoCode);
    m_length.fill(0);
    for (int code = 0; code < m_clearCode; ++code) {
        m_suffix[static_cast<std::size_t>(code)] = static_cast<std::uint8_t>(code);
        m_length[static_cast<std::size_t>(code)] = 1;
    }
    m_nextBlockLength = m_stream.GetByte();
    m_dataEnded = m_nextBlockLength == 0;
    // Below 8 bits a row is gathered at one byte a pixel and packed when finished; at 8 bits the
    // pixels go straight into the DIB.
    if (m_dibBits < 8)
        m_row.assign(static_cast<std::size_t>(GetWidth()), 0);
    m_pass = m_interlaced ? 1 : 0;
    m_currentRow = 0;
    m_column = 0;
    m_rowsDone = 0;
    BeginRow();
}

void COlsGif::ResetCodes()
{
    m_codeWidth = m_codeSize + 1;
    // Old strings stay in the tables, but DecodeCodes looks up no code at or above m_nextFree, so
    // lowering it is enough to forget them.
    m_nextFree = m_clearCode + 2;
    m_codeLimit = 1 << m_codeWidth;
    m_previousCode = NoCode;
}

// The next sub-block's bytes, read together with the length byte of the one after it, so that
// reading stops exactly at the terminator.
bool COlsGif::NextBlock()
{
    if (m_dataEnded)
        return false;
    const auto length = static_cast<std::size_t>(m_nextBlockLength);
    const std::size_t got = m_stream.Read(m_block.data(), length + 1);
    m_blockAt = 0;
    // A short read ends the data. If only the next length byte is missing, the block itself is
    // whole and is used in full.
    if (got < length + 1) {
        m_blockFill = static_cast<int>(std::min(got, length));
        m_dataEnded = true;
    } else {
        m_blockFill = static_cast<int>(length);
        m_nextBlockLength = m_block[length];
        m_dataEnded = m_nextBlockLength == 0;
    }
    return m_blockFill > 0;
}

// Codes least significant bit first; the end code once the data runs out.
inline int COlsGif::NextCode()
{
    while (m_bitCount < m_codeWidth) {
        if (m_blockAt == m_blockFill && !NextBlock())
            return m_endCode;
        m_bitBuffer |= std::uint64_t { m_block[static_cast<std::size_t>(m_blockAt++)] }
            << m_bitCount;
        m_bitCount += 8;
    }
    // With codes of 3 bits, the byte 0x8C gives 4 first, then 1, and its two top bits wait for the
    // next byte.
    const int code = static_cast<int>(m_bitBuffer & ((1u << m_codeWidth) - 1));
    m_bitBuffer >>= m_codeWidth;
    m_bitCount -= m_codeWidth;
    return code;
}

void COlsGif::SkipRestOfData()
{
    m_blockAt = m_blockFill;
    m_bitBuffer = 0;
    m_bitCount = 0;
    while (!m_dataEnded)
        NextBlock();
    m_blockAt = m_blockFill;
}

bool COlsGif::NoDataLeft() const
{
    return m_dataEnded && m_blockAt == m_blockFill && m_bitCount < m_codeWidth
        && m_pendingCount == 0;
}

int COlsGif::DecodeStep(int step)
{
    if (GetDibSize() == 0 || !m_frameValid)
        return 0;
    if (m_complete)
        return 1;
    // The last step may have stopped just as the data ran out, which leaves no code to find; the
    // frame is completed here and this step gives 0, later ones 1.
    if (NoDataLeft()) {
        CompleteFrame();
        return 0;
    }
    // A step of 0 or less runs an interlaced frame to the end of its pass. The target is opened to
    // 100 for that and afterwards set to what was decoded, so later steps count from there.
    m_stopAtPass = step <= 0 && m_interlaced;
    if (m_stopAtPass)
        m_target = 100;
    else
        m_target = std::min(100, m_target + (step > 0 ? step : 10));
    // A row can be worth more than a step: in a frame 3 rows high the first step of 10 decodes one
    // row, and the steps to 20 and 30 decode nothing.
    m_stop = !m_stopAtPass && AtTarget();
    if (!m_stop && m_pendingCount > 0)
        EmitPending();
    if (!m_stop)
        DecodeCodes();
    if (m_stopAtPass)
        m_target = GetPercentDecoded();
    return 1;
}

bool COlsGif::AtTarget() const
{
    return static_cast<long long>(m_rowsDone) * 100
        >= static_cast<long long>(m_target) * GetHeight();
}

void COlsGif::DecodeCodes()
{
    const int width = GetWidth();
    while (!m_stop) {
        const int code = NextCode();
        if (code == m_endCode) {
            CompleteFrame();
            return;
        }
        if (code == m_clearCode) {
            ResetCodes();
            continue;
        }
        if (m_previousCode == NoCode) {
            // The first code after a clear is a root; anything else is taken as 0.
            const int root = code < m_nextFree ? code : 0;
            // Clear and end codes are handled above and m_nextFree is two past the clear code
            // here, so a code that passes the test is a root.
            m_previousCode = root;
            m_firstByte = static_cast<std::uint8_t>(root);
            m_stack[0] = m_firstByte;
            m_pendingAt = 0;
            m_pendingCount = 1;
            EmitPending();
            continue;
        }

        // A code not yet in the table (the encoder's newest string, or damage) stands for the
        // previous string and its own first byte.
        const bool known = code < m_nextFree;
        const int stringCode = known ? code : m_previousCode;
        const int length = m_length[static_cast<std::size_t>(stringCode)] + (known ? 0 : 1);
        if (length > MaxCodes) {
            CompleteFrame();
            return;
        }
        // Straight into the row when the string ends within it; else through the stack.
        const bool direct = m_column + length <= width;
        // On the stack a string is placed to end at MaxCodes, so EmitPending can read it forwards.
        // With a width of 10 and the column at 7, a string of 3 goes direct; one of 4 goes by the
        // stack, 3 pixels to this row and 1 to the next.
        std::uint8_t* out = direct ? m_rowPixels + m_column : m_stack.data() + (MaxCodes - length);
        int c = stringCode;
        int at = m_length[static_cast<std::size_t>(c)] - 1;
        if (!known)
            out[length - 1] = m_firstByte;
        // Prefixes lead from the last byte to the first; the stored length tells where the last
        // one goes, so the string comes out in order without being reversed.
        for (; at > 0; --at) {
            out[at] = m_suffix[static_cast<std::size_t>(c)];
            c = m_prefix[static_cast<std::size_t>(c)];
        }
        out[0] = m_suffix[static_cast<std::size_t>(c)];
        const std::uint8_t first = out[0];

        int newest = code;
        if (m_nextFree < MaxCodes) {
            const auto entry = static_cast<std::size_t>(m_nextFree);
            m_prefix[entry] = static_cast<std::uint16_t>(m_previousCode);
            m_suffix[entry] = first;
            m_length[entry] = static_cast<std::uint16_t>(
                m_length[static_cast<std::size_t>(m_previousCode)] + 1);
            // A code beyond the next free entry would point at one not yet filled, so the entry
            // just made is remembered in its place.
            if (!known)
                newest = m_nextFree;
            ++m_nextFree;
            // Codes of the smallest size begin with a full table: the width grows at once.
            if (m_nextFree >= m_codeLimit && m_codeWidth < MaxCodeWidth) {
                // With a code size of 2, entries 6 and 7 fill the 3-bit range; m_nextFree is then
                // 8 and the next code is read with 4 bits.
                ++m_codeWidth;
                m_codeLimit <<= 1;
            }
        }
        m_previousCode = newest;
        m_firstByte = first;

        if (direct) {
            m_column += length;
            if (m_column == width)
                FinishRow();
        } else {
            m_pendingAt = MaxCodes - length;
            m_pendingCount = length;
            EmitPending();
        }
    }
}

// Writes the string on the stack into the rows; what is left when decoding stops at a row's end
// waits for the next step.
void COlsGif::EmitPending()
{
    const int width = GetWidth();
    while (m_pendingCount > 0 && !m_stop) {
        const int count = std::min(m_pendingCount, width - m_column);
        std::memcpy(
            m_rowPixels + m_column, m_stack.data() + m_pendingAt, static_cast<std::size_t>(count));
        m_column += count;
        m_pendingAt += count;
        m_pendingCount -= count;
        if (m_column == width)
            FinishRow();
    }
    if (m_complete)
        m_pendingCount = 0;
}

void COlsGif::BeginRow()
{
    if (m_dibBits < 8) {
        m_rowPixels = m_row.data();
        return;
    }
    // The DIB's rows run from the bottom up, so the frame's top row is the DIB's last.
    m_rowPixels = DibRow(GetHeight() - 1 - m_currentRow);
}

// Values beyond the depth are masked off, so that none reaches its neighbour's bits.
void COlsGif::PackRow(int pixels)
{
    std::uint8_t* row = DibRow(GetHeight() - 1 - m_currentRow);
    const std::uint8_t* values = m_row.data();
    if (m_dibBits == 1) {
        // Ten pixels at 1 bit fill one byte and the top two bits of the next; the unused bits stay
        // 0.
        for (int x = 0; x < pixels; x += 8) {
            std::uint8_t byte = 0;
            for (int bit = 0; bit < 8 && x + bit < pixels; ++bit)
                byte |= static_cast<std::uint8_t>((values[x + bit] & 1) << (7 - bit));
            row[x / 8] = byte;
        }
        return;
    }
    for (int x = 0; x < pixels; x += 2) {
        std::uint8_t byte = static_cast<std::uint8_t>((values[x] & 0xF) << 4);
        if (x + 1 < pixels)
            byte |= values[x + 1] & 0xF;
        row[x / 2] = byte;
    }
}

void COlsGif::FinishRow()
{
    const int height = GetHeight();
    if (m_dibBits < 8)
        PackRow(GetWidth());
    // The rows that later passes fill show this one meanwhile.
    const std::uint8_t* finished = DibRow(height - 1 - m_currentRow);
    // In pass 1 of a frame 20 rows high, row 16 is copied to rows 17, 18 and 19 only.
    for (int copy = 1; copy <= PassCopies[m_pass] && m_currentRow + copy < height; ++copy)
        std::memcpy(DibRow(height - 1 - m_currentRow - copy), finished, DibStride());
    ++m_rowsDone;
    SetRowsDecoded(m_rowsDone);
    m_column = 0;

    bool passEnded = false;
    m_currentRow += PassStep[m_pass];
    // Passes that start at or beyond the last row have no rows.
    while (m_pass > 0 && m_pass < 4 && m_currentRow >= height) {
        // A frame of 4 rows leaves pass 2 out: it would start at row 4, so pass 3 begins at row 2.
        ++m_pass;
        m_currentRow = PassStart[m_pass];
        passEnded = true;
    }
    if (m_rowsDone >= height || m_currentRow >= height) {
        CompleteFrame();
        return;
    }
    BeginRow();
    if (m_stopAtPass ? passEnded : AtTarget())
        m_stop = true;
}

void COlsGif::CompleteFrame()
{
    // A row begun at 1 or 4 bits shows the pixels it has.
    if (m_dibBits < 8 && m_column > 0 && m_currentRow < GetHeight())
        PackRow(m_column);
    m_complete = true;
    m_stop = true;
    m_pendingCount = 0;
    // Set to the full height even when the data ended early, so the frame counts as decoded; rows
    // not reached keep what they held.
    m_rowsDone = GetHeight();
    SetRowsDecoded(m_rowsDone);
    // The next frame's blocks begin after this frame's data, whatever is left of it.
    SkipRestOfData();
}

COlsPicture::RowSpan COlsGif::GetDecodedRows() const
{
    const int height = GetHeight();
    if (!m_interlaced || m_complete || m_pass > 1)
        return m_interlaced ? RowSpan { 0, height } : COlsPicture::GetDecodedRows();
    // In pass 1 each finished row covers 8 with its copies: 2 rows of a frame 20 high cover 16,
    // which are DIB rows 4 to 19.
    const int covered = std::min(height, m_rowsDone * 8);
    return { height - covered, covered };
}

int COlsGif::DrawProgressive(platform::win::Dc& dc)
{
    return DrawDecodedRows(dc);
}

platform::base::Rect COlsGif::GetProgressRect() const
{
    return GetDecodedRowsRect();
}

} // namespace marvik

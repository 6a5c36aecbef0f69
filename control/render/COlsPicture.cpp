/*
 * Holds one picture as a single packed DIB block (header, colour table, rows) and draws it tiled,
 * masked or row by row while it is still being decoded. AllocateDib makes the block, DibColorTable
 * and DibRow give the places to write to, and SetRowsDecoded says how far the rows have come; the
 * drawing methods then read the block through GetDib. Masks, the repeated tile and an off-screen
 * context are kept in Caches and made again when the count of decoded rows or the drawn size no
 * longer fits. The block, the larger bitmaps and each draw are charged to a shared budget, and a
 * refusal sets m_overBudget.
 */
#include "control/render/COlsPicture.h"

#include "control/render/CPictureBudget.h"
#include "control/render/SharedPalette.h"
#include "platform/win/Dc.h"
#include "platform/win/DibImage.h"
#include "platform/win/MemoryDc.h"
#include "platform/win/Palette.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <utility>

namespace marvik {
namespace {

using platform::base::Rect;
using platform::com::COLORREF;
using platform::win::BitmapInfoHeader;
using platform::win::Dc;
using platform::win::Dib;
using platform::win::MemoryDc;
using platform::win::PalettePtr;
using platform::win::RgbQuad;

using ColorTable = std::array<COLORREF, 256>;

// Small tiles are repeated into one of at least this many pixels a side, so that covering a page
// with a one-pixel background does not take a copy per pixel.
constexpr long long MinTileSide = 64;
// Up to this many copies of a picture are drawn straight from its DIB; more repeat a tile.
constexpr std::size_t MaxDirectCopies = 16;

bool KnownDepth(int bits)
{
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Red sits in the low byte and blue in the third, so (1, 2, 3) gives 0x030201. Each part must be
// at most 255, or it spills into the next.
COLORREF ColorRef(unsigned red, unsigned green, unsigned blue)
{
    return red | green << 8 | blue << 16;
}

COLORREF ColorRef(const RgbQuad& entry)
{
    return ColorRef(entry.rgbRed, entry.rgbGreen, entry.rgbBlue);
}

// Five bits widened to eight, so that 31 gives 255.
unsigned Widen5(unsigned value)
{
    // The top three bits are repeated at the low end, so the range is spread evenly: 16 gives 128
    // | 4 = 132, and 0 stays 0.
    return (value << 3) | (value >> 2);
}

// The colours of the table; black past its end.
ColorTable ColorsOf(const Dib& dib)
{
    // The braces zero the array, which is what makes entries past the end black. The loop has no
    // limit of its own and relies on at most 256 colours.
    ColorTable table {};
    for (int i = 0; i < dib.colorCount(); ++i)
        table[static_cast<std::size_t>(i)] = ColorRef(dib.color(i));
    return table;
}

// The table index of pixel x of a stored row of up to 8 bits.
unsigned PixelIndex(int bits, const std::uint8_t* row, int x)
{
    const auto at = static_cast<std::size_t>(x);
    switch (bits) {
    case 1:
        // The leftmost pixel is the highest bit: x = 10 reads byte 1 and shifts it right by 5.
        return (row[at / 8] >> (7 - at % 8)) & 1;
    case 4:
        // Even pixels are in the high half of the byte: x = 4 and x = 5 share byte 2, and x = 5
        // takes its low four bits.
        return (row[at / 2] >> (at % 2 ? 0 : 4)) & 0xF;
    default:
        return row[at];
    }
}

// The colour of pixel x of a stored row. Above 8 bits the bytes are blue, green, red (16 bits:
// one little-endian 5-5-5 word).
COLORREF PixelColor(int bits, const std::uint8_t* row, int x, const ColorTable& table)
{
    const auto at = static_cast<std::size_t>(x);
    switch (bits) {
    case 16: {
        // The top bit of the word is ignored: 0x7C00 has all five red bits set and gives pure red,
        // 255.
        const unsigned value = row[2 * at] | row[2 * at + 1] << 8;
        return ColorRef(Widen5((value >> 10) & 31), Widen5((value >> 5) & 31), Widen5(value & 31));
    }
    case 24:
        return ColorRef(row[3 * at + 2], row[3 * at + 1], row[3 * at]);
    case 32:
        // The fourth byte of the pixel is not read, so it cannot keep a pixel from equalling the
        // transparent colour.
        return ColorRef(row[4 * at + 2], row[4 * at + 1], row[4 * at]);
    default:
        return table[PixelIndex(bits, row, x)];
    }
}

// Selects a palette into a context for the time of a draw, and the one before back after it.
class SelectedPalette {
public:
    SelectedPalette(Dc& dc, PalettePtr palette, bool forceBackground)
        : dc(dc)
        , forceBackground(forceBackground)
    {
        // Without a palette nothing is selected and the destructor leaves the context alone, so
        // callers can pass null for "no palette".
        if (!palette)
            return;
        before = dc.selectPalette(std::move(palette), forceBackground);
        dc.realizePalette();
        selected = true;
    }
    ~SelectedPalette()
    {
        if (selected)
            dc.selectPalette(std::move(before), forceBackground);
    }
    // A copy would put the earlier palette back a second time.
    SelectedPalette(const SelectedPalette&) = delete;
    SelectedPalette& operator=(const SelectedPalette&) = delete;

private:
    // Held by reference, so the context has to outlive this object.
    Dc& dc;
    // Kept from the constructor so that selecting and putting back use the same value, whatever
    // the picture's setting becomes meanwhile.
    bool forceBackground;
    // A flag of its own, so that putting back does not depend on whether the earlier palette was
    // null.
    bool selected = false;
    PalettePtr before;
};

// One copy of a tile along one axis: where it lands, how long it is, and where in the tile it
// starts.
struct TilePiece {
    int at;
    int length;
    int offset;
};

// The copies of a tile `step` long that cover a destination from start to end (backwards when
// end < start: the tile's far edge then lies at start), cut to the destination, leaving out those
// wholly outside [visibleFrom, visibleTo).
std::vector<TilePiece> TilePieces(
    long long start, long long end, long long step, long long visibleFrom, long long visibleTo)
{
    std::vector<TilePiece> pieces;
    // The part to cover, in ascending order whichever way the destination runs. It is empty when
    // start equals end or nothing of it is visible.
    const long long low = std::max(std::min(start, end), visibleFrom);
    const long long high = std::min(std::max(start, end), visibleTo);
    if (low >= high)
        return pieces;
    if (start < end) {
        // Starts at the copy that contains low, not at low itself, so pieces are never cut to the
        // visible range. With start 0, end 100, step 30 and 40 to 100 visible, the pieces are
        // 30-60, 60-90 and 90-100, all from offset 0.
        for (long long from = start + (low - start) / step * step; from < high; from += step) {
            const long long to = std::min(from + step, end);
            pieces.push_back({ static_cast<int>(from), static_cast<int>(to - from), 0 });
        }
        return pieces;
    }
    // The same from the far edge downwards, where the last copy loses its near side and so needs
    // an offset. With start 100, end 0 and step 30, the pieces are 70-100, 40-70, 10-40 and then
    // 0-10, which begins 20 into its tile.
    for (long long to = start - (start - high) / step * step; to > low; to -= step) {
        const long long from = std::max(to - step, end);
        pieces.push_back({ static_cast<int>(from), static_cast<int>(to - from),
            static_cast<int>(from - (to - step)) });
    }
    return pieces;
}

// The tile: the picture stretched to width x height, repeated across and down, mirrored as asked.
std::unique_ptr<MemoryDc> MakeTile(
    const Dib& dib, int width, int height, int across, int down, bool mirrorX, bool mirrorY)
{
    std::unique_ptr<MemoryDc> tile = MemoryDc::create(width * across, height * down);
    if (!tile)
        return nullptr;
    for (int row = 0; row < down; ++row) {
        for (int column = 0; column < across; ++column) {
            // A mirrored copy is drawn with a negative extent from its far edge: with width 20,
            // column 1 starts at 40 and runs back to 20, the same place as unmirrored.
            const int x = column * width + (mirrorX ? width : 0);
            const int y = row * height + (mirrorY ? height : 0);
            tile->dc().stretchDIBits(x, y, mirrorX ? -width : width, mirrorY ? -height : height, 0,
                0, dib.width(), dib.height(), dib, nullptr);
        }
    }
    return tile;
}

// Draws the piece of one copy of the picture stretched to the tile.
void DrawCopy(Dc& dc, const Dib& dib, const TilePiece& column, const TilePiece& row, int tileWidth,
    int tileHeight, bool mirrorX, bool mirrorY)
{
    // The whole copy is stretched with only its piece let through, so that its pixels are those
    // a bitmap of the copy would give there.
    const int saved = dc.saveDc();
    // This limits the drawing to the piece; restoreDc below lifts it again, so the next copy is
    // not clipped by this one.
    dc.intersectClipRect({ column.at, row.at, column.at + column.length, row.at + row.length });
    // Goes back from the piece to the edge of the uncut copy: a piece at 0 with offset 20 belongs
    // to a copy that starts at -20.
    const int x = column.at - column.offset;
    const int y = row.at - row.offset;
    dc.stretchDIBits(mirrorX ? x + tileWidth : x, mirrorY ? y + tileHeight : y,
        mirrorX ? -tileWidth : tileWidth, mirrorY ? -tileHeight : tileHeight, 0, 0, dib.width(),
        dib.height(), dib, nullptr);
    dc.restoreDc(saved);
}

// How many copies of a tile side make one of at least MinTileSide.
int Repeats(long long side)
{
    // Rounds up: a side of 20 gives 83 / 20 = 4 copies, 80 pixels, and a side of 1 gives 64. A
    // side of 0 would divide by zero, so Draw turns that away first.
    return side >= MinTileSide ? 1 : static_cast<int>((MinTileSide + side - 1) / side);
}

bool FitsInt(long long value)
{
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

// Bytes of a 32-bit bitmap of that many pixels.
std::size_t BitmapBytes(long long width, long long height)
{
    // A negative side counts as 0. A bitmap of 100 x 50 comes to 20000 bytes.
    return static_cast<std::size_t>(std::max(width, 0LL))
        * static_cast<std::size_t>(std::max(height, 0LL)) * 4;
}

} // namespace

// Bytes a drawing's bitmap holds of its picture's budget, given back when the charge goes.
class COlsPicture::BudgetCharge {
public:
    BudgetCharge() = default;
    BudgetCharge(std::shared_ptr<CPictureBudget> budget, std::size_t bytes)
    {
        // With no budget, or when the budget refuses, the object stays empty: IsHeld tells the
        // caller, and nothing is given back later.
        if (budget && budget->Charge(bytes)) {
            m_budget = std::move(budget);
            m_bytes = bytes;
        }
    }
    // The source ends with a null budget and no bytes, so only the new owner refunds.
    BudgetCharge(BudgetCharge&& other) noexcept
        : m_budget(std::move(other.m_budget))
        , m_bytes(std::exchange(other.m_bytes, 0))
    {
    }
    BudgetCharge& operator=(BudgetCharge&& other) noexcept
    {
        if (this != &other) {
            // The old charge is returned only here, after the right-hand side has already been
            // charged. Code that replaces a charge therefore assigns an empty one first, so that
            // old and new do not count together.
            Refund();
            m_budget = std::move(other.m_budget);
            m_bytes = std::exchange(other.m_bytes, 0);
        }
        return *this;
    }
    ~BudgetCharge() { Refund(); }

    bool IsHeld() const { return m_budget != nullptr; }

private:
    void Refund()
    {
        if (m_budget)
            m_budget->Refund(m_bytes);
        m_budget.reset();
        m_bytes = 0;
    }

    // Shared ownership keeps the budget alive until the bytes are back, even if the picture has
    // let go of it.
    std::shared_ptr<CPictureBudget> m_budget;
    std::size_t m_bytes = 0;
};

// What drawing keeps between calls, each with what it was made from and the bytes it holds of the
// picture's budget. Window thread only.
struct COlsPicture::Caches {
    // Draw's tile, where copies of a small tile repeat over what is drawn.
    std::unique_ptr<MemoryDc> tile;
    BudgetCharge tileCharge;
    // Size of one copy, not of the bitmap, which may hold several copies each way.
    int tileWidth = 0;
    int tileHeight = 0;
    bool tileMirrorX = false;
    bool tileMirrorY = false;
    // The value of m_rowsDecoded when the tile was made; a different count means the tile lacks
    // rows or shows old ones. No real count is -1.
    int tileRows = -1;
    // The mask by colour (bit 1 where a pixel shows the transparent colour) and BuildMask's.
    std::vector<std::uint8_t> colorMask;
    MaskState colorMaskState;
    BudgetCharge colorMaskCharge;
    // Charge for m_mask, which is a member of the picture itself and not of this struct.
    BudgetCharge maskCharge;
    // GetImageDC's context and the palette it had before.
    std::unique_ptr<MemoryDc> imageDc;
    BudgetCharge imageDcCharge;
    PalettePtr imageDcPalette;
};

COlsPicture::COlsPicture()
    : m_caches(std::make_unique<Caches>())
{
}

COlsPicture::~COlsPicture()
{
    // The block comes from calloc and is held by a plain pointer, so it has to be freed and
    // refunded by hand.
    FreeMemory();
}

const char* COlsPicture::GetClassName() const
{
    return "COlsPicture";
}

int COlsPicture::GetBitsPerPixel() const
{
    return m_bits;
}

void COlsPicture::SetDrawMode(int mode)
{
    // Only the first call counts; once a mode is set, later calls change nothing.
    if (m_drawMode != ModeUnset)
        return;
    m_drawMode = std::clamp(mode, static_cast<int>(ModeNormal), static_cast<int>(ModeScrolling));
}

bool COlsPicture::IsDrawMode(int mode) const
{
    return mode == ModeNormal || mode == ModeScrolling;
}

std::string COlsPicture::GetModeName(int mode)
{
    m_modeText = mode == ModeNormal ? "Normal" : mode == ModeScrolling ? "Scrolling" : "";
    return m_modeText;
}

int COlsPicture::GetPercentDecoded() const
{
    // A picture without height has nothing left to decode and counts as complete, which also
    // avoids dividing by zero. Otherwise 50 rows of 200 give 25.
    if (m_height <= 0)
        return 100;
    return static_cast<int>(static_cast<long long>(m_rowsDecoded) * 100 / m_height);
}

COLORREF COlsPicture::GetBackgroundColor() const
{
    // A transparent picture reports no background, though m_backgroundColor keeps its value and
    // GetImageDC still fills with it.
    return m_hasTransparency ? NoColor : m_backgroundColor;
}

void COlsPicture::SetBudget(std::shared_ptr<CPictureBudget> budget)
{
    // FreeMemory refunds the block to m_budget, so the budget must not change while a block is
    // charged to it.
    if (!m_dib)
        m_budget = std::move(budget);
}

std::optional<Dib> COlsPicture::GetDib() const
{
    if (!m_dib)
        return std::nullopt;
    return Dib::fromPacked({ m_dib, m_dibSize }, static_cast<std::uint64_t>(m_colorCount));
}

std::optional<Dib> COlsPicture::GetMaskDib() const
{
    if (m_mask.empty())
        return std::nullopt;
    return Dib::fromPacked(m_mask);
}

std::optional<Dib> COlsPicture::DecodedDib() const
{
    // Narrows the DIB to the rows decoded so far, so that drawing from it leaves the others out.
    const std::optional<Dib> dib = GetDib();
    if (!dib)
        return std::nullopt;
    const RowSpan rows = GetDecodedRows();
    return dib->onlyRows(rows.first, rows.count);
}

COLORREF COlsPicture::GetPixelColor(int x, int y) const
{
    const std::optional<Dib> dib = GetDib();
    // Anything outside the picture, or no picture, gives 0, which is also the value of black. y is
    // a stored row, and stored rows run from the bottom line up.
    if (!dib || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    const std::uint8_t* row = dib->row(y);
    if (m_bits <= 8)
        return ColorRef(dib->color(static_cast<int>(PixelIndex(m_bits, row, x))));
    // The empty table will do because PixelColor looks at it only for 8 bits or fewer, handled
    // above.
    return PixelColor(m_bits, row, x, ColorTable {});
}

int COlsPicture::CreatePalette(PalettePtr& palette) const
{
    const std::optional<Dib> dib = GetDib();
    // On every failure the caller's palette is left as it was; it is replaced only when a new one
    // has been made.
    if (!dib || m_colorCount < 2 || m_colorCount > platform::win::kDibMaxColors)
        return 0;
    std::vector<RgbQuad> table;
    for (int i = 0; i < m_colorCount; ++i)
        table.push_back(dib->color(i));
    PalettePtr made = platform::win::Palette::fromColorTable(table);
    if (!made)
        return 0;
    palette = std::move(made);
    return 1;
}

bool COlsPicture::ForceBackground() const
{
    // A setting that was never given counts as off.
    return m_forceBackground && *m_forceBackground != 0;
}

std::size_t COlsPicture::DrawnBytes(Dc& dc, const Rect& destination, int partWidth, int partHeight)
{
    // A printer is handed the source part whole; on a screen at most what shows is worked out.
    if (dc.isPrinting())
        return BitmapBytes(partWidth, partHeight);
    // Only the visible part costs anything: a huge destination of which 100 x 50 device pixels
    // show is charged 20000 bytes.
    const Rect shown = dc.clipBox().intersected(destination);
    if (shown.isEmpty())
        return 0;
    // The clip box is in logical units, and bitmaps are counted in device pixels, which differ in
    // a scaled context.
    const Rect device = dc.lpToDp(shown);
    return BitmapBytes(device.width(), device.height());
}

bool COlsPicture::RefuseOverBudget(bool fits)
{
    // Returns true when the draw must stop, the reverse of its argument. The flag lets a caller
    // tell a refusal from the other reasons for a 0.
    m_overBudget = !fits;
    return m_overBudget;
}

int COlsPicture::Draw(Dc& dc, int left, int top, int right, int bottom, int tileLeft, int tileTop,
    int tileRight, int tileBottom, const PalettePtr& palette)
{
    // Only the size of the tile rectangle matters; its position and direction are ignored, and
    // mirroring comes from the destination. The subtraction is done in 64 bits because two ints
    // can lie further apart than an int holds.
    const long long tileWidth = std::llabs(static_cast<long long>(tileRight) - tileLeft);
    const long long tileHeight = std::llabs(static_cast<long long>(tileBottom) - tileTop);
    m_overBudget = false;
    if (!m_dib || left == right || top == bottom || tileWidth == 0 || tileHeight == 0)
        return 0;
    // The limit AllocateDib sets for a picture's sides holds for a drawn tile too.
    if (tileWidth > platform::win::kDibMaxSide || tileHeight > platform::win::kDibMaxSide)
        return 0;
    const std::optional<Dib> dib = GetDib();
    if (!dib)
        return 0;
    // Selected after the checks and put back by the destructor, so each return below restores the
    // context.
    SelectedPalette selected(dc, palette, ForceBackground());

    const bool mirrorX = right < left;
    const bool mirrorY = bottom < top;
    // Only the copies the context can show.
    const Rect visible = dc.clipBox();
    const std::vector<TilePiece> columns
        = TilePieces(left, right, tileWidth, visible.left, visible.right);
    const std::vector<TilePiece> rows
        = TilePieces(top, bottom, tileHeight, visible.top, visible.bottom);
    // A few copies are drawn straight from the DIB; many copies of a small tile come from a
    // bitmap of the tile, kept while it repeats. Printers and scaled contexts take the bitmap's
    // pixels as they always have.
    const bool direct = columns.size() * rows.size() <= MaxDirectCopies && !dc.isPrinting()
        && dc.mapMode() == platform::win::MapMode::Text;
    // Four columns by four rows is 16 and still direct; 17 copies go through the tile. The count
    // covers only copies that touch the clip box, so a large tiled area with little showing can be
    // direct too.
    if (direct) {
        const Rect destination = platform::win::rectSpanning({ left, top }, { right, bottom });
        // Held for the length of the draw only and given back on return.
        const BudgetCharge drawing(m_budget, DrawnBytes(dc, destination, m_width, m_height));
        if (RefuseOverBudget(drawing.IsHeld()))
            return 0;
        for (const TilePiece& row : rows) {
            for (const TilePiece& column : columns)
                DrawCopy(dc, *dib, column, row, static_cast<int>(tileWidth),
                    static_cast<int>(tileHeight), mirrorX, mirrorY);
        }
        return 1;
    }

    // Repeating a small picture inside the bitmap cuts the number of copies: a tile 1 pixel wide
    // and high becomes 64 x 64.
    const int across = Repeats(tileWidth);
    const int down = Repeats(tileHeight);
    Caches& caches = *m_caches;
    // Everything the tile was made from is compared. The row count is part of it because a picture
    // still decoding gains rows between draws.
    if (!caches.tile || caches.tileWidth != tileWidth || caches.tileHeight != tileHeight
        || caches.tileMirrorX != mirrorX || caches.tileMirrorY != mirrorY
        || caches.tileRows != m_rowsDecoded) {
        // The old bitmap and its charge go before the new charge is asked for, so that the two are
        // never counted together.
        caches.tile.reset();
        caches.tileCharge = {};
        caches.tileCharge
            = BudgetCharge(m_budget, BitmapBytes(tileWidth * across, tileHeight * down));
        // The tile is null at this point, so the next call tries again.
        if (RefuseOverBudget(caches.tileCharge.IsHeld()))
            return 0;
        caches.tile = MakeTile(*dib, static_cast<int>(tileWidth), static_cast<int>(tileHeight),
            across, down, mirrorX, mirrorY);
        caches.tileWidth = static_cast<int>(tileWidth);
        caches.tileHeight = static_cast<int>(tileHeight);
        caches.tileMirrorX = mirrorX;
        caches.tileMirrorY = mirrorY;
        caches.tileRows = m_rowsDecoded;
    }
    if (!caches.tile)
        return 0;
    // The pieces are worked out anew with the bitmap's size as the step. That is a whole multiple
    // of one copy, counted from the same start, so the copies land where single ones would:
    // 20-pixel copies in steps of 80.
    for (const TilePiece& row :
        TilePieces(top, bottom, tileHeight * down, visible.top, visible.bottom)) {
        for (const TilePiece& column :
            TilePieces(left, right, tileWidth * across, visible.left, visible.right)) {
            dc.bitBlt(column.at, row.at, column.length, row.length, caches.tile->dc(),
                column.offset, row.offset);
        }
    }
    return 1;
}

int COlsPicture::DrawAll(
    Dc& dc, int left, int top, int right, int bottom, const PalettePtr& palette)
{
    // A tile of the picture's own size, so a destination larger than the picture is filled with
    // repeats rather than stretched.
    return Draw(dc, left, top, right, bottom, 0, 0, m_width, m_height, palette);
}

int COlsPicture::DrawTransparent(Dc& dc, int x, int y, int right, int bottom, int srcLeft,
    int srcTop, int srcRight, int srcBottom, const PalettePtr& palette, bool useMask)
{
    m_overBudget = false;
    if (!m_dib || m_width <= 0 || m_height <= 0 || x == right || y == bottom)
        return 0;
    // The source must run forwards, while the destination may be reversed to mirror the picture.
    if (srcLeft >= srcRight || srcTop >= srcBottom)
        return 0;
    if (srcLeft < 0 || srcTop < 0 || srcRight > m_width || srcBottom > m_height)
        return 0;
    const long long width = static_cast<long long>(right) - x;
    const long long height = static_cast<long long>(bottom) - y;
    // Checked in 64 bits before the casts below: from -2000000000 to 2000000000 is a width no int
    // can hold.
    if (!FitsInt(width) || !FitsInt(height))
        return 0;
    const int srcWidth = srcRight - srcLeft;
    const int srcHeight = srcBottom - srcTop;

    // A printer takes the picture as it is; palettes are for the screen.
    SelectedPalette selected(dc, dc.isPrinting() ? nullptr : palette, ForceBackground());
    Caches& caches = *m_caches;
    if (caches.imageDc && !(m_hasTransparency && useMask)) {
        // The bitmaps count their lines from the top.
        return dc.stretchBlt(x, y, static_cast<int>(width), static_cast<int>(height),
                   caches.imageDc->dc(), srcLeft, m_height - srcBottom, srcWidth, srcHeight)
            ? 1
            : 0;
    }
    // Rows not decoded yet are left out of the draw.
    const std::optional<Dib> decoded = DecodedDib();
    if (!decoded)
        return 0;
    std::optional<Dib> mask;
    if (m_hasTransparency && useMask) {
        // A device that cannot show the transparent colour exactly might show other colours as
        // it: then only the pixels of the table entry count, when the table has one.
        const bool byMaskDib
            = dc.nearestColor(m_transparentColor) != m_transparentColor && BuildMask();
        if (!byMaskDib) {
            // Reached when the device shows the colour exactly, or when BuildMask failed, as it
            // does if the table lacks the colour. This mask takes every pixel of the transparent
            // colour, whichever entry it uses.
            const bool made = UpdateMask(
                caches.colorMask, caches.colorMaskState, false, caches.colorMaskCharge);
            // The picture is in memory and no table entry is looked for here, so a failure can
            // only be a refused charge.
            if (RefuseOverBudget(made))
                return 0;
        }
        mask = Dib::fromPacked(byMaskDib ? m_mask : caches.colorMask);
        if (!mask)
            return 0;
    }
    const Rect destination = platform::win::rectSpanning({ x, y }, { right, bottom });
    const BudgetCharge drawing(m_budget, DrawnBytes(dc, destination, srcWidth, srcHeight));
    if (RefuseOverBudget(drawing.IsHeld()))
        return 0;
    // The number of lines drawn is reduced to 1 or 0. Without a mask the pixels are drawn opaque.
    return dc.stretchDIBits(x, y, static_cast<int>(width), static_cast<int>(height), srcLeft,
               srcTop, srcWidth, srcHeight, *decoded, mask ? &*mask : nullptr)
            > 0
        ? 1
        : 0;
}

int COlsPicture::DrawTransparentAll(
    Dc& dc, int x, int y, int right, int bottom, const PalettePtr& palette, bool useMask)
{
    return DrawTransparent(dc, x, y, right, bottom, 0, 0, m_width, m_height, palette, useMask);
}

int COlsPicture::TransparentIndex(bool byFirstEntry) const
{
    // -1 tells MaskRows to compare colours, and NoIndex tells UpdateMask to give up, so the two
    // must stay different. Any other result is the first entry with the colour: if entries 3 and 7
    // both have it, 3 is returned and pixels of entry 7 stay opaque.
    if (!byFirstEntry || m_bits > 8)
        return -1;
    const std::optional<Dib> dib = GetDib();
    if (!dib)
        return NoIndex;
    const ColorTable table = ColorsOf(*dib);
    // The search ends at m_colorCount because the rest of the table is filled with black, which
    // would match a black transparent colour.
    const auto* found = std::find(table.begin(), table.begin() + m_colorCount, m_transparentColor);
    if (found == table.begin() + m_colorCount)
        return NoIndex;
    return static_cast<int>(found - table.begin());
}

void COlsPicture::MaskRows(std::vector<std::uint8_t>& block, int index, int first, int count) const
{
    const std::optional<Dib> dib = GetDib();
    if (!dib)
        return;
    const ColorTable table = ColorsOf(*dib);
    constexpr std::size_t tableSize = 2 * 4;
    const auto stride = static_cast<std::size_t>(platform::win::dibStride(m_width, 1));
    // The mask rows follow a header and two table entries of four bytes, and are numbered as the
    // picture's rows are, so one row number serves both.
    std::uint8_t* bits = block.data() + BitmapInfoHeader::kSize + tableSize
        + stride * static_cast<std::size_t>(first);
    for (int y = first; y < first + count; ++y, bits += stride) {
        // Bits are only ever added below, so a row being masked again has to be cleared first.
        std::fill_n(bits, stride, std::uint8_t { 0 });
        const std::uint8_t* row = dib->row(y);
        for (int x = 0; x < m_width; ++x) {
            const bool transparent = index >= 0
                ? PixelIndex(m_bits, row, x) == static_cast<unsigned>(index)
                : PixelColor(m_bits, row, x, table) == m_transparentColor;
            // Same bit order as in PixelIndex: x = 10 sets 0x20 in byte 1.
            if (transparent)
                bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
        }
    }
}

bool COlsPicture::UpdateMask(
    std::vector<std::uint8_t>& mask, MaskState& state, bool byFirstEntry, BudgetCharge& charge)
{
    if (!m_dib)
        return false;
    // The count of decoded rows stands for the content: if it has not changed, the mask is taken
    // as up to date.
    if (!mask.empty() && state.rows == m_rowsDecoded)
        return true;
    const int index = TransparentIndex(byFirstEntry);
    if (index == NoIndex)
        return false;
    const RowSpan now = GetDecodedRows();
    // The short way needs a mask already made, rows that do not change once decoded, and a new
    // span that contains the old one. Otherwise the whole mask is done again.
    if (!mask.empty() && KeepsDecodedRows() && now.first <= state.span.first
        && now.first + now.count >= state.span.first + state.span.count) {
        // Rows once decoded stay as they are: only the new ones, on either side, are masked.
        MaskRows(mask, index, now.first, state.span.first - now.first);
        // With height 100 and decoding gone from 20 to 50 rows, the span grows from 80-100 to
        // 50-100: the call above masks rows 50 to 79, and the one below gets a count of 0 and does
        // nothing.
        const int end = state.span.first + state.span.count;
        MaskRows(mask, index, end, now.first + now.count - end);
    } else {
        constexpr std::size_t tableSize = 2 * 4;
        const auto stride = static_cast<std::size_t>(platform::win::dibStride(m_width, 1));
        // Rows are padded to four bytes: a mask 10 wide and 5 high takes the header, 8 bytes of
        // table and 5 x 4 = 20 bytes of rows.
        const std::size_t size
            = BitmapInfoHeader::kSize + tableSize + stride * static_cast<std::size_t>(m_height);
        // A mask of the right size keeps its buffer and charge, and only its rows are written
        // again.
        if (mask.size() != size) {
            mask = {};
            charge = {};
            charge = BudgetCharge(m_budget, size);
            // The mask is left empty, so the next call starts afresh instead of taking it as
            // current.
            if (!charge.IsHeld())
                return false;
            mask.assign(size, 0);
            BitmapInfoHeader header;
            header.biWidth = m_width;
            header.biHeight = m_height;
            header.biBitCount = 1;
            header.biClrUsed = 2;
            header.write(mask);
            // Black, then white.
            std::fill_n(mask.begin() + BitmapInfoHeader::kSize + 4, 3, std::uint8_t { 255 });
        }
        // Rows not decoded yet are masked as they stand in the block and are done again after they
        // have been decoded.
        MaskRows(mask, index, 0, m_height);
    }
    // Recorded last, once the rows are written, so that the state never claims more than the mask
    // holds.
    state.rows = m_rowsDecoded;
    state.span = now;
    return true;
}

int COlsPicture::BuildMask()
{
    // Also gives 1 when the mask was already current. With 8 bits or fewer it goes by the first
    // matching table entry, above that by colour.
    return UpdateMask(m_mask, m_maskState, true, m_caches->maskCharge) ? 1 : 0;
}

void COlsPicture::FreeMask()
{
    // Works only on a picture marked transparent, and takes that mark away along with both masks
    // and their charges.
    if (!m_hasTransparency)
        return;
    m_hasTransparency = false;
    m_mask = {};
    m_maskState = {};
    m_caches->maskCharge = {};
    m_caches->colorMask = {};
    m_caches->colorMaskState = {};
    m_caches->colorMaskCharge = {};
}

Dc* COlsPicture::GetImageDC(Dc&, const PalettePtr& palette)
{
    Caches& caches = *m_caches;
    // There is one context per picture, kept until it is released, so the palette of a later call
    // has no effect. The picture owns it; callers must not use the pointer after ReleaseImageDC.
    if (caches.imageDc)
        return &caches.imageDc->dc();
    // Held in a local until everything has worked, so that an early return gives the bytes back.
    BudgetCharge charge(m_budget, BitmapBytes(m_width, m_height));
    if (!charge.IsHeld())
        return nullptr;
    std::unique_ptr<MemoryDc> imageDc = MemoryDc::create(m_width, m_height);
    if (!imageDc)
        return nullptr;
    Dc& dc = imageDc->dc();
    // Only the background is filled in; the picture's pixels are not drawn here, though
    // DrawTransparent will use this context as its source.
    if (m_backgroundColor != NoColor) {
        dc.fillRect({ 0, 0, m_width, m_height },
            platform::win::Brush::solid(m_backgroundColor | platform::win::kPaletteRelative));
    }
    caches.imageDcPalette
        = dc.selectPalette(palette ? palette : GetSharedPalette(), ForceBackground());
    caches.imageDc = std::move(imageDc);
    caches.imageDcCharge = std::move(charge);
    return &caches.imageDc->dc();
}

void COlsPicture::ReleaseImageDC()
{
    Caches& caches = *m_caches;
    if (!caches.imageDc)
        return;
    // The earlier palette is selected again before the context is destroyed, so that ours is not
    // still selected in it.
    caches.imageDc->dc().selectPalette(std::move(caches.imageDcPalette), ForceBackground());
    caches.imageDc.reset();
    caches.imageDcCharge = {};
}

void COlsPicture::SetDestRect(int left, int top, int right, int bottom)
{
    m_target = { left, top, right, bottom };
    // An empty rectangle is stored as the target, but m_progress keeps the last one with an area,
    // and that is where decoded rows are drawn.
    if (!m_target.isEmpty())
        m_progress = m_target;
}

int COlsPicture::CopyFrom(const COlsPicture& other)
{
    if (&other == this)
        return 1;
    // The old block must go first, as AllocateBlock would overwrite the pointer. The budget is not
    // copied: the new block is charged to this picture's own, and masks and tiles are made again
    // when needed.
    FreeMemory();
    m_name = other.m_name;
    m_modeText = other.m_modeText;
    m_target = other.m_target;
    m_forceBackground = other.m_forceBackground;
    m_streamLength = other.m_streamLength;
    m_valid = other.m_valid;
    m_hasTransparency = other.m_hasTransparency;
    m_transparentColor = other.m_transparentColor;
    m_backgroundColor = other.m_backgroundColor;
    m_left = other.m_left;
    m_top = other.m_top;
    m_width = other.m_width;
    m_height = other.m_height;
    m_bits = other.m_bits;
    m_colorCount = other.m_colorCount;
    m_stride = other.m_stride;
    m_rowsDecoded = other.m_rowsDecoded;
    m_rowsAtProgressiveDraw = other.m_rowsAtProgressiveDraw;
    m_drawMode = other.m_drawMode;
    m_progress = other.m_progress;
    m_screenWidth = other.m_screenWidth;
    m_screenHeight = other.m_screenHeight;
    if (!other.m_dib)
        return 1;
    // On failure the sizes and settings are already those of the other picture, but there is no
    // block, so nothing can be drawn.
    if (!AllocateBlock(other.m_dibSize))
        return 0;
    std::memcpy(m_dib, other.m_dib, other.m_dibSize);
    return 1;
}

void COlsPicture::FreeMemory()
{
    *m_caches = Caches();
    m_mask = {};
    m_maskState = {};
    // Where there is a block there is a budget, since AllocateBlock makes one if none was set.
    if (m_dib) {
        std::free(m_dib);
        m_budget->Refund(m_dibSize);
    }
    // Cleared so that a second call does nothing and AllocateDib can be used again.
    m_dib = nullptr;
    m_dibSize = 0;
}

COlsPicture::RowSpan COlsPicture::GetDecodedRows() const
{
    // Rows arrive from the top of the picture but are stored bottom line first, so they fill the
    // block from its end: with height 100 and 30 decoded, these are rows 70 to 99.
    return { m_height - m_rowsDecoded, m_rowsDecoded };
}

bool COlsPicture::AllocateBlock(std::size_t size)
{
    if (!m_budget)
        m_budget = std::make_shared<CPictureBudget>();
    // Charged before allocating, so that a refused size is never asked of the system. The caller
    // must have no block at this point.
    if (!m_budget->Charge(size))
        return false;
    // Rows not decoded yet cost no memory until they are written.
    void* block = std::calloc(1, size);
    if (!block) {
        // The charge has no owner object here, so it is given back by hand.
        m_budget->Refund(size);
        return false;
    }
    m_dib = static_cast<std::uint8_t*>(block);
    m_dibSize = size;
    return true;
}

int COlsPicture::AllocateDib(int width, int height, int bits, int colorCount)
{
    using platform::win::kDibMaxSide;
    // A picture gets one block; FreeMemory has to be called before another can be made.
    if (m_dib || width < 1 || width > kDibMaxSide || height < 1 || height > kDibMaxSide)
        return 0;
    if (!KnownDepth(bits) || colorCount < 0 || colorCount > platform::win::kDibMaxColors)
        return 0;
    // An indexed picture cannot have more colours than its pixels can name: 16 at 4 bits. Fewer,
    // even 0, are accepted.
    if (bits <= 8 && colorCount > 1 << bits)
        return 0;
    const auto stride = static_cast<std::size_t>(platform::win::dibStride(width, bits));
    // The layout DibColorTable and DibRow rely on: header, four bytes a colour, then padded rows.
    // An 8-bit picture 10 wide and 5 high with 256 colours takes the header, 1024 bytes and 5 x 12
    // = 60 bytes.
    const std::size_t size = BitmapInfoHeader::kSize + 4 * static_cast<std::size_t>(colorCount)
        + stride * static_cast<std::size_t>(height);
    if (!AllocateBlock(size))
        return 0;
    BitmapInfoHeader header;
    header.biWidth = width;
    header.biHeight = height;
    header.biBitCount = static_cast<std::uint16_t>(bits);
    header.biClrUsed = static_cast<std::uint32_t>(colorCount);
    header.write({ m_dib, m_dibSize });
    // The members change only once the block exists, so a failed call leaves them as they were.
    m_width = width;
    m_height = height;
    m_bits = bits;
    m_colorCount = colorCount;
    m_stride = stride;
    m_rowsDecoded = 0;
    m_rowsAtProgressiveDraw = 0;
    return 1;
}

std::uint8_t* COlsPicture::DibColorTable()
{
    // Entries are four bytes each, and there is room for m_colorCount of them before the rows
    // begin.
    return m_dib ? m_dib + BitmapInfoHeader::kSize : nullptr;
}

std::uint8_t* COlsPicture::DibRow(int row)
{
    // Row 0 is the bottom line of the picture. A decoder that works from the top writes its first
    // line to row m_height - 1.
    if (!m_dib || row < 0 || row >= m_height)
        return nullptr;
    return m_dib + BitmapInfoHeader::kSize + 4 * static_cast<std::size_t>(m_colorCount)
        + m_stride * static_cast<std::size_t>(row);
}

void COlsPicture::SetSize(int width, int height)
{
    // Once there is a block its rows are found through these sizes, so they can no longer change.
    if (m_dib)
        return;
    m_width = width;
    m_height = height;
}

void COlsPicture::SetScreenSize(int width, int height)
{
    m_screenWidth = width;
    m_screenHeight = height;
}

void COlsPicture::SetOffset(int left, int top)
{
    m_left = left;
    m_top = top;
}

void COlsPicture::SetTransparency(bool on, COLORREF color)
{
    m_hasTransparency = on;
    m_transparentColor = color;
}

void COlsPicture::SetRowsDecoded(int rows)
{
    // Kept between 0 and the height, so that GetDecodedRows never gives a row outside the block.
    m_rowsDecoded = std::clamp(rows, 0, std::max(m_height, 0));
}

int COlsPicture::GetNewRows() const
{
    // Rows added since DrawDecodedRows last ran; 0 rather than negative if the count has been set
    // back.
    return std::max(m_rowsDecoded - m_rowsAtProgressiveDraw, 0);
}

Rect COlsPicture::GetDecodedRowsRect() const
{
    const Rect& area = m_progress;
    const RowSpan rows = GetDecodedRows();
    if (!m_dib || area.isEmpty() || m_height <= 0 || rows.count <= 0)
        return {};
    const long long areaHeight = static_cast<long long>(area.bottom) - area.top;
    if (!FitsInt(areaHeight) || !FitsInt(static_cast<long long>(area.right) - area.left))
        return {};
    // Lines of the picture (from its top) scaled to the rectangle, in 64 bits: a picture drawn
    // larger than its size scales up.
    const auto scaled
        = [&](long long lines) { return static_cast<int>(lines * areaHeight / m_height); };
    // While scrolling, a partly decoded picture hangs on one edge of the area: with height 100, an
    // area from 0 to 200 and 30 rows, the strip is 60 high, at the top if the rows start at 0 and
    // otherwise at 140 to 200.
    if (m_drawMode == ModeScrolling && rows.count < m_height) {
        const int height = scaled(rows.count);
        if (rows.first == 0)
            return { area.left, area.top, area.right, area.top + height };
        return { area.left, area.bottom - height, area.right, area.bottom };
    }
    const int firstLine = m_height - (rows.first + rows.count);
    const int endLine = m_height - rows.first;
    return { area.left, area.top + scaled(firstLine), area.right, area.top + scaled(endLine) };
}

int COlsPicture::DrawDecodedRows(Dc& dc)
{
    const std::optional<Dib> dib = GetDib();
    if (!dib)
        return 0;
    m_overBudget = false;
    // Noted before the draw is tried, so GetNewRows starts from here even if the budget refuses.
    m_rowsAtProgressiveDraw = m_rowsDecoded;
    const Rect where = GetDecodedRowsRect();
    // Having nothing to show yet counts as success.
    if (where.isEmpty())
        return 1;
    const RowSpan rows = GetDecodedRows();
    const BudgetCharge drawing(m_budget, DrawnBytes(dc, where, m_width, rows.count));
    if (RefuseOverBudget(drawing.IsHeld()))
        return 0;
    SelectedPalette selected(dc, GetSharedPalette(), ForceBackground());
    // Only the decoded rows are stretched, into the rectangle worked out for them, so what the
    // window shows elsewhere stays.
    dc.stretchDIBits(where.left, where.top, where.width(), where.height(), 0, rows.first, m_width,
        rows.count, *dib, nullptr);
    return 1;
}

} // namespace marvik

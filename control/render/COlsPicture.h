#pragma once

#include "control/render/COlsBytes.h"
#include "platform/base/Rect.h"
#include "platform/com/ComTypes.h"
#include "platform/win/Dib.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform::win {
class Dc;
class Palette;
} // namespace platform::win

namespace marvik {

class CPictureBudget;

// A picture: a DIB that a format class (BMP, GIF, JPEG) reads from its byte stream, row by row,
// and draws into device contexts, opaque, tiled or through its transparent colour.
//
// The DIB is one owned block: the 40-byte header, the colour table (4 bytes an entry: blue, green,
// red, 0), then the rows bottom-up, each ((width x bits + 31) / 32) x 4 bytes. Only the base's
// AllocateDib makes it, once per picture, charged to the picture's budget; FreeMemory frees it.
// Width, height and colour count describe it.
//
// Threads: a decoder, on a loading worker, touches only the DIB and its counters (rows decoded);
// every cache, the image context and every conversion for drawing are made and used on the window
// thread. A picture is drawn only once its loader has ended, so drawing never races its decoder.
class COlsPicture {
public:
    enum DrawMode { ModeUnset = 0, ModeNormal = 1, ModeScrolling = 2 };
    // The background colour of a picture that has none.
    static constexpr platform::com::COLORREF NoColor = 0xFFFFFFFF;

    virtual ~COlsPicture();
    COlsPicture(const COlsPicture&) = delete;
    COlsPicture& operator=(const COlsPicture&) = delete;

    // "COlsPicture"; the formats that have a class name of their own report it.
    virtual const char* GetClassName() const;

    // What each format does: clear its decoding state, read its header (1 when valid), name its
    // compression, format version and flags, allocate its DIB through the base's AllocateDib and
    // read the colour table (1 on success), say whether its header was read and valid, decode up to
    // a raised target percentage, draw progressively (most through DrawDecodedRows) and give the
    // rectangle progressive drawing covers.
    virtual void Reset() = 0;
    virtual int ReadHeader() = 0;
    virtual std::string GetCompressionName() const = 0;
    virtual std::string GetFormatName() const = 0;
    virtual std::string GetFlagsText() const = 0;
    virtual int AllocateDib() = 0;
    virtual int IsHeaderValid() const = 0;
    virtual int DecodeStep(int step) = 0;
    virtual int DrawProgressive(platform::win::Dc& dc) = 0;
    virtual platform::base::Rect GetProgressRect() const = 0;

    // The DIB's bits per pixel; 0 before it is allocated.
    virtual int GetBitsPerPixel() const;
    // Sets the draw mode once: values up to 0 give 1 ("Normal"), above 2 give 2 ("Scrolling");
    // ignored once a mode is set.
    virtual void SetDrawMode(int mode);
    virtual bool IsDrawMode(int mode) const;
    int GetDrawMode() const { return m_drawMode; }
    // "Normal" for 1, "Scrolling" for 2, else empty; kept as the mode text.
    std::string GetModeName(int mode);
    int GetModeCount() const { return 2; }

    // Animation, which only GIF frames have: 0 here.
    virtual int HasLoopCount() const { return 0; }
    virtual int IsAnimated() const { return 0; }
    virtual int GetDelay() const { return 0; }
    virtual int GetLoopCount() const { return 0; }
    virtual int GetDisposal() const { return 0; }

    int IsValid() const { return m_valid; }
    std::uint64_t GetStreamLength() const { return m_streamLength; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetColorCount() const { return m_colorCount; }
    int GetLeft() const { return m_left; }
    int GetTop() const { return m_top; }
    int GetScreenWidth() const { return m_screenWidth; }
    int GetScreenHeight() const { return m_screenHeight; }
    int GetRowsDecoded() const { return m_rowsDecoded; }
    // Rows decoded x 100 / height; 100 for a picture of height 0.
    int GetPercentDecoded() const;

    int HasTransparency() const { return m_hasTransparency ? 1 : 0; }
    platform::com::COLORREF GetTransparentColor() const { return m_transparentColor; }
    // NoColor when there is none or the picture is transparent.
    platform::com::COLORREF GetBackgroundColor() const;
    // The control's PaletteForceBackground value, read at every draw.
    const platform::com::LONG* GetForceBackgroundPtr() const { return m_forceBackground; }
    void SetForceBackgroundPtr(const platform::com::LONG* force) { m_forceBackground = force; }

    // The image's budget; a picture given none gets its own at its first allocation. Ignored once
    // the DIB exists.
    void SetBudget(std::shared_ptr<CPictureBudget> budget);
    const std::shared_ptr<CPictureBudget>& GetBudget() const { return m_budget; }

    // The DIB, all its rows; none before it is allocated.
    std::optional<platform::win::Dib> GetDib() const;
    std::size_t GetDibSize() const { return m_dibSize; }
    // The 1-bit mask BuildMask made; none until then.
    std::optional<platform::win::Dib> GetMaskDib() const;

    // The colour of pixel x, y (rows counted from the bottom, as stored) as 0x00BBGGRR: the table's
    // entry up to 8 bits, 5-5-5 widened to 8 bits a channel at 16, the stored blue, green and red
    // above. 0 outside the picture.
    platform::com::COLORREF GetPixelColor(int x, int y) const;
    // A palette of the colour table, for 2 to 256 colours: 1; else 0 and the palette untouched.
    int CreatePalette(std::shared_ptr<const platform::win::Palette>& palette) const;

    // Covers the destination (left, top, right, bottom; running right to left or bottom to top
    // mirrors) with copies of the picture stretched to the tile's size, from the destination's
    // top left corner. 0 without drawing when there is no DIB or either rectangle is empty.
    int Draw(platform::win::Dc& dc, int left, int top, int right, int bottom, int tileLeft,
        int tileTop, int tileRight, int tileBottom,
        const std::shared_ptr<const platform::win::Palette>& palette);
    // The whole picture as the tile.
    int DrawAll(platform::win::Dc& dc, int left, int top, int right, int bottom,
        const std::shared_ptr<const platform::win::Palette>& palette);
    // The source part (x from the left, y counted from the bottom row, as in StretchDIBits)
    // stretched into the destination; with the mask wanted, the transparent pixels leave what is
    // there, on printers too. Only decoded rows are drawn. 0 without drawing when there is no
    // DIB, either rectangle is empty or the source leaves the picture.
    int DrawTransparent(platform::win::Dc& dc, int x, int y, int right, int bottom, int srcLeft,
        int srcTop, int srcRight, int srcBottom,
        const std::shared_ptr<const platform::win::Palette>& palette, bool useMask);
    int DrawTransparentAll(platform::win::Dc& dc, int x, int y, int right, int bottom,
        const std::shared_ptr<const platform::win::Palette>& palette, bool useMask);

    // The 1-bit mask DIB of the transparent colour (bit 1 = transparent): up to 8 bits by the
    // first table entry of that colour, above by the pixel's colour. 1 when it exists for the rows
    // decoded now; 0 without a DIB or when the table lacks the colour.
    int BuildMask();
    // Transparency off, its mask and masked image dropped.
    void FreeMask();
    // Whether the last Draw, DrawTransparent or progressive drawing drew nothing because the
    // bitmaps it needed would not fit the picture's budget; the caller then shows its "failed"
    // placeholder, as for a picture whose decoding would not fit.
    bool IsOverBudget() const { return m_overBudget; }

    // A memory context holding a bitmap of the picture's size, filled with the background colour
    // when there is one, with the palette (the shared one when null) selected; the same until
    // ReleaseImageDC. Null for a picture without size. Window thread.
    platform::win::Dc* GetImageDC(
        platform::win::Dc& dc, const std::shared_ptr<const platform::win::Palette>& palette);
    void ReleaseImageDC();

    // The rectangle progressive drawing aims at; when not empty, also the progress rectangle.
    void SetDestRect(int left, int top, int right, int bottom);
    const platform::base::Rect& GetDestRect() const { return m_target; }

    // Makes this picture a still copy of another: its descriptive fields and its DIB. Caches, the
    // image context and the stream stay with their owner. 0 when the copy's block cannot be had.
    int CopyFrom(const COlsPicture& other);
    // Frees the DIB, the mask and every cache.
    void FreeMemory();

protected:
    COlsPicture();

    // The DIB's rows that hold decoded pixels, counted from the bottom.
    struct RowSpan {
        int first = 0;
        int count = 0;
    };
    // By default decoders fill the picture from its top (the last rows of the DIB); one that fills
    // it otherwise says so here.
    virtual RowSpan GetDecodedRows() const;

    // Allocates the zero-filled DIB and writes its header (planes 1, no compression, colours used
    // = the colour count). Width and height 1 to 10000; bits 1, 4, 8, 16, 24 or 32; 0 to 256
    // colours, at most 2 ^ bits up to 8 bits. 0, keeping nothing, when any is out of range, a DIB
    // exists already, or the block does not fit the budget or memory. A format's AllocateDib()
    // hides this one: it calls it as COlsPicture::AllocateDib(...).
    int AllocateDib(int width, int height, int bits, int colorCount);
    // The colour table (4 bytes an entry) and a row (counted from the bottom) of the DIB; null
    // without one or outside it.
    std::uint8_t* DibColorTable();
    std::uint8_t* DibRow(int row);
    std::size_t DibStride() const { return m_stride; }

    // Before the DIB: the size the header gives. Ignored once the DIB exists.
    void SetSize(int width, int height);
    void SetScreenSize(int width, int height);
    void SetOffset(int left, int top);
    void SetValid(int valid) { m_valid = valid; }
    void SetTransparency(bool on, platform::com::COLORREF color);
    void SetBackgroundColor(platform::com::COLORREF color) { m_backgroundColor = color; }
    // Brought within 0 and the height.
    void SetRowsDecoded(int rows);
    void SetProgressRect(const platform::base::Rect& rect) { m_progress = rect; }
    const platform::base::Rect& GetProgressRectangle() const { return m_progress; }
    // The stream's length, noted as the header is read.
    void NoteStreamLength() { m_streamLength = m_stream.GetLength(); }

    // Progressive drawing, which the formats share. Qt repaints whole regions, so every decoded
    // row is drawn each time: in mode 1 at its own place in the progress rectangle, in mode 2
    // pushed against the edge across from where it belongs (rows of the picture's bottom at the
    // top, rows of its top at the bottom), scaled by progress size / picture size. The count of
    // rows finished since the last call is reset. 0 without a DIB; else 1.
    int DrawDecodedRows(platform::win::Dc& dc);
    // Whether rows, once decoded, stay as they are (an interlaced picture's do not): the masks
    // then only take in the rows decoded since they were made.
    virtual bool KeepsDecodedRows() const { return true; }
    // Where DrawDecodedRows puts the decoded rows; empty when it draws nothing.
    platform::base::Rect GetDecodedRowsRect() const;
    // Rows finished since the last DrawDecodedRows.
    int GetNewRows() const;

    COlsBytes m_stream;

private:
    struct Caches;
    class BudgetCharge;
    // The rows a mask was last brought up to.
    struct MaskState {
        int rows = -1;
        RowSpan span;
    };
    // No entry of the table has the transparent colour.
    static constexpr int NoIndex = -2;

    bool AllocateBlock(std::size_t size);
    std::optional<platform::win::Dib> DecodedDib() const;
    bool ForceBackground() const;
    // The table entry a mask is made by: up to 8 bits, by the first entry of the transparent
    // colour when asked (NoIndex when the table has none); otherwise -1, by each pixel's colour.
    int TransparentIndex(bool byFirstEntry) const;
    // The mask bits of rows first to first + count - 1 (from the bottom) of a 1-bit mask DIB.
    void MaskRows(std::vector<std::uint8_t>& block, int index, int first, int count) const;
    // Brings a mask up to the rows decoded, charging its block to the budget; false when the table
    // lacks the colour or the block does not fit.
    bool UpdateMask(
        std::vector<std::uint8_t>& mask, MaskState& state, bool byFirstEntry, BudgetCharge& charge);
    // What a drawing's bitmap may hold: the source part on a printer, else the device pixels of
    // the destination that show.
    static std::size_t DrawnBytes(platform::win::Dc& dc, const platform::base::Rect& destination,
        int partWidth, int partHeight);
    // Notes whether a drawing fits its budget; true when it does not.
    bool RefuseOverBudget(bool fits);

    std::string m_name;
    std::string m_modeText;
    platform::base::Rect m_target;
    std::uint8_t* m_dib = nullptr;
    std::size_t m_dibSize = 0;
    std::size_t m_stride = 0;
    std::shared_ptr<CPictureBudget> m_budget;
    std::vector<std::uint8_t> m_mask;
    MaskState m_maskState;
    bool m_overBudget = false;
    std::unique_ptr<Caches> m_caches;
    const platform::com::LONG* m_forceBackground = nullptr;
    std::uint64_t m_streamLength = 0;
    int m_valid = 0;
    bool m_hasTransparency = false;
    platform::com::COLORREF m_transparentColor = 0;
    platform::com::COLORREF m_backgroundColor = NoColor;
    int m_left = 0;
    int m_top = 0;
    int m_width = 0;
    int m_height = 0;
    int m_bits = 0;
    int m_colorCount = 0;
    int m_rowsDecoded = 0;
    int m_rowsAtProgressiveDraw = 0;
    int m_drawMode = ModeUnset;
    platform::base::Rect m_progress;
    int m_screenWidth = 0;
    int m_screenHeight = 0;
};

} // namespace marvik

#pragma once

#include "control/render/COlsPicture.h"
#include "platform/win/tests/DibFixture.h"

#include <QColor>

#include <algorithm>
#include <string>

namespace marvik::test {

using platform::win::test::DibPicture;
using platform::win::test::Sample;

inline platform::com::COLORREF colorRef(const QColor& color)
{
    return static_cast<platform::com::COLORREF>(
        color.red() | color.green() << 8 | color.blue() << 16);
}

// A picture with no format of its own: tests fill its DIB and say how far it is decoded. It
// decodes from the top of the picture as GIF and JPEG do, or, made bottom-up, from the DIB's
// first row as BMP does. Its progressive drawing is the base's.
class TestPicture : public COlsPicture {
public:
    explicit TestPicture(bool bottomUp = false)
        : m_bottomUp(bottomUp)
    {
    }

    using COlsPicture::AllocateDib;
    using COlsPicture::GetDecodedRowsRect;
    using COlsPicture::GetNewRows;
    using COlsPicture::SetBackgroundColor;
    using COlsPicture::SetProgressRect;

    void Reset() override { }
    int ReadHeader() override { return 1; }
    std::string GetCompressionName() const override { return {}; }
    std::string GetFormatName() const override { return {}; }
    std::string GetFlagsText() const override { return {}; }
    int AllocateDib() override { return 0; }
    int IsHeaderValid() const override { return 1; }
    int DecodeStep(int) override { return 0; }
    int DrawProgressive(platform::win::Dc& dc) override { return DrawDecodedRows(dc); }
    platform::base::Rect GetProgressRect() const override { return GetDecodedRowsRect(); }

    // Allocates the DIB and writes the picture's table and pixels; every row counts as decoded.
    bool Make(const DibPicture& picture)
    {
        if (!AllocateDib(picture.width, picture.height, picture.bits,
                static_cast<int>(picture.table.size())))
            return false;
        Fill(picture);
        return true;
    }

    // Writes the table and pixels of a picture of the DIB's size and depth again, as decoding goes
    // on; every row counts as decoded.
    void Fill(const DibPicture& picture)
    {
        std::uint8_t* table = DibColorTable();
        for (const platform::win::RgbQuad& entry : picture.table) {
            *table++ = entry.rgbBlue;
            *table++ = entry.rgbGreen;
            *table++ = entry.rgbRed;
            *table++ = entry.rgbReserved;
        }
        for (int y = 0; y < picture.height; ++y) {
            std::uint8_t* row = DibRow(picture.height - 1 - y);
            std::fill_n(row, DibStride(), 0);
            for (int x = 0; x < picture.width; ++x)
                platform::win::test::putPixel(row, picture.bits, x, picture.rows[y][x].stored);
        }
        SetRowsDecoded(picture.height);
    }

    void SetRows(int rows) { SetRowsDecoded(rows); }
    void SetTransparent(const QColor& color) { SetTransparency(true, colorRef(color)); }

protected:
    RowSpan GetDecodedRows() const override
    {
        if (m_bottomUp)
            return { 0, GetRowsDecoded() };
        return COlsPicture::GetDecodedRows();
    }

private:
    bool m_bottomUp;
};

} // namespace marvik::test

#pragma once

#include "control/render/COlsPicture.h"

#include <array>
#include <cstdint>
#include <string>

namespace platform::base {
class IByteReader;
}

namespace marvik {

// A Windows bitmap file (BMP or DIB) read into the picture's DIB in steps, so that the rows read so
// far can be drawn. Rows are stored bottom-up in the file as in the DIB, so the picture fills from
// its bottom edge. Uncompressed files of 1, 4, 8, 16, 24 and 32 bits, run-length files of 8 bits
// (compression 1) and 4 bits (compression 2), and bit-field files (compression 3) whose masks are
// the standard 5-5-5 or 5-6-5 at 16 bits or 8-8-8 at 32 bits; any other header is invalid.
//
// The 14-byte file header is skipped unread (neither its signature nor its data offset is used):
// the pixels follow the colour table.
class COlsBmp : public COlsPicture {
public:
    enum HeaderKind { UnknownHeader = 0, Windows3Header = 1, Windows1Header = 2 };
    enum Compression { NoCompression = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

    // An empty picture that only CopyFrom fills.
    COlsBmp();
    // Reads the header from the source, which must outlive the picture or its stream's end; valid
    // is the header's result (0 without a source).
    explicit COlsBmp(platform::base::IByteReader* source);
    // Opens the file and reads its header; an empty name leaves the picture empty.
    explicit COlsBmp(const std::string& fileName);

    const char* GetClassName() const override;
    void Reset() override;
    // Reads the file and info headers; 1 when they describe a picture this class decodes. An
    // invalid header closes the stream.
    int ReadHeader() override;
    // The file's bits per pixel once its header is read; a still copy's are its DIB's.
    int GetBitsPerPixel() const override;
    // "No Compressing" (0, 3), "RunLengthEncoding" (1, 2), else "Not valid".
    std::string GetCompressionName() const override;
    // "Windows 3.x BMP" (40-byte header), "Windows 1.x BMP" (12-byte header), else "Not known BMP".
    std::string GetFormatName() const override;
    std::string GetFlagsText() const override;
    // The DIB and its colour table, read from the file: 1 on success; on failure the stream is
    // closed.
    int AllocateDib() override;
    int IsHeaderValid() const override { return m_headerValid; }
    // Raises the target by step percent (10 for 0 or less) and decodes rows until it is reached;
    // once the data has ended the picture is complete. 0 without a DIB, else 1.
    int DecodeStep(int step) override;
    int DrawProgressive(platform::win::Dc& dc) override;
    platform::base::Rect GetProgressRect() const override;

    int GetHeaderKind() const { return m_kind; }
    std::uint32_t GetCompression() const { return m_compression; }

protected:
    // The rows decoded are the DIB's first ones: the bottom of the picture.
    RowSpan GetDecodedRows() const override;

private:
    static constexpr std::size_t RleBufferSize = 1000;

    bool ReadInfoHeader();
    bool ReadMasks();
    bool IsRunLength() const { return m_compression == Rle8 || m_compression == Rle4; }
    int PaddedPixels() const;
    bool TargetReached() const;
    void DecodeRows();
    void DecodeRuns();
    // One run-length code: a run, an escape or an absolute run. False when the data has run out.
    bool DecodeRunCode();
    bool NextByte(std::uint8_t& byte);
    // Moves the column's excess past the row's padded end into the rows that follow; false, with
    // the picture complete, once no row is left.
    bool CarryColumn();
    bool PutRun(std::uint8_t value, int count);
    bool PutPixel(unsigned value);
    void SetRow(int row);
    // Every row decoded; the rest of the stream read and let go.
    void Complete();

    // The header as read; planes, image size, resolutions and important colours play no part.
    int m_kind = UnknownHeader;
    int m_headerValid = 0;
    std::int32_t m_fileWidth = 0;
    std::int32_t m_fileHeight = 0;
    std::uint16_t m_bits = 0;
    std::uint32_t m_compression = 0;
    std::uint32_t m_colorsUsed = 0;
    // Entries of the file's colour table, and how many of them the DIB keeps.
    std::uint32_t m_fileColors = 0;
    int m_tableColors = 0;
    // Bit fields of 5-6-5, widened to the DIB's 5-5-5 as rows are read.
    bool m_rgb565 = false;

    int m_target = 0;
    int m_row = 0;
    int m_column = 0;
    std::array<std::uint8_t, RleBufferSize> m_rleBuffer {};
    std::size_t m_rlePos = 0;
    std::size_t m_rleFill = 0;
};

} // namespace marvik

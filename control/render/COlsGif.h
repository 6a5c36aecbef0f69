#pragma once

#include "control/render/COlsPicture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform::base {
class IByteReader;
}

namespace marvik {

// One image (frame) of a GIF87a or GIF89a stream, read into a 1-, 4- or 8-bit DIB. The first frame
// reads the file's header; each further frame is made over the same source with the first frame
// as its model (screen, version, background and global colour table) and reads on from where the
// frame before it stopped: a frame reads exactly its own blocks, through the terminator of its
// image data, and never beyond.
//
// Decoding is incremental: DecodeStep decodes up to a raised target percentage, plain or
// interlaced (each interlace pass also fills, coarsely, the rows the later passes will write), so
// that the rows so far can be drawn. Every size, index and code from the file is checked before it
// is used: a frame whose data is damaged ends early with the rows it has.
//
// Threads: as the base; one loading worker decodes.
class COlsGif : public COlsPicture {
public:
    // Without a first frame, reads the header (valid when it is a GIF87a or GIF89a one); with one,
    // takes its version, screen, background colour, global table and picture budget (valid when
    // the source is there).
    explicit COlsGif(platform::base::IByteReader* source, const COlsGif* firstFrame = nullptr);
    ~COlsGif() override;

    const char* GetClassName() const override;

    // Clears all decoding state: loop count 1, no background colour, no transparency.
    void Reset() override;
    // Finds "GIF" (anywhere ahead) and reads the 13-byte header and the global table: 1 for a
    // GIF87a or GIF89a header; otherwise the stream is closed.
    int ReadHeader() override;
    // "Lempel-Ziv-Welch" for a valid frame, else "Not valid".
    std::string GetCompressionName() const override;
    // "CompuServe GIF87a", "CompuServe GIF89a" or "Not known GIF".
    std::string GetFormatName() const override;
    // "Interlaced", "Transparent", "Transp. && Interl." or "-No-".
    std::string GetFlagsText() const override;
    // Reads the blocks up to the image descriptor and its table, allocates the DIB and starts the
    // image data: 1, or 0 when there is no further valid frame.
    int AllocateFrame();
    int AllocateDib() override { return AllocateFrame(); }
    // The frame-valid flag: set by a sound header (or a model frame), kept by AllocateFrame only
    // when the frame's blocks, descriptor and code size are sound.
    int IsHeaderValid() const override { return m_frameValid ? 1 : 0; }
    // Decodes until the rows reach the target, raised by step percent (by 10 with step <= 0, or,
    // for an interlaced frame, to the end of the current pass). 0 without a DIB or valid frame, or
    // when the data had already ended; else 1.
    int DecodeStep(int step) override;
    // Every decoded row, as the base draws them; 0 without a DIB.
    int DrawProgressive(platform::win::Dc& dc) override;
    platform::base::Rect GetProgressRect() const override;

    // An interlaced frame is drawn in mode 1 only.
    void SetDrawMode(int mode) override;
    bool IsDrawMode(int mode) const override;

    int HasLoopCount() const override { return m_loopCount != -1 ? 1 : 0; }
    int IsAnimated() const override { return m_frameValid && HasLoopCount() ? 1 : 0; }
    // Milliseconds (the file's hundredths x 10).
    int GetDelay() const override { return m_delay; }
    // From the application extension; 1 when the file has none, 0 for endless.
    int GetLoopCount() const override { return m_loopCount; }
    int GetDisposal() const override { return m_disposal; }

    bool IsInterlaced() const { return m_interlaced; }
    // The transparent table index of the frame; -1 when it has none.
    int GetTransparentIndex() const { return HasTransparency() ? m_transparentIndex : -1; }

protected:
    // An interlaced frame covers, after its first pass, every row: before, the rows above the last
    // row of that pass and the seven its coarse copy fills.
    RowSpan GetDecodedRows() const override;
    // Each pass of an interlaced frame writes over rows the passes before it filled.
    bool KeepsDecodedRows() const override { return !m_interlaced; }

private:
    static constexpr int MaxCodes = 4096;
    static constexpr int NoCode = MaxCodes;

    using ColorTable = std::array<std::uint8_t, 256 * 3>;

    void UseTableBits(int tableBits);
    // The blocks up to the image descriptor: false when no sound frame follows.
    bool ReadBlocks();
    bool ReadExtension();
    bool ReadImageDescriptor();
    void Skip(std::size_t count);
    void SkipSubBlocks();
    void ChooseTransparentColor();
    void FillColorTable();
    void StartImageData(int codeSize);
    void ResetCodes();

    // The code reader over the data sub-blocks.
    bool NextBlock();
    int NextCode();
    void SkipRestOfData();
    bool NoDataLeft() const;

    // LZW strings onto the rows.
    bool AtTarget() const;
    void DecodeCodes();
    void EmitPending();
    void BeginRow();
    void PackRow(int pixels);
    void FinishRow();
    void CompleteFrame();

    // Header and screen.
    std::array<std::uint8_t, 13> m_header {};
    int m_version = 0;
    bool m_hasGlobalTable = false;
    int m_globalBits = 0;
    ColorTable m_globalTable {};
    ColorTable m_localTable {};
    // The frame's own copy of the table in use, where the transparent entry is replaced.
    ColorTable m_frameTable {};
    int m_dibBits = 0;
    int m_dibColors = 0;
    bool m_frameValid = false;

    // The frame.
    bool m_interlaced = false;
    int m_delay = 0;
    int m_disposal = 0;
    int m_transparentIndex = 0;
    bool m_transparent = false;
    int m_loopCount = 1;

    // LZW.
    int m_codeSize = 0;
    int m_codeWidth = 0;
    int m_clearCode = 0;
    int m_endCode = 0;
    int m_nextFree = 0;
    int m_codeLimit = 0;
    int m_previousCode = NoCode;
    std::uint8_t m_firstByte = 0;
    // Each string: the code of all but its last byte, its last byte, its length. One entry more
    // than codes, for NoCode.
    std::array<std::uint16_t, MaxCodes + 1> m_prefix {};
    std::array<std::uint8_t, MaxCodes + 1> m_suffix {};
    std::array<std::uint16_t, MaxCodes + 1> m_length {};
    std::array<std::uint8_t, MaxCodes> m_stack {};
    // Output of the string on the stack not written yet (decoding stopped at a row's end).
    int m_pendingAt = 0;
    int m_pendingCount = 0;

    // The current sub-block (and the length byte of the next one, read with it).
    std::array<std::uint8_t, 256> m_block {};
    int m_blockFill = 0;
    int m_blockAt = 0;
    int m_nextBlockLength = 0;
    bool m_dataEnded = false;
    std::uint64_t m_bitBuffer = 0;
    int m_bitCount = 0;

    // Output: the row being written (the DIB's own at 8 bits; else unpacked here first).
    std::vector<std::uint8_t> m_row;
    std::uint8_t* m_rowPixels = nullptr;
    int m_column = 0;
    int m_currentRow = 0;
    // 0 for a plain frame; else the interlace pass, 1 to 4.
    int m_pass = 0;
    int m_rowsDone = 0;
    bool m_complete = false;
    bool m_stop = false;
    bool m_stopAtPass = false;
    int m_target = 0;
};

} // namespace marvik

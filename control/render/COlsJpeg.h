#pragma once

#include "control/render/COlsPicture.h"

#include <memory>
#include <string>

namespace platform::base {
class IByteReader;
}

namespace marvik {

// A baseline or progressive JPEG stream decoded into the picture's DIB by libjpeg, in one call:
// the glue between libjpeg and the picture. Its class name is the base's.
//
// Output: on a true-colour display a 24-bit DIB (libjpeg writes blue, green, red, the DIB's
// order); on a display with a palette an 8-bit DIB quantised by libjpeg, with Floyd-Steinberg
// dithering, to the fixed colour table below; greyscale and every other colour space an 8-bit
// DIB with a grey ramp (colour spaces other than grey and RGB, such as CMYK, then stop decoding
// with nothing stored).
//
// libjpeg's errors never end the process: they end the call that met them. While the header is
// read they leave the header invalid; while decoding they throw CJpegError out of DecodeStep.
// The decompressor is destroyed after either, and after decoding.
//
// One thread at a time: the loading worker that decodes. The display's colour capability is
// noted on the window thread and read by decoders on any thread.
class COlsJpeg : public COlsPicture {
public:
    // Files with more scans than this end with an error: each scan is a pass over the picture.
    static constexpr int MaxScans = 500;
    // The number of CJpegError for a file over MaxScans (libjpeg's own numbers lie below it).
    static constexpr int TooManyScans = 1000;

    // Reads the header from the source, which must outlive the picture or its decoding.
    explicit COlsJpeg(platform::base::IByteReader* source);
    ~COlsJpeg() override;

    // NUMCOLORS of the screen's measuring context: 0 or less for a display without a palette.
    // Window thread. True colour until it is first noted.
    static void NoteDisplayColors();
    static void SetDisplayColors(int numColors);
    static int GetDisplayColors();
    // The fixed table of the quantised DIB: 256 entries, 4 bytes each (blue, green, red, 0).
    static const std::uint8_t* FixedColorTable();

    void Reset() override;
    // Creates the decompressor and reads the header; 1 when it describes a picture of 1 to 10000
    // pixels a side.
    int ReadHeader() override;
    // 8 or 24 once the header is read.
    int GetBitsPerPixel() const override;
    std::string GetCompressionName() const override { return {}; }
    std::string GetFormatName() const override { return {}; }
    std::string GetFlagsText() const override { return {}; }
    // Every mode counts; none is kept.
    void SetDrawMode(int) override { }
    bool IsDrawMode(int) const override { return true; }
    // The DIB with its table (the fixed one, or the grey ramp); 1 on success. A failure closes
    // the stream.
    int AllocateDib() override;
    int IsHeaderValid() const override { return m_headerValid; }
    // DecodeAll; the step is ignored.
    int DecodeStep(int step) override;
    // Decodes the whole picture, the first scanline into the DIB's last row: 1, or 0 when there
    // is nothing to decode or the colour space cannot be stored. Throws CJpegError for libjpeg's
    // errors.
    int DecodeAll();
    // The picture is drawn whole once decoded: nothing is drawn progressively.
    int DrawProgressive(platform::win::Dc&) override { return 0; }
    platform::base::Rect GetProgressRect() const override { return {}; }

    // libjpeg's warnings (corrupt or missing data it made up for) in the last decoder.
    int GetWarningCount() const;

private:
    struct Decoder;

    void DestroyDecoder();
    // The error the decoder met, as an exception; the decoder is destroyed.
    [[noreturn]] void Fail();

    std::unique_ptr<Decoder> m_decoder;
    int m_headerValid = 0;
    int m_bits = 0;
    int m_colorCount = 0;
    bool m_quantize = false;
    int m_warnings = 0;
};

} // namespace marvik

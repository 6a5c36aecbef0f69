#pragma once

#include "control/render/AnimationControls.h"
#include "control/render/CPictureBudget.h"
#include "platform/base/Rect.h"
#include "platform/com/ComTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform::base {
class IByteReader;
}
namespace platform::win {
class Dc;
class Palette;
} // namespace platform::win

namespace marvik {

class COlsPicture;
class CPaletteHolder;

// The image of an image element or an embedded object: one picture, or the frames of an animated
// GIF (each a COlsGif), with the clock that steps through them.
//
// The picture class comes from the extension of the source name. Load reads the header, allocates
// and (when asked) decodes each picture; the frames of a GIF share the one stream, so each is
// decoded before the next is read. All the DIBs of an image share one budget, and an image holds
// at most MaxFrames frames: past either, the sequence ends with the frames read so far.
//
// An image with frames is animated: its first frame stands for it in every size query, and no
// single picture is held. A GIF of one image is a frame array of one, which never plays.
//
// Threads: Load and DecodeMore run on the loading worker before the image is handed over; drawing
// and the animation clock run on the window thread afterwards. The image has no lock of its own.
class CHtmlImage {
public:
    enum State { Normal = 0, Failed = 2 };
    enum PictureType { NoType = 0, BmpType = 1, GifType = 2, JpegType = 3 };
    static constexpr int MaxFrames = 1000;

    // forceBackground points at the control's PaletteForceBackground, which every picture reads
    // as it draws; budgetBytes is what all the image's DIBs may hold together.
    explicit CHtmlImage(const platform::com::LONG* forceBackground,
        std::size_t budgetBytes = CPictureBudget::DefaultBytes);
    ~CHtmlImage();
    CHtmlImage(const CHtmlImage&) = delete;
    CHtmlImage& operator=(const CHtmlImage&) = delete;

    // Reads the pictures of the source, which must outlive this call and every DecodeMore: 1 when
    // the first picture was made (a later frame's failure keeps it), else 0 with the image failed.
    // Without decoding, or with animationControl PlaybackNever, only the first picture is read.
    int Load(platform::base::IByteReader* source, const std::string& name, bool decodeNow,
        int animationControl = PlaybackStart);
    // By the text after the last "." of the name, in any case: "BMP" and "DIB" 1, "GIF" 2, "JPG" 3,
    // anything else 0.
    static int GetTypeFromName(const std::string& name);
    // One decoder call on the current picture below 100 percent, with the step lowered to what is
    // left: the decoder's result. 1 without a call when it is complete; 0 when the decoder throws
    // (the picture keeps what it decoded) or there is no picture.
    int DecodeMore();
    // The current frame's, or the single picture's; 0 without a picture.
    int GetPercentDecoded() const;

    int GetState() const { return m_state; }
    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetSourceName() const { return m_sourceName; }
    // Bytes of all the DIBs the image holds.
    std::size_t GetDibBytes() const;

    // The single picture or the first frame; null without a picture.
    COlsPicture* GetPicture() const;
    // The frame shown now (the single picture for a still image).
    COlsPicture* GetCurrentFrame() const;
    // The frame before the current one: the last one when the current is the first.
    COlsPicture* GetPreviousFrame() const;
    int GetFrameCount() const { return static_cast<int>(m_frames.size()); }
    // The frame at the index; null outside the frames.
    COlsPicture* GetFrame(int index) const;
    int GetCurrentFrameIndex() const { return m_current; }

    // Of GetPicture; 0 without a picture. The screen of a GIF is the logical screen of its file.
    int GetWidth() const;
    int GetHeight() const;
    int GetScreenWidth() const;
    int GetScreenHeight() const;

    // The shared palette; the image holds it from its first request on.
    std::shared_ptr<const platform::win::Palette> GetPalette();

    // Drawing; 0 without drawing when there is no picture. A null palette is the shared one.
    // The whole picture, tiled across the rectangle.
    int Draw(platform::win::Dc& dc, const platform::base::Rect& rect,
        const std::shared_ptr<const platform::win::Palette>& palette = nullptr);
    // The current (previous) frame, through its transparency when useMask, where GetFrameRect puts
    // it inside the element's rectangle.
    int DrawFrame(platform::win::Dc& dc, const platform::base::Rect& rect,
        const std::shared_ptr<const platform::win::Palette>& palette, bool useMask);
    int DrawPreviousFrame(platform::win::Dc& dc, const platform::base::Rect& rect,
        const std::shared_ptr<const platform::win::Palette>& palette, bool useMask);
    // The rows decoded so far, into the rectangle.
    int DrawProgressive(platform::win::Dc& dc, const platform::base::Rect& rect);
    // Whether the last drawing above drew nothing because its bitmaps would not fit the image's
    // budget (COlsPicture::IsOverBudget).
    bool IsOverBudget() const { return m_overBudget; }
    // Those of GetPicture, with the shared palette; null without a picture.
    platform::win::Dc* GetImageDC(platform::win::Dc& dc);
    void ReleaseImageDC();

    // Where the current (or previous) frame lands inside the element's rectangle, scaled from the
    // logical screen and cut to the rectangle; the rectangle itself without a screen size.
    platform::base::Rect GetFrameRect(const platform::base::Rect& element, bool previous) const;
    // The previous frame's disposal asks for the background (2), or for what was there before (3).
    bool IsDisposeToBackground() const;
    bool IsDisposeToPrevious() const;
    // The current frame's background colour; COlsPicture::NoColor without one.
    platform::com::COLORREF GetBackgroundColor() const;

    // Plays from frame 0, with two frames or more; otherwise nothing.
    void StartAnimation();
    // Moves to the next frame once the current one's delay has passed: 1 when it moved. The last
    // pass halts on the last frame.
    int NextFrame();
    int IsStopped() const { return m_stopped; }
    // -1 stop after this pass, 0 endless, n passes still to play.
    int GetLoopsLeft() const { return m_loopsLeft; }
    // The disposal of the frame the last change left.
    int GetLastDisposal() const { return m_lastDisposal; }

    // Becomes a still image of the other's first picture (a COlsBmp), with its state, names and
    // force-background pointer: 1, or 0 when the copy's DIB cannot be had (no picture then).
    int CopyFrom(const CHtmlImage& other);

private:
    std::unique_ptr<COlsPicture> MakePicture(int type, platform::base::IByteReader* source) const;
    int DrawTransparentFrame(COlsPicture* frame, bool previous, platform::win::Dc& dc,
        const platform::base::Rect& rect,
        const std::shared_ptr<const platform::win::Palette>& palette, bool useMask);
    int PreviousIndex() const;

    std::unique_ptr<CPaletteHolder> m_paletteHolder;
    std::unique_ptr<COlsPicture> m_picture;
    int m_state = Normal;
    int m_step = 100;
    std::string m_name;
    std::string m_sourceName;
    // Kept with the image and its copies; nothing reads it.
    int m_fixedValue = 500;
    const platform::com::LONG* m_forceBackground = nullptr;
    std::shared_ptr<CPictureBudget> m_budget;
    // Window thread.
    bool m_overBudget = false;
    int m_stopped = 1;
    int m_lastDisposal = 0;
    std::uint64_t m_nextChange = 0;
    int m_loopsLeft = 0;
    std::vector<std::unique_ptr<COlsPicture>> m_frames;
    int m_current = 0;
};

} // namespace marvik

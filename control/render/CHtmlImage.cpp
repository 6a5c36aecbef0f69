/*
 * Loads one picture or a sequence of frames from a stream, draws them and steps through them by
 * the system tick count. During Load the picture being read sits in m_picture, where
 * GetCurrentFrame, and so DecodeMore, finds it ahead of the stored frames; it moves to m_frames
 * only when it belongs to a sequence. Size queries and Draw go through GetPicture, the frame
 * drawing through GetCurrentFrame and GetPreviousFrame. NextFrame does nothing until
 * StartAnimation has set the clock, since an image starts out stopped.
 */
#include "control/render/CHtmlImage.h"

#include "control/render/COlsBmp.h"
#include "control/render/COlsGif.h"
#include "control/render/COlsJpeg.h"
#include "control/render/SharedPalette.h"
#include "platform/base/Error.h"
#include "platform/win/Clock.h"
#include "platform/win/Dc.h"
#include "platform/win/Palette.h"

#include <algorithm>
#include <cctype>

namespace marvik {
namespace {

using platform::base::Rect;
using platform::win::Dc;
using platform::win::PalettePtr;

constexpr int DisposeToBackground = 2;
constexpr int DisposeToPrevious = 3;

// Brings value within low and high. std::clamp needs ordered bounds, so when high is below low the
// result is low: bounds 50 and 10 give 50 for every value.
int Cut(long long value, int low, int high)
{
    return static_cast<int>(std::clamp<long long>(value, low, std::max(low, high)));
}

} // namespace

CHtmlImage::CHtmlImage(const platform::com::LONG* forceBackground, std::size_t budgetBytes)
    : m_forceBackground(forceBackground)
    , m_budget(std::make_shared<CPictureBudget>(budgetBytes))
{
}

// Defined here because the unique_ptr members need the complete picture and palette holder types
// to delete them.
CHtmlImage::~CHtmlImage() = default;

int CHtmlImage::GetTypeFromName(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos)
        return NoType;
    std::string extension = name.substr(dot + 1);
    // std::toupper is undefined for negative values other than EOF, which a plain char can hold
    // for a non-ASCII letter; hence the cast to unsigned char.
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (extension == "BMP" || extension == "DIB")
        return BmpType;
    if (extension == "GIF")
        return GifType;
    if (extension == "JPG")
        return JpegType;
    return NoType;
}

std::unique_ptr<COlsPicture> CHtmlImage::MakePicture(
    int type, platform::base::IByteReader* source) const
{
    switch (type) {
    case BmpType:
        return std::make_unique<COlsBmp>(source);
    case GifType: {
        // Later frames take the screen and the global table from the first.
        const auto* first
            = m_frames.empty() ? nullptr : dynamic_cast<const COlsGif*>(m_frames.front().get());
        return std::make_unique<COlsGif>(source, first);
    }
    case JpegType:
        return std::make_unique<COlsJpeg>(source);
    default:
        return nullptr;
    }
}

int CHtmlImage::Load(platform::base::IByteReader* source, const std::string& name, bool decodeNow,
    int animationControl)
{
    m_sourceName = name;
    m_picture.reset();
    m_frames.clear();
    m_current = 0;
    const int type = GetTypeFromName(name);
    if (!source || type == NoType) {
        m_state = Failed;
        return 0;
    }
    for (;;) {
        // A file of more frames ends here, as when a later frame fails.
        if (GetFrameCount() >= MaxFrames)
            return 1;
        m_picture = MakePicture(type, source);
        m_picture->SetForceBackgroundPtr(m_forceBackground);
        m_picture->SetName(name);
        // Set before AllocateDib, so that the memory the DIB takes can be counted against the
        // budget the frames share.
        m_picture->SetBudget(m_budget);
        if (!m_picture->AllocateDib()) {
            // With m_picture empty again, the getters fall back to the frames already stored. Only
            // a failure on the first picture fails the image.
            m_picture.reset();
            if (!m_frames.empty())
                return 1;
            m_state = Failed;
            return 0;
        }
        // The result is not tested: a picture that decodes badly is kept, and the next AllocateDib
        // decides whether the sequence goes on.
        if (decodeNow)
            DecodeMore();
        // The next frame reads on from where this one's data ends: only a decoded frame has
        // got there.
        if (animationControl == PlaybackNever || !decodeNow)
            return 1;
        // Only the first picture is asked. If it is not animated it stays in m_picture and no
        // frames exist; once one frame is stored, reading goes on until a picture fails or
        // MaxFrames is reached.
        if (m_frames.empty() && !m_picture->IsAnimated())
            return 1;
        m_frames.push_back(std::move(m_picture));
    }
}

int CHtmlImage::DecodeMore()
{
    COlsPicture* picture = GetCurrentFrame();
    if (!picture)
        return 0;
    const int percent = picture->GetPercentDecoded();
    if (percent >= 100)
        return 1;
    m_step = std::min(m_step, 100 - percent);
    try {
        return picture->DecodeStep(m_step);
    } catch (const platform::base::Error&) {
        // The picture keeps the rows it has.
        return 0;
    }
}

int CHtmlImage::GetPercentDecoded() const
{
    const COlsPicture* picture = GetCurrentFrame();
    return picture ? picture->GetPercentDecoded() : 0;
}

std::size_t CHtmlImage::GetDibBytes() const
{
    std::size_t bytes = m_picture ? m_picture->GetDibSize() : 0;
    for (const auto& frame : m_frames)
        bytes += frame->GetDibSize();
    return bytes;
}

COlsPicture* CHtmlImage::GetFrame(int index) const
{
    if (index < 0 || index >= GetFrameCount())
        return nullptr;
    return m_frames[static_cast<std::size_t>(index)].get();
}

COlsPicture* CHtmlImage::GetPicture() const
{
    return m_frames.empty() ? m_picture.get() : m_frames.front().get();
}

COlsPicture* CHtmlImage::GetCurrentFrame() const
{
    return m_picture ? m_picture.get() : GetFrame(m_current);
}

int CHtmlImage::PreviousIndex() const
{
    // Without frames this gives -1, which GetFrame answers with null.
    return m_current == 0 ? GetFrameCount() - 1 : m_current - 1;
}

COlsPicture* CHtmlImage::GetPreviousFrame() const
{
    return m_picture ? m_picture.get() : GetFrame(PreviousIndex());
}

int CHtmlImage::GetWidth() const
{
    const COlsPicture* picture = GetPicture();
    return picture ? picture->GetWidth() : 0;
}

int CHtmlImage::GetHeight() const
{
    const COlsPicture* picture = GetPicture();
    return picture ? picture->GetHeight() : 0;
}

int CHtmlImage::GetScreenWidth() const
{
    const COlsPicture* picture = GetPicture();
    return picture ? picture->GetScreenWidth() : 0;
}

int CHtmlImage::GetScreenHeight() const
{
    const COlsPicture* picture = GetPicture();
    return picture ? picture->GetScreenHeight() : 0;
}

PalettePtr CHtmlImage::GetPalette()
{
    // The holder is made before the palette is asked for and then kept as long as the image, so
    // later calls do not make another.
    if (!m_paletteHolder)
        m_paletteHolder = std::make_unique<CPaletteHolder>();
    return GetSharedPalette();
}

int CHtmlImage::Draw(Dc& dc, const Rect& rect, const PalettePtr& palette)
{
    COlsPicture* picture = GetPicture();
    // Cleared before the early return, so a call without a picture does not leave the answer of an
    // earlier drawing in IsOverBudget.
    m_overBudget = false;
    if (!picture)
        return 0;
    const int drawn = picture->DrawAll(
        dc, rect.left, rect.top, rect.right, rect.bottom, palette ? palette : GetPalette());
    m_overBudget = picture->IsOverBudget();
    return drawn;
}

// The flag must match the frame passed in: GetFrameRect uses it to pick the frame whose offset and
// size place the drawing.
int CHtmlImage::DrawTransparentFrame(COlsPicture* frame, bool previous, Dc& dc, const Rect& rect,
    const PalettePtr& palette, bool useMask)
{
    m_overBudget = false;
    if (!frame)
        return 0;
    const Rect where = GetFrameRect(rect, previous);
    const int drawn = frame->DrawTransparentAll(dc, where.left, where.top, where.right,
        where.bottom, palette ? palette : GetPalette(), useMask);
    m_overBudget = frame->IsOverBudget();
    return drawn;
}

int CHtmlImage::DrawFrame(Dc& dc, const Rect& rect, const PalettePtr& palette, bool useMask)
{
    return DrawTransparentFrame(GetCurrentFrame(), false, dc, rect, palette, useMask);
}

int CHtmlImage::DrawPreviousFrame(Dc& dc, const Rect& rect, const PalettePtr& palette, bool useMask)
{
    return DrawTransparentFrame(GetPreviousFrame(), true, dc, rect, palette, useMask);
}

int CHtmlImage::DrawProgressive(Dc& dc, const Rect& rect)
{
    COlsPicture* picture = GetPicture();
    m_overBudget = false;
    if (!picture)
        return 0;
    // DrawProgressive takes no rectangle, so the destination has to be set on the picture first.
    picture->SetDestRect(rect.left, rect.top, rect.right, rect.bottom);
    const int drawn = picture->DrawProgressive(dc);
    m_overBudget = picture->IsOverBudget();
    return drawn;
}

Dc* CHtmlImage::GetImageDC(Dc& dc)
{
    COlsPicture* picture = GetPicture();
    return picture ? picture->GetImageDC(dc, GetPalette()) : nullptr;
}

// Reaches the same picture as GetImageDC as long as no Load or CopyFrom comes between the two
// calls.
void CHtmlImage::ReleaseImageDC()
{
    if (COlsPicture* picture = GetPicture())
        picture->ReleaseImageDC();
}

Rect CHtmlImage::GetFrameRect(const Rect& element, bool previous) const
{
    const COlsPicture* frame = previous ? GetPreviousFrame() : GetCurrentFrame();
    const long long screenWidth = GetScreenWidth();
    const long long screenHeight = GetScreenHeight();
    // Also keeps the divisions below from dividing by zero.
    if (!frame || screenWidth <= 0 || screenHeight <= 0)
        return element;
    // Element rectangles reach 2^30: the products need 64 bits.
    const long long width = static_cast<long long>(element.right) - element.left;
    const long long height = static_cast<long long>(element.bottom) - element.top;
    // For an element from 0 to 200 on a screen 100 wide, a frame at left 10 and 50 wide starts at
    // 200 * 10 / 100 = 20 and ends at 20 + 200 * 50 / 100 = 120.
    const long long left = element.left + width * frame->GetLeft() / screenWidth;
    const long long top = element.top + frame->GetTop() * height / screenHeight;
    const long long right = left + width * frame->GetWidth() / screenWidth;
    const long long bottom = top + frame->GetHeight() * height / screenHeight;
    return { Cut(left, element.left, element.right), Cut(top, element.top, element.bottom),
        Cut(right, element.left, element.right), Cut(bottom, element.top, element.bottom) };
}

bool CHtmlImage::IsDisposeToBackground() const
{
    // For a still image the previous frame is the picture itself, so its own disposal is tested.
    const COlsPicture* previous = GetPreviousFrame();
    return previous && previous->GetDisposal() == DisposeToBackground;
}

bool CHtmlImage::IsDisposeToPrevious() const
{
    const COlsPicture* previous = GetPreviousFrame();
    return previous && previous->GetDisposal() == DisposeToPrevious;
}

platform::com::COLORREF CHtmlImage::GetBackgroundColor() const
{
    const COlsPicture* frame = GetCurrentFrame();
    return frame ? frame->GetBackgroundColor() : COlsPicture::NoColor;
}

void CHtmlImage::StartAnimation()
{
    // Returning here leaves m_stopped as it was, so a single frame does not start to play.
    if (GetFrameCount() < 2)
        return;
    const COlsPicture& first = *m_frames.front();
    m_stopped = 0;
    m_current = 0;
    m_nextChange = platform::win::tickCount() + static_cast<std::uint64_t>(first.GetDelay());
    // With three frames and a count of 2, the first arrival at frame 2 leaves 1 and the second
    // leaves -1, which stops NextFrame there. A count of 0 is never changed, so the animation has
    // no end.
    m_loopsLeft = first.GetLoopCount();
}

int CHtmlImage::NextFrame()
{
    if (m_stopped || m_loopsLeft < 0 || m_frames.empty())
        return 0;
    // A 64-bit count that does not wrap: an animation runs however long the system has.
    const std::uint64_t now = platform::win::tickCount();
    // The tick must be past the due time, so even a delay of 0 shows a frame until the count moves
    // on.
    if (now <= m_nextChange)
        return 0;
    // Read before m_current moves, while it still names the frame being left.
    m_lastDisposal = m_frames[static_cast<std::size_t>(m_current)]->GetDisposal();
    m_current = (m_current + 1) % GetFrameCount();
    // The count goes down on each arrival at the last frame; the final pass halts there.
    if (m_current == GetFrameCount() - 1 && m_loopsLeft > 0)
        m_loopsLeft = m_loopsLeft == 1 ? -1 : m_loopsLeft - 1;
    // Counted from now, not from the missed due time, so a late call does not skip frames to catch
    // up: due at 1000, called at 1250 with a delay of 100, the next change is due at 1350.
    m_nextChange = now + static_cast<std::uint64_t>(GetFrame(m_current)->GetDelay());
    return 1;
}

int CHtmlImage::CopyFrom(const CHtmlImage& other)
{
    // Without this test the resets below would destroy the picture to be copied.
    if (&other == this)
        return 1;
    // Frames go too: the copy is a still image.
    m_picture.reset();
    m_frames.clear();
    m_current = 0;
    m_stopped = 1;
    m_loopsLeft = 0;
    m_lastDisposal = 0;
    m_state = other.m_state;
    m_step = other.m_step;
    m_name = other.m_name;
    m_sourceName = other.m_sourceName;
    m_fixedValue = other.m_fixedValue;
    m_forceBackground = other.m_forceBackground;
    const COlsPicture* source = other.GetPicture();
    // An image without a picture copies as one without a picture, and that counts as success.
    if (!source)
        return 1;
    auto still = std::make_unique<COlsBmp>();
    // The copy draws on this image's own budget, not the other's, and needs it before CopyFrom
    // makes the DIB.
    still->SetBudget(m_budget);
    if (!still->CopyFrom(*source)) {
        m_state = Failed;
        return 0;
    }
    still->SetForceBackgroundPtr(m_forceBackground);
    // Stored only after the copy succeeded; on failure m_picture stays empty from the reset above.
    m_picture = std::move(still);
    return 1;
}

} // namespace marvik

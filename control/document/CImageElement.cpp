/*
 * Runs the video player of an image element and draws its own picture. CreatePlayer makes and
 * opens the player, PlacePlayer then moves, shows or hides its window as the layout scrolls it
 * through the view, and PlayLoops starts it. Placing and playing do nothing until the player is
 * open.
 */
#include "control/document/CImageElement.h"

#include "control/document/ICachedPicture.h"
#include "control/document/IMediaPlayer.h"

namespace marvik {

CImageElement::CImageElement(const ElementArgs& args)
    : CObjectElement(args)
{
}

CImageElement::~CImageElement() = default;

void CImageElement::OnPaletteChanged(QWidget* changedBy)
{
    if (IsVideo() && player)
        player->OnPaletteChanged(changedBy);
}

void CImageElement::OnQueryNewPalette()
{
    if (IsVideo() && player)
        player->OnQueryNewPalette();
}

void CImageElement::OnVisibilityChange(bool hidden)
{
    if (hidden)
        Pause();
    else
        Resume();
}

bool CImageElement::NeedsPlayer() const
{
    return IsVideo() && !player;
}

int CImageElement::CreatePlayer(
    IMediaPlayerFactory& factory, QWidget* parent, const std::string& file, int id)
{
    // The player is kept whatever Open returns, so NeedsPlayer is false from then on; -1 here
    // means the factory gave none.
    player.reset(factory.CreateVideoPlayer());
    return player ? player->Open(parent, file, id) : -1;
}

void CImageElement::PlacePlayer(const platform::base::Rect& rect, int viewWidth, int viewHeight)
{
    if (!player || !player->IsOpen())
        return;
    // Touching edges do not count: in a view 640 wide, a rect with left 640 or right 0 is outside.
    const bool visible
        = rect.right > 0 && rect.left < viewWidth && rect.bottom > 0 && rect.top < viewHeight;
    const bool visibilityChanged = visible != (playerVisible != 0);
    if (rect != playerRect || visibilityChanged) {
        playerRect = rect;
        if (player->HasWindow())
            player->MoveWindow(rect);
    }
    if (visibilityChanged) {
        // The window is shown before the video resumes and paused before it is hidden, so it does
        // not play unseen.
        if (visible) {
            player->ShowWindow(true);
            Resume();
        } else {
            Pause();
            player->ShowWindow(false);
        }
        playerVisible = visible ? 1 : 0;
    }
    if (visible)
        player->InvalidateWithoutErase();
}

void CImageElement::PlayLoops()
{
    if (!player || !player->IsOpen())
        return;
    // Here the loop count is only handed over; Play is not called.
    if (startMouseOver)
        player->SetMouseOverLoops(loopCount);
    else
        player->Play(loopCount);
}

int CImageElement::RenderToDC(platform::win::Dc& dc, const platform::base::Rect& box) const
{
    return cachedPicture ? cachedPicture->DrawCurrentFrame(dc, box) : 0;
}

void CImageElement::SetCachedPicture(std::unique_ptr<ICachedPicture> picture)
{
    cachedPicture = std::move(picture);
}

} // namespace marvik

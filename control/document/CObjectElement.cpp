/*
 * Hands playback calls to the media player the element owns; without a player they do nothing and
 * the extent is an empty rectangle.
 */
#include "control/document/CObjectElement.h"

#include "control/document/IMediaPlayer.h"

namespace marvik {

void CObjectElement::PlayerRelease::operator()(IMediaPlayer* p) const
{
    // The owning pointer never deletes the player directly; letting go of it asks for destruction
    // here.
    p->DestroyLater();
}

CObjectElement::~CObjectElement() = default;

void CObjectElement::PlacePlayer(const platform::base::Rect&, int, int)
{
}

void CObjectElement::PlayLoops()
{
    if (player)
        player->Play(loopCount);
}

void CObjectElement::Pause()
{
    if (player)
        player->Pause();
}

void CObjectElement::Resume()
{
    if (player)
        player->Resume();
}

void CObjectElement::Close()
{
    if (player)
        player->Close();
}

platform::base::Rect CObjectElement::GetObjectExtent() const
{
    return player ? player->GetSourceRect() : platform::base::Rect {};
}

} // namespace marvik

/*
 * Makes a sound player and opens the file in it; storing the new player releases an earlier one
 * first.
 */
#include "control/document/CSoundElement.h"

#include "control/document/IMediaPlayer.h"

namespace marvik {

int CSoundElement::CreatePlayer(
    IMediaPlayerFactory& factory, QWidget* parent, const std::string& file, int id)
{
    player.reset(factory.CreateSoundPlayer());
    return player ? player->Open(parent, file, id) : -1;
}

} // namespace marvik

/*
 * Creates video and sound players with plain new and passes them one shared backend; the caller
 * gets a bare pointer, and DestroyLater deletes the player.
 */
#include "control/render/media/CMediaPlayerFactory.h"

#include "control/render/media/CAviPlayWnd.h"
#include "control/render/media/CWavPlayWnd.h"

namespace marvik {

CMediaPlayerFactory::CMediaPlayerFactory(std::shared_ptr<IMediaBackend> backend)
    : backend_(std::move(backend))
{
}

CMediaPlayerFactory::~CMediaPlayerFactory() = default;

IMediaPlayer* CMediaPlayerFactory::CreateVideoPlayer()
{
    return new CAviPlayWnd(backend_);
}

IMediaPlayer* CMediaPlayerFactory::CreateSoundPlayer()
{
    return new CWavPlayWnd(backend_);
}

} // namespace marvik

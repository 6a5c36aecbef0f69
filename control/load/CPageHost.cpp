#include "control/load/CPageHost.h"

#include "control/document/IMediaPlayer.h"
#include "control/load/CPageLayoutDriver.h"

#include <limits>

namespace marvik {
namespace {

// Not available yet: the control object, which supplies the media module's player factory, comes
// later. Until then videos and background sounds get no player, and nothing fails for it.
class NoMediaPlayers final : public IMediaPlayerFactory {
public:
    IMediaPlayer* CreateVideoPlayer() override { return nullptr; }
    IMediaPlayer* CreateSoundPlayer() override { return nullptr; }
};

} // namespace

ObjectHandle CPageHost::NewObjectHandle()
{
    ObjectHandle last = m_lastHandle.load();
    ObjectHandle next;
    do {
        next = last == std::numeric_limits<ObjectHandle>::max() ? 1 : last + 1;
    } while (!m_lastHandle.compare_exchange_weak(last, next));
    return next;
}

std::unique_ptr<CPageLayout> CPageHost::CreatePageLayout(CHtmlPage& page)
{
    return std::make_unique<CPageLayoutDriver>(page);
}

IMediaPlayerFactory* CPageHost::GetMediaPlayerFactory()
{
    static NoMediaPlayers placeholder;
    return &placeholder;
}

} // namespace marvik

#pragma once

#include "control/document/IMediaPlayer.h"

#include <memory>

namespace marvik {

class IMediaBackend;

// Makes the video and sound players of the elements, all speaking to one backend, which lives as
// long as the last of them.
class CMediaPlayerFactory : public IMediaPlayerFactory {
public:
    explicit CMediaPlayerFactory(std::shared_ptr<IMediaBackend> backend);
    virtual ~CMediaPlayerFactory();

    IMediaPlayer* CreateVideoPlayer() override;
    IMediaPlayer* CreateSoundPlayer() override;

private:
    std::shared_ptr<IMediaBackend> backend_;
};

} // namespace marvik

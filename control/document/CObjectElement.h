#pragma once

#include "control/document/CHtmlElement.h"
#include "platform/base/Rect.h"

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace marvik {

class IMediaPlayer;
class IMediaPlayerFactory;

// An element that plays its source in a media player window of its own.
class CObjectElement : public CHtmlElement {
public:
    using CHtmlElement::CHtmlElement;
    ~CObjectElement() override;

    std::string GetText() const override { return sourceUrl; }

    virtual bool NeedsPlayer() const = 0;
    // Makes the player window and opens the source file in it; returns the player's Open result
    // (0 when it opened), -1 when no player could be made.
    virtual int CreatePlayer(
        IMediaPlayerFactory& factory, QWidget* parent, const std::string& file, int id)
        = 0;
    virtual void PlacePlayer(const platform::base::Rect& rect, int viewWidth, int viewHeight);
    virtual void PlayLoops();
    virtual void Pause();
    virtual void Resume();
    virtual void Close();

    // The video's own size; empty without a player.
    platform::base::Rect GetObjectExtent() const;
    IMediaPlayer* GetPlayer() const { return player.get(); }

    std::string sourceUrl;
    std::int32_t loopCount = 1; // -1 endless

protected:
    struct PlayerRelease {
        void operator()(IMediaPlayer* p) const;
    };
    std::unique_ptr<IMediaPlayer, PlayerRelease> player;
};

} // namespace marvik

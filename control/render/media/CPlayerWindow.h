#pragma once

#include "platform/win/Window.h"

namespace marvik {

class CPlayWnd;

// The window of a media player: a child of the page view titled "QuillonPlayWnd" that hands its
// messages to its player. It tells the player once when it goes away, by destroyWindow or by
// being deleted with its parent, while its handle and children still exist, so that the player
// can close the device.
class CPlayerWindow : public platform::win::Window {
public:
    CPlayerWindow(CPlayWnd& owner, QWidget* parent, int id, const platform::base::Rect& rect);
    ~CPlayerWindow() override;

    // The player lets go of its window: nothing reaches it any more.
    void Detach() { owner_ = nullptr; }

protected:
    void onDestroy() override;
    void onSize(int width, int height) override;
    void onMessage(platform::win::PrivateEvent& event) override;
    void onMouse(unsigned message, unsigned flags, int x, int y) override;
    void onParentNotify(int x, int y) override;

private:
    void TellGone();

    CPlayWnd* owner_;
};

} // namespace marvik

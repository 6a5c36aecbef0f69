#pragma once

#include "control/render/media/CPlayWnd.h"

namespace marvik {

// A video: the device shows it in a window inside the player's window, sized to fill it. The
// video rests on its first frame when not playing; a click on it pauses, resumes or plays it
// again, and a move over it can start it.
class CAviPlayWnd : public CPlayWnd {
public:
    using CPlayWnd::CPlayWnd;
    // An open device is closed before the window goes.
    ~CAviPlayWnd() override { Close(); }

    int Open(QWidget* parent, const std::string& file, int id) override;
    void Play(int loops) override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    void Close() override;
    platform::base::Rect GetSourceRect() const override;
    void SetMouseOverLoops(int loops) override { mouseOverLoops = loops; }
    void OnPaletteChanged(QWidget* changedBy) override;

    void OnSize(int width, int height) override;
    void OnNotify(unsigned code) override;
    void OnMouse(unsigned message, unsigned flags, int x, int y) override;
    void OnVideoPressed(int x, int y) override;

private:
    void ShowFirstFrame();

    int mouseOverLoops = 0; // 0: no start on a move over the video
    int sourceWidth = 0;
    int sourceHeight = 0;
};

} // namespace marvik

#pragma once

#include "control/render/media/CPlayWnd.h"

namespace marvik {

// A background sound: its window lies outside the visible area and only receives the device's
// notifications. Pausing closes the device; resuming opens it again and plays from the start.
class CWavPlayWnd : public CPlayWnd {
public:
    using CPlayWnd::CPlayWnd;
    ~CWavPlayWnd() override { Close(); }

    int Open(QWidget* parent, const std::string& file, int id) override;
    void Play(int loops) override;
    void Pause() override { Close(); }
    void Resume() override;
    void Stop() override;
    void Close() override;

    void OnNotify(unsigned code) override;
};

} // namespace marvik

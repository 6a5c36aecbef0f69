#pragma once

#include "platform/win/Window.h"

namespace marvik {

class CQuillonPro;

// The control's window, inside its container's widget: it runs the control's timer, takes every
// key and dropped files, and tells the control when it is made and when it goes. The control lets
// go of it (Detach) once its destroy steps have run, so a window whose deletion waits for the event
// loop never reaches a control that has gone meanwhile.
class CQuillonProWindow final : public platform::win::Window {
public:
    static constexpr const char* ClassName = "QuillonProWnd";

    CQuillonProWindow(CQuillonPro& control, QWidget* parent, const platform::base::Rect& rect);
    // A window deleted without destroyWindow (its parent went first) still runs the control's
    // destroy steps.
    ~CQuillonProWindow() override;

    void Detach() { m_control = nullptr; }

protected:
    void onDestroy() override;
    void onTimer(unsigned id) override;
    void onSize(int width, int height) override;
    void onDropFiles(const std::string& path) override;
    // The control paints its whole client area, so the erase paints nothing of its own.
    void onEraseBackground(platform::win::Dc& dc, const platform::base::Rect& update) override;
    void onPaint(platform::win::Dc& dc, const platform::base::Rect& update) override;
    void onMessage(platform::win::PrivateEvent& event) override;
    void onMouse(unsigned message, unsigned flags, int x, int y) override;
    void onParentNotify(int x, int y) override;
    void onKeyDown(int virtualKey, int shift) override;
    void onKeyUp(int virtualKey, int shift) override;

private:
    CQuillonPro* m_control;
};

} // namespace marvik

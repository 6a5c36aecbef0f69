#pragma once

#include "control/render/media/CMediaPlayerFactory.h"
#include "control/render/media/CPlayWnd.h"
#include "control/render/media/testing/CRecordingMediaBackend.h"
#include "platform/win/Messages.h"
#include "platform/win/tests/WinTest.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace marvik::testing {

using Log = std::vector<std::string>;

// A page view stand-in that writes the mouse messages it gets as "move 12,34", "ldown", "lup",
// "rdown", with the point in its client coordinates.
class MouseView : public platform::win::Window {
public:
    MouseView() { moveWindow({ 50, 40, 450, 340 }, false); }

    Log mouse;

protected:
    void onMouse(unsigned message, unsigned, int x, int y) override
    {
        const char* name = message == platform::win::WM_MOUSEMOVE ? "move"
            : message == platform::win::WM_LBUTTONDOWN            ? "ldown"
            : message == platform::win::WM_LBUTTONUP              ? "lup"
            : message == platform::win::WM_RBUTTONDOWN            ? "rdown"
                                                                  : "other";
        mouse.push_back(std::string(name) + " " + std::to_string(x) + "," + std::to_string(y));
    }
};

// A shown view, a recording backend and the real factory; the players' commands are read back
// with Take().
class PlayerTest : public ::testing::Test {
protected:
    void SetUp() override { view->show(); }
    void TearDown() override
    {
        if (view)
            view->destroyWindow();
        Settle();
    }

    // The commands sent since the last call.
    Log Take()
    {
        Log taken;
        taken.swap(backend->log);
        backend->notifyWindows.clear();
        return taken;
    }
    // Delivers what is posted: notifications, forwarded mouse messages, queued deletions.
    static void Settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Ends the alias's playback and delivers the notification.
    bool End(const std::string& alias)
    {
        const bool ended = backend->EndPlayback(alias);
        Settle();
        return ended;
    }
    // The text with <H> replaced by the handle in hexadecimal and <D> in decimal.
    static std::string Expand(std::string text, platform::com::OLE_HANDLE handle)
    {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(handle));
        for (std::size_t at; (at = text.find("<H>")) != std::string::npos;)
            text.replace(at, 3, hex);
        for (std::size_t at; (at = text.find("<D>")) != std::string::npos;)
            text.replace(at, 3, std::to_string(handle));
        return text;
    }
    static platform::com::OLE_HANDLE HandleOf(const CPlayWnd& player)
    {
        auto* window = dynamic_cast<platform::win::Window*>(player.GetWindow());
        return window ? window->handle() : 0;
    }

    std::shared_ptr<CRecordingMediaBackend> backend = std::make_shared<CRecordingMediaBackend>();
    CMediaPlayerFactory factory { backend };
    QPointer<MouseView> view = new MouseView;
};

} // namespace marvik::testing

#pragma once

#include "control/document/windows/CFormWindow.h"
#include "control/document/windows/QtFormWindowFactory.h"
#include "platform/win/Messages.h"
#include "platform/win/PrivateEvent.h"
#include "platform/win/tests/WinTest.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace marvik::testing {

// The style bits the field elements make their windows with.
inline constexpr std::uint32_t kLineStyle = 0x44810080;
inline constexpr std::uint32_t kPasswordStyle = 0x448100A0;
inline constexpr std::uint32_t kAreaStyle = 0x44A01044; // wraps
inline constexpr std::uint32_t kScrollingAreaStyle = 0x44B010C4; // WRAP=OFF
inline constexpr std::uint32_t kIsIndexStyle = 0x44800080;
inline constexpr std::uint32_t kComboStyle = 0x44B01003;
inline constexpr std::uint32_t kListStyle = 0x44A01000;
inline constexpr std::uint32_t kMultipleListStyle = 0x44A01800;
inline constexpr std::uint32_t kButtonStyle = 0x44000000;
inline constexpr std::uint32_t kCheckBoxStyle = 0x44000003;
inline constexpr std::uint32_t kRadioStyle = 0x44000004;

// A shown and active page view of 500 × 400 that records the commands its field windows post, as
// "id:code" (the code read as the signed low word; "!" marks a high word that is not 0).
class FieldWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        view = new platform::win::test::TestWindow(nullptr, "view");
        view->whenMessage = [this](platform::win::PrivateEvent& event) {
            if (event.message() != platform::win::WM_COMMAND)
                return;
            const auto lParam = static_cast<std::uint32_t>(event.lParam());
            commands.push_back(std::to_string(event.wParam()) + ":"
                + std::to_string(static_cast<std::int16_t>(platform::win::loWord(lParam)))
                + (platform::win::hiWord(lParam) ? "!" : ""));
        };
        view->moveWindow({ 100, 80, 600, 480 }, false);
        view->show();
        ASSERT_TRUE(platform::win::test::processUntil(
            [&] { return QApplication::activeWindow() == view; }));
    }
    void TearDown() override
    {
        if (view)
            view->destroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A shown window of the view made by the factory.
    CFormWindow* make(FormWindowClass windowClass, std::uint32_t style, int controlId,
        const platform::base::Rect& rect, platform::win::FontPtr font = nullptr)
    {
        auto* window = static_cast<CFormWindow*>(
            factory.CreateFieldWindow({ windowClass, style, view, controlId, rect, font }));
        window->ShowWindow(true);
        return window;
    }

    // The commands posted since the last call, joined by blanks.
    std::string posted()
    {
        QCoreApplication::sendPostedEvents(view, platform::win::PrivateEvent::eventType());
        std::string text;
        for (const std::string& command : commands)
            text += (text.empty() ? "" : " ") + command;
        commands.clear();
        return text;
    }

    QPointer<platform::win::test::TestWindow> view;
    QtFormWindowFactory factory;
    std::vector<std::string> commands;
};

} // namespace marvik::testing

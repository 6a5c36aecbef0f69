#pragma once

#include "control/load/page/CHtmlPage.h"
#include "platform/com/IUnknown.h"

namespace marvik {

// A reference held across the events a step fires: the container may navigate or destroy pages
// inside them.
class HeldPage {
public:
    explicit HeldPage(CHtmlPage* page)
        : m_page(page)
    {
        if (m_page)
            m_page->AddRef();
    }
    ~HeldPage()
    {
        if (m_page)
            m_page->ReleaseOnWindowThread();
    }
    HeldPage(const HeldPage&) = delete;
    HeldPage& operator=(const HeldPage&) = delete;

private:
    CHtmlPage* m_page;
};

// The control object lives across a step even when the container lets go of it inside an event.
class HeldControl {
public:
    explicit HeldControl(platform::com::IUnknown& control)
        : m_control(control)
    {
        m_control.AddRef();
    }
    ~HeldControl() { m_control.Release(); }
    HeldControl(const HeldControl&) = delete;
    HeldControl& operator=(const HeldControl&) = delete;

private:
    platform::com::IUnknown& m_control;
};

} // namespace marvik

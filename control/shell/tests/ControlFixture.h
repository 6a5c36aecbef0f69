#pragma once

#include "control/shell/CQuillonPro.h"
#include "platform/com/ComPtr.h"
#include "platform/com/IDispatch.h"
#include "platform/com/Variant.h"

#include <string>
#include <string_view>
#include <vector>

namespace marvik::testing {

// The control with its window hooks recorded, each as a word in the order called: "repaint",
// "relayout", "bars", "scrollbars", "titlebar", "fonts", "option <dispid>". Its window flag and
// its handle counter are open to the tests.
class RecordingControl : public CQuillonPro {
public:
    std::vector<std::string> hooks;

    using CQuillonPro::setHasWindow;
    using CQuillonPro::setLastObjectHandle;

    // The hooks called so far, joined by spaces, and forgotten.
    std::string takeHooks();

protected:
    void RequestRepaint() override { hooks.push_back("repaint"); }
    void RequestRelayout() override { hooks.push_back("relayout"); }
    void ArrangeBars() override { hooks.push_back("bars"); }
    void ApplyScrollbarStyles() override { hooks.push_back("scrollbars"); }
    void InvalidateTitleBar() override { hooks.push_back("titlebar"); }
    void RebuildFonts() override { hooks.push_back("fonts"); }
    void OptionChanged(platform::com::DISPID dispid) override
    {
        hooks.push_back("option " + std::to_string(dispid));
    }
};

// A new recording control, held by its IDispatch; `control` points at the object itself.
struct ControlUnderTest {
    ControlUnderTest();

    platform::com::ComPtr<platform::com::IDispatch> dispatch;
    RecordingControl* control = nullptr;

    // The property read late bound, by dispid, rendered by describe().
    std::string get(platform::com::DISPID dispid) const;
    std::string get(std::string_view name) const;
    // The property put late bound by name; the HRESULT of the call.
    platform::com::HRESULT put(std::string_view name, platform::com::Variant value) const;
};

// A value as the tables write it: "I4 42", "I2 -1", "UI4 0x80000005", "'text'", "null object", or
// "error 0x........" for a failed get.
std::string describe(const platform::com::VARIANT& value);

// A VT_UI4 variant.
platform::com::Variant ui4(platform::com::ULONG value);

} // namespace marvik::testing

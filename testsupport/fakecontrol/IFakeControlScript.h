#pragma once

#include "platform/com/IDispatch.h"

// The fake of the HTML control, a module that tests register under the control's ProgIDs: its
// class, its event interface with the six events the program handles, and the test interface
// through which a test scripts its answers, fires its events and reads what was called.
namespace testsupport::fake {

using namespace platform::com;

inline constexpr CLSID CLSID_FakeHtmlControl { 0xCCA1FC45, 0x7B71, 0x4497,
    { 0x83, 0x74, 0x01, 0x3F, 0xDA, 0x9A, 0xCD, 0x0B } };
inline constexpr IID DIID_FakeHtmlControlEvents { 0x5FB2E5F4, 0x28B7, 0x4AF9,
    { 0xB7, 0xBD, 0x9B, 0x7D, 0xFA, 0xBB, 0x95, 0x05 } };

inline constexpr DISPID DISPID_HYPERLINKTRANSITION = 3;
inline constexpr DISPID DISPID_OBJECTSTATUSCHANGE = 9;
inline constexpr DISPID DISPID_BEFORENAVIGATE = 12;
inline constexpr DISPID DISPID_KEYDOWN = -602;
inline constexpr DISPID DISPID_MOUSEMOVE = -606;
inline constexpr DISPID DISPID_MOUSEUP = -607;

// Every call the fake receives is recorded, one line each: "put PageURL Quillon://Internal/315",
// "Navigate file:///a.htm 8192", "page file:///a.htm", "window key Tab" and so on.
class IFakeControlScript : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x8B841E00, 0x7072, 0x4B33,
        { 0x9D, 0x23, 0x99, 0xF5, 0x5F, 0x7B, 0x13, 0x2C } };

    // The lines recorded since the last call, oldest first, joined by line feeds.
    virtual HRESULT TakeLog(BSTR* lines) noexcept = 0;
    // The member names looked up with GetIDsOfNames since the last call, one a line.
    virtual HRESULT TakeNameLookups(BSTR* names) noexcept = 0;
    // LoadStatus answers these comma-separated values, one a read; the last one repeats.
    virtual HRESULT ScriptLoadStatus(BSTR values) noexcept = 0;
    // The pure text of every page (GetText, GetTextSize).
    virtual HRESULT ScriptPageText(BSTR text) noexcept = 0;
    // What GetFormString answers for the first form of the current page.
    virtual HRESULT ScriptFormString(BSTR text) noexcept = 0;
    // The URLs in the page cache, one a line (CachedPages, DismissPage).
    virtual HRESULT ScriptCachedPages(BSTR urls) noexcept = 0;
    // What DoPrint answers from now on: the number of pages printed, or the failure result when
    // it is one (unscripted: 1 while a page is shown, else 0).
    virtual HRESULT ScriptDoPrint(LONG pages, HRESULT result) noexcept = 0;

    // Fires the events as the control does; each gives back what the handlers left.
    virtual HRESULT FireBeforeNavigate(BSTR url, LONG flags, VARIANT_BOOL* cancel) noexcept = 0;
    virtual HRESULT FireKeyDown(SHORT keyCode, SHORT shift, SHORT* keyCodeAfter) noexcept = 0;
    // IsOverLink goes as given: the control passes its own truth value, 1.
    virtual HRESULT FireHyperlinkTransition(BSTR url, VARIANT_BOOL isOverLink) noexcept = 0;
    // MouseMove or MouseUp.
    virtual HRESULT FireMouse(DISPID event, SHORT button, SHORT shift, LONG x, LONG y) noexcept = 0;
    virtual HRESULT FireObjectStatusChange(BSTR url, SHORT status) noexcept = 0;

protected:
    ~IFakeControlScript() = default;
};

} // namespace testsupport::fake

#pragma once

#include "control/shell/tests/window/WindowTesting.h"
#include "platform/com/Variant.h"
#include "testsupport/ControlContainer.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TempDir.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace marvik {
class CHtmlPage;
}

namespace marvik::testing {

// A control in the test container asked about the pages it loads from a scripted server and from
// the test's folder, by member name, as a late-bound container asks.
class PageQueryTest : public testsupport::TempDirTest {
protected:
    void SetUp() override;

    // The control with its window.
    void create();

    // A member by name with its arguments; the HRESULT must be `expected`.
    platform::com::Variant call(std::u16string_view member,
        std::vector<platform::com::Variant> arguments, platform::com::HRESULT expected = 0) const;
    // The member's result as text: a number, a string, or a collection's items as "[a,b]".
    std::string ask(std::u16string_view member, std::vector<platform::com::Variant> arguments);
    static std::string Answer(const platform::com::Variant& value);
    // The items of a collection, by Count and Item, each as Answer gives it.
    static std::vector<std::string> Items(platform::com::IDispatch* collection);

    // "HTTP/1.0 200 OK" with the type and, unless length is negative, the Content-Length; the
    // blank line ends it.
    static std::string Head(const std::string& type, long length);
    // The body under the path, with its whole length announced; the URL.
    std::string serve(const std::string& path, const std::string& type, const std::string& body);
    // A page with the title and the body's HTML.
    static std::string PageText(const std::string& title, const std::string& body = {});

    // Navigates to the URL and ticks until the control shows it with everything loaded and laid
    // out.
    void show(const std::string& url);
    void navigate(const std::string& url);
    // Ticks until the predicate holds (at most ten seconds); whether it did.
    bool tickUntil(const std::function<bool()>& predicate);
    CHtmlPage* current() const;
    CHtmlPage* cached(const std::string& url) const;

    // Declared first, so that it outlives the control's loads.
    testsupport::ScriptedHttpServer server;
    testsupport::ControlContainer::Setup setup;
    WindowControl* control = nullptr;
    testsupport::ControlContainer container;
};

platform::com::Variant Text(const std::string& value);
platform::com::Variant Number(long value);

} // namespace marvik::testing

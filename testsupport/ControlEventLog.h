#pragma once

#include "platform/com/EventArgs.h"
#include "platform/com/IDispatch.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::com {
class SinkDispatch;
}

namespace testsupport {

// Records every event of the HTML viewer control that reaches a container's sink, decoded: its
// dispid, its name, and each argument in declaration order as text (texts as they are, numbers
// and booleans in decimal). A test may answer an event through react, which runs after the
// event is recorded and may write its by-reference arguments.
class ControlEventLog {
public:
    struct Event {
        platform::com::DISPID dispid = 0;
        std::string name;
        std::vector<std::string> args;
        // The name and the arguments, separated by blanks.
        std::string text() const;
    };

    // Gives the sink a handler for each of the control's events.
    void attach(platform::com::SinkDispatch& sink);

    std::function<void(const Event&, platform::com::EventArgs&)> react;

    const std::vector<Event>& events() const { return events_; }
    // The texts of the events recorded, of those with that name only when one is given.
    std::vector<std::string> texts(std::string_view name = {}) const;
    void clear() { events_.clear(); }

private:
    void record(platform::com::DISPID dispid, const char* name, platform::com::EventArgs& args);

    std::vector<Event> events_;
};

} // namespace testsupport

/*
 * Subscribes one handler for each dispid in a fixed table, so the sink passes those events to
 * record. That turns the arguments into text, appends the event to the shared list and then lets
 * the test's react answer it; texts reads the same list later. The handlers hold a pointer to the
 * log, so it must stay alive and in place while the sink can still call them.
 */
#include "testsupport/ControlEventLog.h"

#include "platform/com/SinkDispatch.h"

#include <array>
#include <utility>

namespace testsupport {

using namespace platform::com;

namespace {

// The control's outgoing interface, as its type library declares it.
constexpr std::array<std::pair<DISPID, const char*>, 14> ControlEvents { {
    { 12, "BeforeNavigate" },
    { 4, "DoGetImage" },
    { 11, "FocusPageChange" },
    { 3, "HyperlinkTransition" },
    { -602, "KeyDown" },
    { -604, "KeyUp" },
    { 13, "LayoutComputed" },
    { -605, "MouseDown" },
    { -606, "MouseMove" },
    { -607, "MouseUp" },
    { 9, "ObjectStatusChange" },
    { 7, "PageShowing" },
    { 8, "PageStatusChange" },
    { 10, "TextSelectionChange" },
} };

std::string Decode(const EventArgs& args, unsigned index)
{
    const VARIANT* value = args.at(index);
    // Dropping the by-reference flag lets VT_BYREF | VT_I2 take the same branch as plain VT_I2.
    switch (value->vt & ~VT_BYREF) {
    case VT_BSTR:
        return args.textCp1252(index);
    case VT_BOOL:
        return args.boolean(index) ? "1" : "0";
    case VT_I2:
        return std::to_string(args.i2(index));
    default:
        return std::to_string(args.i4(index));
    }
}

} // namespace

std::string ControlEventLog::Event::text() const
{
    std::string out = name;
    for (const std::string& arg : args)
        out += " " + arg;
    return out;
}

void ControlEventLog::attach(SinkDispatch& sink)
{
    for (const auto& [dispid, name] : ControlEvents) {
        sink.on(dispid, [this, id = dispid, n = name](EventArgs& args) { record(id, n, args); });
    }
}

void ControlEventLog::record(DISPID dispid, const char* name, EventArgs& args)
{
    Event event { dispid, name, {} };
    for (unsigned i = 0; i < args.count(); ++i)
        event.args.push_back(Decode(args, i));
    // Stored before react runs, so the record keeps the arguments as they arrived even when react
    // writes to them.
    events_.push_back(event);
    if (react)
        react(events_.back(), args);
}

std::vector<std::string> ControlEventLog::texts(std::string_view name) const
{
    std::vector<std::string> out;
    for (const Event& event : events_) {
        if (name.empty() || event.name == name)
            out.push_back(event.text());
    }
    return out;
}

} // namespace testsupport

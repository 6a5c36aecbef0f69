#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace marvik {

// What the codes of a printed header or footer stand for on one page.
struct PrintCodeValues {
    std::string title;
    std::string url;
    int page = 0;
    int pageCount = 0;
};

// The clock the date and time codes read, once for each code.
using PrintClock = std::function<std::time_t()>;

// The header or footer text for one page: "&&" gives "&", "&w" the title and "&u" the URL (a
// blank when empty), "&p" the page number, "&P" the page count, "&d" and "&D" the date and "&t"
// the time in the forms of the process's C locale, "&T" the time as hours and minutes; any other
// pair, and a final "&", stay as they are. Without a clock the system's is read.
std::string ExpandPrintCodes(
    std::string_view text, const PrintCodeValues& values, const PrintClock& clock = {});

} // namespace marvik

#pragma once

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <string>

namespace marvik::test {

// Seconds since 1970 of a UTC date and time (the tests run with TZ=UTC, so local time too).
inline std::int64_t At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm t {};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&t));
}

// "YYYY-MM-DD hh:mm:ss" in UTC.
inline std::string DateText(std::int64_t time)
{
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm utc {};
    gmtime_r(&t, &utc);
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", utc.tm_year + 1900,
        utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

} // namespace marvik::test

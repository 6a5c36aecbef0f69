#pragma once

#include <algorithm>
#include <chrono>
#include <map>
#include <string>

namespace bench {

// The best time in seconds of each timed piece, by name, for the side-by-side summary a
// benchmark prints after its runs.
inline std::map<std::string, double>& BestTimes()
{
    static std::map<std::string, double> times;
    return times;
}

// Times one run of pass, without what the benchmark loop leaves out, and keeps the best under
// name.
template <typename Pass> void Timed(const std::string& name, Pass pass)
{
    const auto start = std::chrono::steady_clock::now();
    pass();
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const auto [kept, first] = BestTimes().emplace(name, spent.count());
    if (!first)
        kept->second = std::min(kept->second, spent.count());
}

} // namespace bench

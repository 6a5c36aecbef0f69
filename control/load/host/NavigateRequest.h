#pragma once

#include <cstdint>
#include <string>

namespace marvik {

// What BeforeNavigate hands the container: the texts it may rewrite and its veto.
struct NavigateRequest {
    std::string url;
    unsigned flags = 0;
    std::int32_t handle = 0;
    std::string targetName;
    std::string postText;
    std::string extraHeaders;
    bool cancel = false;
};

} // namespace marvik

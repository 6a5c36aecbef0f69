#include "control/load/net/TypedUrl.h"

#include "platform/base/FileUrl.h"

namespace marvik {

CUrl TypedUrl(const std::string& typed)
{
    if (!typed.empty() && typed.front() == '/')
        return CUrl(platform::base::fileUrlFromPath(typed));
    CUrl url(typed);
    // Text that yields neither host nor path keeps its first parse, without a scheme.
    if (url.scheme.empty() && (!url.host.empty() || !url.path.empty()))
        url.Parse("http://" + typed);
    return url;
}

} // namespace marvik

/*
 * Recognises the control's own URLs by exact scheme and host.
 */
#include "control/load/net/InternalUrl.h"

#include "control/url/CUrl.h"

namespace marvik {

bool IsInternalUrl(const CUrl& url)
{
    return url.scheme == "Quillon" && (url.host == "Internal" || url.host == "Command");
}

} // namespace marvik

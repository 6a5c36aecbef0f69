/*
 * Turns the load failure recorded in a page into one line of text that names the host or path it
 * came from, or the target when a redirect was refused.
 */
#include "control/load/page/FailureReasonText.h"

#include "control/load/net/InternalUrl.h"
#include "control/load/page/CHtmlPage.h"
#include "control/url/CUrl.h"

namespace marvik {

std::string FailureReasonText(const CHtmlPage& page)
{
    const CUrl url = page.GetUrl();
    const std::string from = "\"" + (url.scheme == "http" ? url.host : url.path) + "\"";
    switch (page.GetFailure()) {
    case LoadFailure::HeadTooLong:
        return "Failed - response header from " + from + " too long";
    case LoadFailure::HeadCut:
        return "Failed - response header from " + from + " cut off";
    case LoadFailure::DataCut:
        return "Failed - data from " + from + " cut off";
    case LoadFailure::DataTooLong:
        return "Failed - data from " + from + " too long";
    case LoadFailure::RedirectRefused: {
        const CUrl target(page.GetResponseHead().location, &url);
        // A target of any other scheme is reported by that scheme: one with "ftp" gives Failed -
        // unsupported scheme "ftp".
        if (target.scheme != "http" && target.scheme != "file" && !IsInternalUrl(target))
            return UnsupportedScheme(target);
        return "Failed - redirect to \"" + target.GetUrlString(false, true, true) + "\" refused";
    }
    case LoadFailure::Unknown:
        break;
    }
    // Empty for Unknown, and for any value without a case above: there is no reason text to give.
    return {};
}

std::string UnsupportedScheme(const CUrl& url)
{
    return "Failed - unsupported scheme \"" + url.scheme + "\"";
}

} // namespace marvik

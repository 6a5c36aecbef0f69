/*
 * Parses the text into a CUrl and asks the manager's cache for that page.
 */
#include "control/load/navigation/FindPageByText.h"

#include "control/load/navigation/CPageManager.h"
#include "control/url/CUrl.h"

namespace marvik {

CHtmlPage* FindPageByText(const CPageManager& manager, const std::string& urlText)
{
    return manager.FindPage(CUrl(urlText));
}

} // namespace marvik

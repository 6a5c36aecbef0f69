#include "control/load/FindPageByText.h"

#include "control/load/CPageManager.h"
#include "control/url/CUrl.h"

namespace marvik {

CHtmlPage* FindPageByText(const CPageManager& manager, const std::string& urlText)
{
    return manager.FindPage(CUrl(urlText));
}

} // namespace marvik

/*
 * Looks up a compiled-in page by the number in the URL's path and lets the memory source serve its
 * bytes.
 */
#include "control/load/net/CResourceSource.h"

#include "control/load/net/InternalPages.h"
#include "platform/base/NumberText.h"
#include "platform/base/ResourceRegistry.h"

#include <string_view>

namespace marvik {
namespace {

// The resource's bytes; empty when there is none.
std::string ResourceText(const CUrl& url)
{
    using platform::base::ResourceRegistry;
    // Skips the path's first character, so "/12" gives "12". An empty path starts at 0, as substr
    // throws for an offset past the end.
    const std::string_view number = std::string_view(url.path).substr(url.path.empty() ? 0 : 1);
    const int id = platform::base::readCNumber(number);
    const auto bytes = ResourceRegistry::find(InternalPageType, ResourceRegistry::idName(id));
    if (!bytes)
        return {};
    return std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size());
}

} // namespace

CResourceSource::CResourceSource(const CUrl& url, CPageHost* owner)
    : CMemorySource(url, owner, ResourceText(url))
    , m_found(!m_text.empty())
{
    m_ok = m_found;
}

bool CResourceSource::Open(bool earlyReturn)
{
    CMemorySource::Open(earlyReturn);
    // The base Open has just set the flag to true, even for an empty text.
    m_ok = m_found;
    return m_found;
}

} // namespace marvik

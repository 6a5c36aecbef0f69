#include "control/load/net/PublicSuffix.h"

#include "control/url/StringHelpers.h"
#include "platform/net/HostLookup.h"

#include <libpsl.h>

namespace marvik {
namespace {

// The newer of the list the system's package keeps up to date and the library's own copy; null
// when there is neither.
const psl_ctx_t* SuffixList()
{
    static const psl_ctx_t* const list = psl_latest(nullptr);
    return list;
}

std::string Normalised(std::string_view domain)
{
    if (domain.starts_with('.'))
        domain.remove_prefix(1);
    return LowerAscii(domain);
}

} // namespace

bool IsPublicSuffix(std::string_view domain)
{
    return IsPublicSuffixIn(SuffixList(), domain);
}

bool IsPublicSuffixIn(const psl_ctx_st* list, std::string_view domain)
{
    const std::string name = Normalised(domain);
    if (!list)
        return name.find('.') == std::string::npos;
    return psl_is_public_suffix2(list, name.c_str(), PSL_TYPE_ANY | PSL_TYPE_NO_STAR_RULE) == 1;
}

std::string RegistrableDomain(std::string_view domain)
{
    std::string name = Normalised(domain);
    if (platform::net::parseDottedAddress(name))
        return name;
    const psl_ctx_t* list = SuffixList();
    const char* registrable = list ? psl_registrable_domain(list, name.c_str()) : nullptr;
    return registrable ? std::string(registrable) : name;
}

} // namespace marvik

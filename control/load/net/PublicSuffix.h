#pragma once

#include <string>
#include <string_view>

struct psl_ctx_st;

namespace marvik {

// The public suffixes of the system's public-suffix list ("com", "co.uk", "github.io"): names
// under which anyone may register a site of their own, so that no cookie may be shared across
// them. The list is read once per process. Names are compared without regard to the case of
// their letters, and a leading "." is ignored.

// Whether the domain is a suffix that the list names. A name whose last label the list does not
// know ("localhost", "corp.lan") is not one: intranet hosts keep their cookies.
bool IsPublicSuffix(std::string_view domain);
// The same under the given list. Without one (a system that has none) a name of a single label
// ("com") is taken for a suffix: no cookie is ever kept for a whole top-level domain.
bool IsPublicSuffixIn(const psl_ctx_st* list, std::string_view domain);

// The registrable domain the domain belongs to ("example.co.uk" for "shop.example.co.uk"), in
// lower case; the domain itself, in lower case, when it has none (an address, a suffix alone).
std::string RegistrableDomain(std::string_view domain);

} // namespace marvik

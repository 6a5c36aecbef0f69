/*
 * Decides from where both URLs lie: only a local target needs a local origin.
 */
#include "control/load/net/LocalTargets.h"

#include "control/load/net/InternalUrl.h"
#include "control/url/CUrl.h"

namespace marvik {
namespace {

bool IsLocal(const CUrl& url)
{
    return (url.flags & CUrl::FlagFile) || IsInternalUrl(url);
}

} // namespace

bool MayLoadUnasked(const CUrl& from, const CUrl& to)
{
    return !IsLocal(to) || IsLocal(from);
}

} // namespace marvik

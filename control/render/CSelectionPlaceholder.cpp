/*
 * Creates the CUrl that GetUrl dereferences, and destroys it where its type is complete.
 */
#include "control/render/CSelectionPlaceholder.h"

#include "control/load/url/CUrl.h"

namespace marvik {

CSelectionPlaceholder::CSelectionPlaceholder()
    : m_url(std::make_unique<CUrl>())
{
}

CSelectionPlaceholder::~CSelectionPlaceholder() = default;

} // namespace marvik

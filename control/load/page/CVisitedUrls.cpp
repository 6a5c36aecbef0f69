/*
 * Adding and looking up both pass through Key, so the set is searched for a text in the same form
 * it stores.
 */
#include "control/load/page/CVisitedUrls.h"

#include "control/url/CUrl.h"

#include <algorithm>

namespace marvik {
namespace {

unsigned char Lower(unsigned char c)
{
    // Folds ASCII letters only, whatever the locale: 'Q' becomes 'q', bytes above 127 stay as they
    // are.
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

} // namespace

bool CVisitedUrls::LessNoCase::operator()(const std::string& a, const std::string& b) const
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return Lower(static_cast<unsigned char>(x)) < Lower(static_cast<unsigned char>(y));
    });
}

std::string CVisitedUrls::Key(std::string_view url)
{
    return CUrl(url).GetKey();
}

void CVisitedUrls::Add(std::string_view url)
{
    std::string key = Key(url);
    // A URL whose key is empty is not kept, and Contains answers false for it.
    if (!key.empty())
        m_keys.insert(std::move(key));
}

bool CVisitedUrls::Contains(std::string_view url) const
{
    const std::string key = Key(url);
    return !key.empty() && m_keys.count(key) != 0;
}

} // namespace marvik

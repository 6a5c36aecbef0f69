#pragma once

#include <set>
#include <string>
#include <string_view>

namespace marvik {

// The URLs a control has shown, which decide the colour of links to them. A URL is kept by its
// key (CUrl::GetKey: in full, without the fragment), and keys compare ignoring case, so a link to
// "A.htm#part" counts as visited once "a.htm" was shown.
//
// One list per control, reached by its pages through their host (CPageHost::GetVisitedUrls).
// Window thread only.
class CVisitedUrls {
public:
    void Add(std::string_view url);
    bool Contains(std::string_view url) const;
    int GetCount() const { return static_cast<int>(m_keys.size()); }
    void Clear() { m_keys.clear(); }

    // The key a URL text is kept and looked up by.
    static std::string Key(std::string_view url);

private:
    struct LessNoCase {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    std::set<std::string, LessNoCase> m_keys;
};

} // namespace marvik

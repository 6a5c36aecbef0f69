#pragma once

#include <string>

namespace marvik {

class CHtmlPage;
class CPageManager;

// The cached page of a URL given as text (parsed without a base), as FindPage finds it; null when
// none is cached.
CHtmlPage* FindPageByText(const CPageManager& manager, const std::string& urlText);

} // namespace marvik

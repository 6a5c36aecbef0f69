#pragma once

#include "control/parser/IHtmlLoader.h"

#include <string>
#include <vector>

namespace marvik::testing {

// A page for parser tests: a fixed no-frames setting, and every call it receives, in order, as
// "title 'text'", "base 'href'" or "colours".
class RecordingLoader : public IHtmlLoader {
public:
    explicit RecordingLoader(bool noFrames = false)
        : noFrames(noFrames)
    {
    }

    bool GetNoFrames() const override { return noFrames; }
    void SetTitle(std::string_view title) override
    {
        calls.push_back("title '" + std::string(title) + "'");
    }
    void ApplyBaseUrl(std::string_view href) override
    {
        calls.push_back("base '" + std::string(href) + "'");
    }
    void DocumentColoursChanged() override { calls.push_back("colours"); }

    bool noFrames;
    std::vector<std::string> calls;
};

} // namespace marvik::testing

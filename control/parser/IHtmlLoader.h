#pragma once

#include <string_view>

namespace marvik {

// The page a parse runs for, as the grammar actions see it: one setting of the control to read
// and three things to hand back while the document is built. Called on the parsing thread.
class IHtmlLoader {
public:
    virtual ~IHtmlLoader() = default;

    // The control's no-frames setting: FRAMESET and FRAME build nothing and the content between
    // NOFRAMES and its end tag is read as ordinary content.
    virtual bool GetNoFrames() const = 0;
    // The text between TITLE and its end tag.
    virtual void SetTitle(std::string_view title) = 0;
    // A BASE HREF, already in the document as side text of kind 22: links now resolve against it.
    virtual void ApplyBaseUrl(std::string_view href) = 0;
    // BODY set document colours in the store.
    virtual void DocumentColoursChanged() = 0;
};

} // namespace marvik

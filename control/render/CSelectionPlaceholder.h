#pragma once

#include "control/render/ISelection.h"

#include <memory>

namespace marvik {

// Hit testing and text selection are not available yet: this selection hits nothing, selects
// nothing and never sees a frame border. The page view uses it until the real selection is built.
class CSelectionPlaceholder final : public ISelection {
public:
    CSelectionPlaceholder();
    ~CSelectionPlaceholder() override;

    void Refresh() override { }
    void DragTo(int, int) override { }
    void ButtonDown() override { }
    void ButtonUp() override { }
    void MouseLeave() override { }

    int GetState() const override { return None; }
    const std::string& GetLinkUrl() const override { return m_empty; }
    const CUrl& GetUrl() const override { return *m_url; }
    const std::string& GetSecondText() const override { return m_empty; }
    const std::string& GetTarget() const override { return m_empty; }
    int GetCommandId() const override { return 0; }

    int GetBorderState() const override { return NoBorder; }
    int GetBorderOrientation() const override { return BetweenColumns; }
    platform::base::Rect GetBorderRect() const override { return {}; }
    platform::base::Rect GetPreviousBorderRect() const override { return {}; }

private:
    std::string m_empty;
    std::unique_ptr<CUrl> m_url;
};

} // namespace marvik

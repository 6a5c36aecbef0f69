#pragma once

#include <QWidget>

#include <functional>
#include <string>

namespace testsupport::fake {

// The fake control's window: records the keys and the focus it receives, and keeps Tab and
// Shift+Tab for itself, as a page with fields does (a plain widget would let Qt move the focus on).
class FakeControlWindow : public QWidget {
public:
    FakeControlWindow(QWidget* parent, std::function<void(const std::string&)> record);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(const std::string&)> record_;
};

} // namespace testsupport::fake

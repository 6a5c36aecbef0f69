#pragma once

#include <QWidget>

#include <functional>
#include <string>

namespace testsupport::fake {

// The fake control's window: records the keys and the focus it receives, and keeps Tab and
// Shift+Tab for itself, as a page with fields does (a plain widget would let Qt move the focus on).
// A key pressed here goes first to keyDown (the control's KeyDown event, with the key's virtual-key
// code and Shift state), which gives back the code its handlers left: 0 keeps the key from the
// page.
class FakeControlWindow : public QWidget {
public:
    using KeyDown = std::function<int(int keyCode, int shift)>;

    FakeControlWindow(
        QWidget* parent, std::function<void(const std::string&)> record, KeyDown keyDown);

protected:
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    std::function<void(const std::string&)> record_;
    KeyDown keyDown_;
};

} // namespace testsupport::fake

#pragma once

#include "platform/com/Variant.h"
#include "testsupport/ControlContainer.h"
#include "testsupport/ControlEventLog.h"
#include "testsupport/TempDir.h"

#include <QEvent>
#include <QPoint>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

namespace marvik3test {

// The control as a program meets it: made by ProgID from the registry of the built program folder,
// its module loaded with dlopen into a binary that holds none of its code, sited in the test
// container with its events logged. Its own timer drives its pages.
class ProgramFolderControlTest : public testsupport::TempDirTest {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string Url(const std::string& name) const;
    // Navigates to the file of the test's folder and waits until the control shows it with
    // everything it holds loaded (LoadStatus 0).
    bool Show(const std::string& name);
    // A late-bound method's number result; -1 when the call fails.
    long Call(std::u16string_view member, std::vector<platform::com::Variant> arguments = {});

    // The page views on display; the top page's is the one whose parent is the control window.
    std::vector<QWidget*> ShownViews() const;
    QWidget* TopView() const;
    // The view of the page with that handle, and where in it the pointer is over the link to that
    // HREF whose text starts at the offset of the page's text: the control places the offset, and
    // a move there makes it report the link (its HyperlinkTransition event), as for a user.
    struct LinkSpot {
        QWidget* view = nullptr;
        QPoint at;
    };
    std::optional<LinkSpot> FindLink(long page, long offset, const std::string& href);

    // The pointer over the widget: moved, or its left button pressed or released there, as the
    // window system reports them (no double click is made of two presses in a row).
    static void Mouse(QWidget* widget, QEvent::Type type, QPoint at);

    // Runs what is posted to the windows, the control's private messages among it.
    static void RunPosted();

    testsupport::ControlEventLog log;
    testsupport::ControlContainer container;
};

} // namespace marvik3test

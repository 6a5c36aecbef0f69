/*
 * Supplies what the window tests share: a control whose events and printer a test can replace, the
 * creator that puts it into the container, scripts for its dialogs and a search for links on a
 * page. The creator hands the test a plain pointer to the control, and the container's ticks reach
 * the control's timer through that same pointer.
 */
#include "control/shell/tests/window/WindowTesting.h"

#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/shell/dialogs/CFindDialog.h"
#include "control/shell/dialogs/COpenLocationDialog.h"
#include "control/shell/dialogs/ControlDialogs.h"
#include "platform/base/Cp1252.h"
#include "platform/com/ComObject.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>

namespace marvik::testing {

using namespace platform::com;

void WindowControl::FirePageShowing(std::string& url, bool statusPage)
{
    // Noted before the callable runs, so the callable already finds its own page in the list.
    shown.push_back(statusPage ? "status " + url : url);
    if (onPageShowing)
        onPageShowing(url);
}

void WindowControl::FireBeforeNavigate(NavigateRequest& request)
{
    // The base class gets the request afterwards, with whatever the callable changed in it.
    if (onBeforeNavigate)
        onBeforeNavigate(request);
    CQuillonPro::FireBeforeNavigate(request);
}

std::unique_ptr<CPrintJob> WindowControl::CreatePrintJob(QWidget* owner)
{
    return std::make_unique<CPrintJob>(owner, printDevice);
}

testsupport::ControlContainer::InProcess InProcessControl(WindowControl*& made)
{
    // Null until the container calls create. Both lambdas keep a reference to the caller's
    // pointer, which must outlive them; it holds no reference on the control.
    made = nullptr;
    testsupport::ControlContainer::InProcess creator;
    creator.create = [&made]() -> ComPtr<IUnknown> {
        ComPtr<WindowControl> object = makeObject<WindowControl>();
        made = object.get();
        return ComPtr<IUnknown>(static_cast<IDispatch*>(made));
    };
    creator.tick = [&made] {
        if (made)
            made->OnTimer(CQuillonPro::ControlTimerId);
    };
    return creator;
}

SavedProperty Saved(std::u16string name, Variant value)
{
    return { std::move(name), std::move(value) };
}

SavedProperty SavedText(std::u16string name, const std::string& text)
{
    return { std::move(name), Variant::textCp1252(text) };
}

platform::win::ScriptedCommonDialogs::DialogScript CloseDialog(std::string* text)
{
    return [text](QDialog& dialog) {
        if (text) {
            if (auto* combo
                = dialog.findChild<QComboBox*>(DialogControlName(COpenLocationDialog::ComboId)))
                *text = platform::base::qstringToCp1252(combo->currentText());
            else if (auto* edit
                = dialog.findChild<QLineEdit*>(DialogControlName(CFindDialog::TextId)))
                *text = platform::base::qstringToCp1252(edit->text());
        }
        QAbstractButton* cancel = DialogButton(dialog, DialogCancel);
        (cancel ? cancel : DialogButton(dialog, DialogOk))->click();
        return dialog.result();
    };
}

std::string FileUrl(const std::string& path)
{
    return "file://" + path;
}

std::optional<QPoint> FindLink(
    testsupport::ControlContainer& container, CPageView& view, const std::string& url)
{
    std::optional<QPoint> found;
    testsupport::ControlContainer::pumpUntil([&] {
        container.tick();
        // Tries a grid of points 6 apart across and 4 down, starting at (2, 2). The selection
        // reports the link under the last move, and a page not yet laid out is searched again on
        // the next pump.
        for (int y = 2; y < view.height() && !found; y += 4) {
            for (int x = 2; x < view.width() && !found; x += 6) {
                view.OnMouseMove(0, x, y);
                if (view.GetSelection().GetLinkUrl().find(url) != std::string::npos)
                    found = QPoint(x, y);
            }
        }
        return found.has_value();
    });
    // Takes the pointer off the link again, to the bottom right corner.
    view.OnMouseMove(0, view.width() - 3, view.height() - 3);
    return found;
}

} // namespace marvik::testing

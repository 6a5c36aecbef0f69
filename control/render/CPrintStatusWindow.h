#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <string_view>

namespace marvik {

// The modeless "Printing" window that a print job shows on its owner while it prints: the
// document's name, the printer's name, the port text and the page being printed, each in a
// control of its own, and a Cancel button. Laid out in code in dialog units of an 8-point sans
// face. Cancel, Escape and the close box only call the cancel handler; the job destroys the
// window.
class CPrintStatusWindow final : public QDialog {
public:
    // The dialog's number and its controls' ids.
    static constexpr int DialogId = 30722;
    static constexpr int DocumentName = 201;
    static constexpr int PrinterName = 202;
    static constexpr int PortText = 203;
    static constexpr int PageText = 204;
    static constexpr int CancelButton = 2;

    CPrintStatusWindow(QWidget* owner, std::function<void()> onCancel);

    // In place of setting and reading a control's text (Windows-1252).
    void SetItemText(int id, std::string_view text);
    std::string GetItemText(int id) const;

protected:
    void reject() override;

private:
    std::function<void()> m_onCancel;
};

} // namespace marvik

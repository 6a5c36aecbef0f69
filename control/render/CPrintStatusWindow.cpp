/*
 * Builds a small fixed-size dialog in code from a table of text lines and gives access to its
 * labels by control id. The constructor measures the dialog's font on a screen context, turns
 * dialog units into pixels with the result, and places the labels and the button. SetItemText and
 * GetItemText find a label by the id given to it there and convert between Windows-1252 and Qt's
 * strings. A click on the button goes through reject to the handler passed at construction.
 */
#include "control/render/CPrintStatusWindow.h"

#include "platform/base/Cp1252.h"
#include "platform/base/Rect.h"
#include "platform/win/ControlIds.h"
#include "platform/win/DialogUnits.h"
#include "platform/win/Font.h"
#include "platform/win/QtDc.h"

#include <QLabel>
#include <QPushButton>

namespace marvik {

using platform::base::Rect;

namespace {

// The dialog's size and its controls, in dialog units.
constexpr int Width = 134;
constexpr int Height = 88;
struct Line {
    int id; // -1 for a static text
    const char* text;
    int top;
};
// Tops are 10 units apart and a line is 8 high, so 2 units stay free between lines; the last line
// ends at 66, above the button's top at 69.
constexpr Line Lines[] = {
    { -1, "Printing", 8 },
    { CPrintStatusWindow::DocumentName, "", 18 },
    { -1, "on the", 28 },
    { CPrintStatusWindow::PrinterName, "", 38 },
    { CPrintStatusWindow::PortText, "", 48 },
    { CPrintStatusWindow::PageText, "", 58 },
};
constexpr Rect LineBox { 4, 0, Width - 4, 8 };
constexpr Rect CancelBox { 42, 69, 92, 83 };

// The dialog's face: the platform names "MS Shell Dlg" at 8 points; a sans face stands for it.
platform::win::FontPtr DialogFont()
{
    platform::win::LogFont description;
    description.lfHeight = -11; // 8 points at 96 pixels per inch
    description.lfFaceName = "Arial";
    return platform::win::Font::create(description);
}

} // namespace

CPrintStatusWindow::CPrintStatusWindow(QWidget* owner, std::function<void()> onCancel)
    : QDialog(owner)
    , m_onCancel(std::move(onCancel))
{
    setModal(false);
    setWindowTitle("Printing");
    const platform::win::FontPtr font = DialogFont();
    setFont(font->qfont());
    const auto dc = platform::win::QtDc::forScreen();
    // The base units are measured in the font selected here, so this must come before
    // dialogBaseUnits.
    dc->selectFont(font);
    const platform::win::DialogBaseUnits units = platform::win::dialogBaseUnits(*dc);
    const auto place = [&](QWidget& widget, const Rect& box) {
        widget.setGeometry(platform::base::toQRect(platform::win::mapDialogRect(box, units)));
    };

    for (const Line& line : Lines) {
        auto* label = new QLabel(line.text, this);
        // Names come from pages: never read as rich text.
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Rect box = LineBox;
        box.offset(0, line.top);
        place(*label, box);
        if (line.id > 0)
            platform::win::setControlId(label, line.id);
    }
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setDefault(true);
    platform::win::setControlId(cancel, CancelButton);
    place(*cancel, CancelBox);
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
    setFixedSize(
        platform::base::toQRect(platform::win::mapDialogRect({ 0, 0, Width, Height }, units))
            .size());
}

void CPrintStatusWindow::SetItemText(int id, std::string_view text)
{
    // An id that belongs to no label, such as CancelButton, fails the cast and the call does
    // nothing.
    if (auto* label = qobject_cast<QLabel*>(platform::win::childById(this, id)))
        label->setText(platform::base::cp1252ToQString(text));
}

std::string CPrintStatusWindow::GetItemText(int id) const
{
    const auto* label = qobject_cast<const QLabel*>(platform::win::childById(this, id));
    return label ? platform::base::qstringToCp1252(label->text()) : std::string();
}

// QDialog::reject is not called on purpose of staying visible: it would hide the window while the
// job still runs.
void CPrintStatusWindow::reject()
{
    // The window stays until the job ends.
    if (m_onCancel)
        m_onCancel();
}

} // namespace marvik

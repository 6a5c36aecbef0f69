/*
 * Runs the life of a property page and gives the concrete pages their control factories and
 * converters. The site and the objects are set first, then Activate builds the widget through
 * BuildControls and loads it from the first object through Fill. User changes reach MarkDirty
 * through Qt signals, and Apply passes the fields to each object through ApplyTo and marks the
 * page clean. m_dialog tells whether there are fields at all, and m_filling keeps changes made by
 * Fill from counting as the user's.
 */
#include "control/shell/pages/CQuillonPropPage.h"

#include "platform/base/Cp1252.h"
#include "platform/base/Rect.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/ControlIds.h"
#include "platform/win/DialogUnits.h"
#include "platform/win/Font.h"
#include "platform/win/LogFont.h"
#include "platform/win/QtDc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace marvik {

using namespace platform::com;

namespace {

// The pages' font, "MS Sans Serif" 8 pt at 96 pixels per inch.
platform::win::FontPtr PropertyPageFont()
{
    platform::win::LogFont description;
    // A negative height asks for the character height without internal leading: 8 pt * 96 / 72 =
    // 10.67, rounded to 11 pixels.
    description.lfHeight = -11;
    description.lfFaceName = "MS Sans Serif";
    return platform::win::Font::create(description);
}

} // namespace

CQuillonPropPage::CQuillonPropPage(std::string title, std::string description)
    : m_title(std::move(title))
    , m_description(std::move(description))
{
}

CQuillonPropPage::~CQuillonPropPage()
{
    // The signal handlers hold a pointer to this page, so the widget and its controls must not
    // outlive it. Deleting null, as for a page never activated, does nothing.
    delete m_dialog.data();
}

HRESULT CQuillonPropPage::SetPageSite(IPropertyPageSite* site) noexcept
{
    // Null is allowed: MarkDirty and MarkClean test the site before they notify it.
    m_site = site;
    return S_OK;
}

HRESULT CQuillonPropPage::Activate(QWidget* parent, const platform::base::Rect& rect, BOOL) noexcept
{
    try {
        // A second Activate replaces the widget instead of stacking another on the parent.
        Deactivate();
        auto* page = new QWidget(parent);
        page->setFont(PropertyPageFont()->qfont());
        // Stored before anything is built, so that Deactivate in the handler below can delete a
        // half-built page.
        m_dialog = page;
        // The controls keep their usual sizes: where this style's controls need more room than
        // the page's fixed size, the page scrolls rather than letting them overlap.
        auto* scroller = new QScrollArea(page);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setWidgetResizable(true);
        auto* controls = new QWidget;
        // The controls get their layout here, before the scroll area takes the widget over and
        // sizes it by that layout.
        BuildControls(*controls);
        scroller->setWidget(controls);
        auto* fill = new QVBoxLayout(page);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(scroller);
        page->setGeometry(platform::base::toQRect(rect));
        // Needs the fields from BuildControls, and runs before show so that the page first appears
        // filled.
        FillFromFirstObject();
        page->show();
        return S_OK;
    } catch (...) {
        // No exception may leave a noexcept method, as that would end the process; each one
        // becomes an error code, with the partial page removed.
        Deactivate();
        return E_OUTOFMEMORY;
    }
}

HRESULT CQuillonPropPage::Deactivate() noexcept
{
    // An exception out of Fill leaves the flag set; without this reset the next page would ignore
    // the user's changes.
    m_filling = false;
    // This also destroys the controls, so the field pointers of the concrete page are invalid
    // until BuildControls runs again.
    delete m_dialog.data();
    m_dialog = nullptr;
    return S_OK;
}

HRESULT CQuillonPropPage::GetPageInfo(PROPPAGEINFO* info) noexcept
{
    if (!info)
        return E_POINTER;
    try {
        const auto dc = platform::win::QtDc::forScreen();
        // The page size is in dialog units, which scale with the font, so the page font must be
        // selected before the base units are measured.
        dc->selectFont(PropertyPageFont());
        const platform::base::Rect size = platform::win::mapDialogRect(
            { 0, 0, PageWidth, PageHeight }, platform::win::dialogBaseUnits(*dc));
        // The strings are newly allocated and not freed here; they pass to the caller.
        info->title = bstrFromCp1252(m_title);
        info->docString = bstrFromCp1252(m_description);
        info->helpFile = bstrFromCp1252(HelpFile);
        info->helpContext = 0;
        info->size.cx = size.width();
        info->size.cy = size.height();
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT CQuillonPropPage::SetObjects(ULONG count, IUnknown** objects) noexcept
{
    // A count of 0 with a null array is valid and empties the list.
    if (count && !objects)
        return E_POINTER;
    try {
        // Replaces the former list but leaves the fields alone; Activate is what loads them, so
        // the objects should be set before it.
        m_objects.assign(objects, objects + count);
        return S_OK;
    } catch (...) {
        m_objects.clear();
        return E_OUTOFMEMORY;
    }
}

HRESULT CQuillonPropPage::Show(UINT command) noexcept
{
    // Zero is the hide command (SW_HIDE); any other value shows the page.
    if (m_dialog)
        m_dialog->setVisible(command != 0);
    return S_OK;
}

HRESULT CQuillonPropPage::Move(const platform::base::Rect& rect) noexcept
{
    if (m_dialog)
        m_dialog->setGeometry(platform::base::toQRect(rect));
    return S_OK;
}

HRESULT CQuillonPropPage::IsPageDirty() noexcept
{
    return m_dirty ? S_OK : S_FALSE;
}

HRESULT CQuillonPropPage::Apply() noexcept
{
    if (IsPageDirty() != S_OK)
        return S_OK;
    // Without its widget the page has no fields left to write.
    if (!m_dialog) {
        MarkClean();
        return S_OK;
    }
    for (const ComPtr<IUnknown>& object : m_objects) {
        // Null entries and objects without IQuillonPro are passed over, and the others still get
        // the values.
        if (!object)
            continue;
        if (ComPtr<IQuillonPro> control = object.as<IQuillonPro>())
            ApplyTo(*control);
    }
    MarkClean();
    return S_OK;
}

QWidget* CQuillonPropPage::Identify(QWidget* control, QWidget& page, int id)
{
    // The page owns the control from the start; a layout inside a group box later moves it to that
    // box. Ids are unique only within a page: 241 is the cookie list on one page and a check box
    // on another.
    control->setParent(&page);
    control->setObjectName(QString::number(id));
    platform::win::setControlId(control, id);
    return control;
}

QLineEdit* CQuillonPropPage::NewEdit(QWidget& page, int id)
{
    auto* edit = new QLineEdit;
    Identify(edit, page, id);
    // textChanged also fires for setText. That lets a browsed path count as a change, and it is
    // why MarkDirty checks m_filling. With the edit as context, the connection ends with it.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [this] { MarkDirty(); });
    return edit;
}

QWidget* CQuillonPropPage::NewBrowseButton(QWidget& page, int id, std::function<void()> action)
{
    auto* button = new QPushButton("Browse...");
    Identify(button, page, id);
    QObject::connect(button, &QPushButton::clicked, button, std::move(action));
    return button;
}

QCheckBox* CQuillonPropPage::NewCheckBox(QWidget& page, int id, const char* label)
{
    auto* box = new QCheckBox(label);
    Identify(box, page, id);
    // clicked comes from the user and not from setChecked, so SetCheck never marks the page dirty.
    QObject::connect(box, &QCheckBox::clicked, box, [this] { MarkDirty(); });
    return box;
}

QComboBox* CQuillonPropPage::NewList(
    QWidget& page, int id, std::initializer_list<const char*> entries)
{
    auto* list = new QComboBox;
    Identify(list, page, id);
    for (const char* entry : entries)
        list->addItem(entry);
    // Adding the first entry to an empty list selects it; this undoes that, so an unfilled list
    // shows no choice.
    list->setCurrentIndex(-1);
    // Long entries show in the popup; the closed list stays narrow enough for the page.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(5);
    // Only a choice of the user's: a selection set by Fill is no change.
    QObject::connect(list, &QComboBox::activated, list, [this] { MarkDirty(); });
    return list;
}

QGridLayout* CQuillonPropPage::NewGroup(QWidget& page, const char* title)
{
    // Callers get only the grid and reach this box through its parentWidget().
    auto* group = new QGroupBox(&page);
    if (title)
        group->setTitle(title);
    // The page is small: the dialog's tight spacing rather than the style's roomy one.
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setSpacing(2);
    return grid;
}

QLabel* CQuillonPropPage::NewCaption(const char* label, QWidget* field)
{
    auto* caption = new QLabel(label);
    // The buddy makes "&" in the label a shortcut that moves the focus to the field.
    caption->setBuddy(field);
    return caption;
}

void CQuillonPropPage::AddFieldRow(
    QGridLayout& grid, int line, const char* label, QWidget* field, const char* unit)
{
    grid.addWidget(NewCaption(label, field), line, 0);
    grid.addWidget(field, line, 1);
    if (unit)
        grid.addWidget(new QLabel(unit), line, 2);
}

HRESULT CQuillonPropPage::Help(const OLECHAR* helpDirectory) noexcept
{
    try {
        const std::string directory
            = helpDirectory ? platform::base::utf16ToCp1252(helpDirectory) : std::string();
        // E_FAIL means that the document did not open, E_OUTOFMEMORY that an exception was thrown
        // on the way.
        return platform::win::openDocument(directory + "/" + HelpFile) ? S_OK : E_FAIL;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

void CQuillonPropPage::MarkDirty()
{
    // The site hears only of the step from clean to dirty, not of each keystroke after it.
    if (m_dirty || m_filling)
        return;
    // Set before the call, so a site that asks IsPageDirty from within OnStatusChange gets S_OK.
    m_dirty = true;
    if (m_site)
        m_site->OnStatusChange(PROPPAGESTATUS_DIRTY | PROPPAGESTATUS_VALIDATE);
}

void CQuillonPropPage::MarkClean()
{
    m_dirty = false;
    if (m_site)
        m_site->OnStatusChange(0);
}

void CQuillonPropPage::FillFromFirstObject()
{
    // Qt reports programmatic changes too: they are no user's change, so the site never hears of
    // them, and the page is made clean after every field is set.
    m_filling = true;
    // Only the first object is shown. Without one, or if it lacks IQuillonPro, the fields stay as
    // BuildControls left them.
    if (!m_objects.empty() && m_objects.front()) {
        if (ComPtr<IQuillonPro> control = m_objects.front().as<IQuillonPro>())
            Fill(*control);
    }
    m_filling = false;
    MarkClean();
}

void CQuillonPropPage::FillText(
    QLineEdit& edit, IQuillonPro& object, HRESULT (IQuillonPro::*get)(BSTR*))
{
    BSTR value = nullptr;
    (object.*get)(&value);
    SetText(edit, value);
    // The getter hands over ownership of the string. It is freed only after SetText has read it,
    // and freeing null is harmless.
    SysFreeString(value);
}

LONG CQuillonPropPage::ReadNumber(IQuillonPro& object, HRESULT (IQuillonPro::*get)(LONG*))
{
    // The getter's result is not looked at, so 0 stands for a property that stored nothing.
    LONG value = 0;
    (object.*get)(&value);
    return value;
}

void CQuillonPropPage::SetNumber(QLineEdit& edit, LONG value)
{
    edit.setText(QString::number(value));
}

LONG CQuillonPropPage::Number(const QLineEdit& edit)
{
    bool ok = false;
    // " 12 " gives 12; "", "12.5" and "3000000000", which is beyond int, all give 0.
    const LONG value = edit.text().trimmed().toInt(&ok);
    return ok ? value : 0;
}

void CQuillonPropPage::SetCheck(QCheckBox& box, LONG value)
{
    box.setChecked(value != 0);
}

LONG CQuillonPropPage::Check(const QCheckBox& box)
{
    return box.isChecked() ? 1 : 0;
}

void CQuillonPropPage::SetSelection(QComboBox& list, LONG value)
{
    // In a list of three, 2 selects the last entry, while 3 and -1 clear the selection.
    list.setCurrentIndex(value >= 0 && value < list.count() ? value : -1);
}

LONG CQuillonPropPage::Selection(const QComboBox& list)
{
    // Gives -1 when nothing is selected.
    return list.currentIndex();
}

void CQuillonPropPage::SetText(QLineEdit& edit, BSTR value)
{
    edit.setText(qstringFromBstr(value));
}

Bstr CQuillonPropPage::Text(const QLineEdit& edit)
{
    // The Bstr takes over the new string, so callers use get() while the returned object is alive.
    return Bstr::attach(bstrFromQString(edit.text()));
}

} // namespace marvik

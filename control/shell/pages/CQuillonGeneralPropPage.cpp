/*
 * Edits the start and home page, the login, and the header and cookie settings of the control.
 * BuildControls lays out three groups and stores the field pointers that Fill, ApplyTo and the
 * browse handlers use, so it has to run first, as the base class's Activate makes sure. A picked
 * file is turned into a URL and put into the edit, from where Apply writes it like typed text.
 */
#include "control/shell/pages/CQuillonGeneralPropPage.h"

#include "platform/base/Cp1252.h"
#include "platform/base/FileUrl.h"
#include "platform/win/CommonDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace marvik {

using namespace platform::com;

namespace {

// Pairs of description and patterns, parted by "|" and closed by "||"; patterns within a pair are
// parted by ";". A new type needs both halves, or the later pairs shift.
constexpr const char* GeneralPageFileFilter
    = "HTML files (*.htm, *.html)|*.htm;*.html|GIF images (*.gif)|"
      "*.gif|JPEG Images (*.jpg, *.jpeg)|*.jpg;*.jpeg|"
      "All Files (*.*)|*.*||";

} // namespace

CQuillonGeneralPropPage::CQuillonGeneralPropPage()
    : CQuillonPropPage("General", "General Property Page")
{
}

void CQuillonGeneralPropPage::BuildControls(QWidget& page)
{
    auto* column = new QVBoxLayout(&page);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(2);
    const auto edit = [&](int id) { return NewEdit(page, id); };
    // The button goes into column 2, right of the caption and field that AddFieldRow puts into
    // columns 0 and 1 of the same line. Its handler copies target and title because it outlives
    // these local lambdas.
    const auto browse
        = [&](QGridLayout& grid, int line, int id, QLineEdit* target, const char* title) {
              grid.addWidget(
                  NewBrowseButton(page, id, [this, target, title] { BrowseInto(*target, title); }),
                  line, 2);
          };

    QGridLayout* locations = NewGroup(page, "Locations");
    m_pageUrl = edit(IDC_PAGEURL);
    AddFieldRow(*locations, 0, "Start &URL:", m_pageUrl);
    browse(*locations, 0, IDC_BROWSE_PAGEURL, m_pageUrl, "Open URL");
    m_homePage = edit(IDC_HOMEPAGE);
    AddFieldRow(*locations, 1, "&Home Page:", m_homePage);
    browse(*locations, 1, IDC_BROWSE_HOMEPAGE, m_homePage, "Select Home Page");
    // NewGroup returns the grid, so the group box that goes into the column is reached as the
    // grid's parent widget.
    column->addWidget(locations->parentWidget());

    QGridLayout* authentication = NewGroup(page, "Basic Authentication");
    m_authenticName = edit(IDC_AUTHENTICNAME);
    AddFieldRow(*authentication, 0, "&Name:", m_authenticName);
    m_authenticPassword = edit(IDC_AUTHENTICPASSWORD);
    // Password mode changes only what is drawn: text() still returns the real characters, which is
    // what ApplyTo writes.
    m_authenticPassword->setEchoMode(QLineEdit::Password);
    AddFieldRow(*authentication, 1, "&Password:", m_authenticPassword);
    column->addWidget(authentication->parentWidget());

    QGridLayout* header = NewGroup(page, "HTTP Header");
    m_showReferer = NewCheckBox(page, IDC_SHOWREFERER, "Show &Referer");
    // The box has its own label, so it spans both the caption and the field column.
    header->addWidget(m_showReferer, 0, 0, 1, 2);
    m_fromName = edit(IDC_FROMNAME);
    AddFieldRow(*header, 1, "&From:", m_fromName);
    // The position of an entry is the property's value: 0 is "Full Support", 2 is "Session-Fresh
    // Only". Reordering the entries would change what ApplyTo writes.
    m_cookieControl
        = NewList(page, IDC_COOKIECONTROL, { "Full Support", "Never Use", "Session-Fresh Only" });
    AddFieldRow(*header, 2, "&Cookies:", m_cookieControl);
    column->addWidget(header->parentWidget());
}

void CQuillonGeneralPropPage::Fill(IQuillonPro& object)
{
    const auto text
        = [&](QLineEdit& edit, HRESULT (IQuillonPro::*get)(BSTR*)) { FillText(edit, object, get); };
    const auto number = [&](HRESULT (IQuillonPro::*get)(LONG*)) { return ReadNumber(object, get); };
    text(*m_pageUrl, &IQuillonPro::get_PageURL);
    text(*m_homePage, &IQuillonPro::get_HomePage);
    text(*m_authenticName, &IQuillonPro::get_AuthenticName);
    text(*m_authenticPassword, &IQuillonPro::get_AuthenticPassword);
    SetCheck(*m_showReferer, number(&IQuillonPro::get_ShowReferer));
    text(*m_fromName, &IQuillonPro::get_FromName);
    SetSelection(*m_cookieControl, number(&IQuillonPro::get_CookieControl));
}

void CQuillonGeneralPropPage::ApplyTo(IQuillonPro& object)
{
    // Each Text result is a temporary that lives to the end of its statement, so the pointer from
    // get() is valid for the whole call.
    object.put_PageURL(Text(*m_pageUrl).get());
    object.put_HomePage(Text(*m_homePage).get());
    object.put_AuthenticName(Text(*m_authenticName).get());
    object.put_AuthenticPassword(Text(*m_authenticPassword).get());
    object.put_FromName(Text(*m_fromName).get());
    object.put_ShowReferer(Check(*m_showReferer));
    object.put_CookieControl(Selection(*m_cookieControl));
}

void CQuillonGeneralPropPage::BrowseInto(QLineEdit& edit, const char* title)
{
    platform::win::FileDialogData data;
    data.title = title;
    // A pattern to start with; once the dialog is accepted, the same field holds the chosen path.
    data.fileName = "*.htm";
    data.filter = GeneralPageFileFilter;
    // OFN_NOCHANGEDIR keeps browsing from moving the process's current directory, on which
    // relative paths elsewhere depend.
    data.flags = platform::win::OFN_FILEMUSTEXIST | platform::win::OFN_NOCHANGEDIR
        | platform::win::OFN_HIDEREADONLY | platform::win::OFN_EXPLORER;
    if (platform::win::fileDialog(PageWidget(), data))
        edit.setText(
            platform::base::cp1252ToQString(platform::base::fileUrlFromPath(data.fileName)));
}

} // namespace marvik

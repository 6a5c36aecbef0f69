/*
 * Edits the start and home pages, the login name and password, and the header settings of the
 * control. BuildControls creates the widgets that Fill loads and ApplyTo reads, so it comes before
 * both. The two Browse buttons share BrowseInto, which puts a chosen file into the edit it was
 * given, as a file URL. Such a choice reaches the control when ApplyTo runs, not when the dialog
 * closes.
 */
#include "control/shell/CQuillonGeneralPropPage.h"

#include "platform/base/Cp1252.h"
#include "platform/base/FileUrl.h"
#include "platform/win/CommonDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace marvik {

using namespace platform::com;

namespace {

// Pairs of a label and its patterns, split by bars and closed by two. The literals join with
// nothing between them and one break falls inside the GIF pair, so a changed piece must keep its
// own bars.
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
    const auto edit = [&](int id) { return NewEdit(page, id); };
    const auto browse
        = [&](QGridLayout& grid, int line, int id, QLineEdit* target, const char* title) {
              // The handler copies the edit's pointer and the title because it runs after
              // BuildControls has returned. The title has to be a string literal or something as
              // long-lived, since just its address is kept.
              grid.addWidget(
                  NewBrowseButton(page, id, [this, target, title] { BrowseInto(*target, title); }),
                  line, 2);
          };

    auto* locations = new QGroupBox("Locations", &page);
    auto* locationGrid = new QGridLayout(locations);
    // The edit has to be made before its Browse button, which copies the pointer as it is at that
    // moment.
    m_pageUrl = edit(IDC_PAGEURL);
    AddFieldRow(*locationGrid, 0, "Start &URL:", m_pageUrl);
    browse(*locationGrid, 0, IDC_BROWSE_PAGEURL, m_pageUrl, "Open URL");
    m_homePage = edit(IDC_HOMEPAGE);
    AddFieldRow(*locationGrid, 1, "&Home Page:", m_homePage);
    browse(*locationGrid, 1, IDC_BROWSE_HOMEPAGE, m_homePage, "Select Home Page");
    column->addWidget(locations);

    auto* authentication = new QGroupBox("Basic Authentication", &page);
    auto* authenticationGrid = new QGridLayout(authentication);
    m_authenticName = edit(IDC_AUTHENTICNAME);
    AddFieldRow(*authenticationGrid, 0, "&Name:", m_authenticName);
    m_authenticPassword = edit(IDC_AUTHENTICPASSWORD);
    // Changes what is drawn, not what the edit holds: its text remains the real password, so it
    // can be applied as it is.
    m_authenticPassword->setEchoMode(QLineEdit::Password);
    AddFieldRow(*authenticationGrid, 1, "&Password:", m_authenticPassword);
    column->addWidget(authentication);

    auto* header = new QGroupBox("HTTP Header", &page);
    auto* headerGrid = new QGridLayout(header);
    m_showReferer = new QCheckBox("Show &Referer");
    Identify(m_showReferer, page, IDC_SHOWREFERER);
    // Qt sends clicked for a user's click and not for setChecked, so a state set from code does
    // not come through here.
    QObject::connect(m_showReferer, &QCheckBox::clicked, m_showReferer, [this] { MarkDirty(); });
    headerGrid->addWidget(m_showReferer, 0, 0, 1, 2);
    m_fromName = edit(IDC_FROMNAME);
    AddFieldRow(*headerGrid, 1, "&From:", m_fromName);
    m_cookieControl = new QComboBox;
    Identify(m_cookieControl, page, IDC_COOKIECONTROL);
    // The position of an entry is the CookieControl number: 0 for full support, 1 for never, 2 for
    // session-fresh. Reordering them would change the meaning of stored values.
    m_cookieControl->addItems({ "Full Support", "Never Use", "Session-Fresh Only" });
    // Removes the selection of the first entry that adding to an empty list makes, so "Full
    // Support" does not show before a value is loaded.
    m_cookieControl->setCurrentIndex(-1);
    QObject::connect(
        m_cookieControl, &QComboBox::activated, m_cookieControl, [this] { MarkDirty(); });
    AddFieldRow(*headerGrid, 2, "&Cookies:", m_cookieControl);
    column->addWidget(header);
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
    // The string that Text returns is a temporary and lives until the end of the statement, long
    // enough for the setter's call but no longer; the setters below are called the same way.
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
    // Serves both ways: it goes in as the pattern the dialog starts with and comes back as the
    // chosen path.
    data.fileName = "*.htm";
    data.filter = GeneralPageFileFilter;
    // The dialog accepts existing files only, and the process's current directory stays as it was,
    // so relative paths used elsewhere keep their meaning.
    data.flags = platform::win::OFN_FILEMUSTEXIST | platform::win::OFN_NOCHANGEDIR
        | platform::win::OFN_HIDEREADONLY | platform::win::OFN_EXPLORER;
    // Cancelling leaves the edit's text alone.
    if (platform::win::fileDialog(PageWidget(), data))
        edit.setText(
            platform::base::cp1252ToQString(platform::base::fileUrlFromPath(data.fileName)));
}

} // namespace marvik

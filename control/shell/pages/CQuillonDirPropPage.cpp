/*
 * Edits three directory properties, each in its own group with a browse button. The base class
 * drives the page: Activate calls BuildControls and then Fill, which needs the edits made there,
 * and Apply calls ApplyTo for each control object. A browse button writes only into its edit, so a
 * chosen directory reaches the control with the next Apply.
 */
#include "control/shell/pages/CQuillonDirPropPage.h"

#include "platform/base/Cp1252.h"
#include "platform/win/CommonDialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace marvik {

using namespace platform::com;

CQuillonDirPropPage::CQuillonDirPropPage()
    : CQuillonPropPage("Directories", "Directories Property Page")
{
}

void CQuillonDirPropPage::BuildControls(QWidget& page)
{
    auto* column = new QVBoxLayout(&page);
    const auto group
        = [&](const char* label, int editId, int buttonId, const char* title) -> QLineEdit* {
        auto* box = new QGroupBox(label, &page);
        auto* line = new QHBoxLayout(box);
        QLineEdit* edit = NewEdit(page, editId);
        line->addWidget(edit);
        // The handler runs long after this function has returned, so it copies the edit and title
        // pointers; the title must live as long as the button, as a literal does.
        line->addWidget(
            NewBrowseButton(page, buttonId, [this, edit, title] { BrowseInto(*edit, title); }));
        column->addWidget(box);
        return edit;
    };
    m_downloadDir = group("&Download Directory", IDC_DOWNLOADDIR, IDC_BROWSE_DOWNLOADDIR,
        "Select Download Directory");
    m_shortcutDir = group("&Shortcuts Diriectory", IDC_SHORTCUTDIR, IDC_BROWSE_SHORTCUTDIR,
        "Select Shortcuts Directory");
    m_cookiesDir = group(
        "&Cookies Directory", IDC_COOKIESDIR, IDC_BROWSE_COOKIESDIR, "Select Cookies Directory");
}

void CQuillonDirPropPage::Fill(IQuillonPro& object)
{
    const auto text
        = [&](QLineEdit& edit, HRESULT (IQuillonPro::*get)(BSTR*)) { FillText(edit, object, get); };
    text(*m_downloadDir, &IQuillonPro::get_DownloadDir);
    text(*m_shortcutDir, &IQuillonPro::get_ShortcutDir);
    text(*m_cookiesDir, &IQuillonPro::get_CookiesDir);
}

void CQuillonDirPropPage::ApplyTo(IQuillonPro& object)
{
    // The temporary from Text lives until the statement ends, which keeps its BSTR valid during
    // the put.
    object.put_DownloadDir(Text(*m_downloadDir).get());
    object.put_ShortcutDir(Text(*m_shortcutDir).get());
    object.put_CookiesDir(Text(*m_cookiesDir).get());
}

void CQuillonDirPropPage::BrowseInto(QLineEdit& edit, const char* title)
{
    platform::win::DirectoryDialogData data;
    data.title = title;
    data.directory = platform::base::qstringToCp1252(edit.text());
    if (!platform::win::directoryDialog(PageWidget(), data))
        return;
    // "/home/me/" is cut to "/home/me", while "/" already has size 1 and stays.
    std::string chosen = data.directory;
    // The root keeps its only separator.
    while (chosen.size() > 1 && (chosen.back() == '/' || chosen.back() == '\\'))
        chosen.pop_back();
    // A text that differs fires textChanged, which marks the page dirty; a cancelled dialog has
    // returned before this.
    edit.setText(platform::base::cp1252ToQString(chosen));
}

} // namespace marvik

// The control's dialogs and file choosers, and the members that run them.
#include "control/shell/CQuillonPro.h"

#include "control/load/host/NavFlags.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/navigation/PageSaving.h"
#include "control/load/navigation/SaveFileName.h"
#include "control/load/net/TypedUrl.h"
#include "control/load/net/UrlShortcut.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/CQuillonProWindow.h"
#include "control/shell/HeldReferences.h"
#include "control/shell/dialogs/CAboutBoxDialog.h"
#include "control/shell/dialogs/CFindDialog.h"
#include "control/shell/dialogs/COpenLocationDialog.h"
#include "platform/base/FileUrl.h"
#include "platform/com/Bstr.h"
#include "platform/win/CommonDialogs.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace marvik {

using namespace platform::com;
namespace win = platform::win;

namespace {

// Shared by saving an object and adding a favorite. OFN_NOCHANGEDIR asks that browsing leave the
// current directory alone, since it belongs to the whole process, the container included.
constexpr unsigned SaveFlags = win::OFN_OVERWRITEPROMPT | win::OFN_HIDEREADONLY
    | win::OFN_NOCHANGEDIR | win::OFN_PATHMUSTEXIST | win::OFN_EXPLORER;
// OFN_NODEREFERENCELINKS asks for the chosen shortcut file itself, not its target;
// DoShowFavoritesDialog navigates to that file.
constexpr unsigned FavoriteFlags = win::OFN_HIDEREADONLY | win::OFN_NOCHANGEDIR
    | win::OFN_FILEMUSTEXIST | win::OFN_EXPLORER | win::OFN_NODEREFERENCELINKS;
constexpr unsigned OpenFileFlags
    = win::OFN_HIDEREADONLY | win::OFN_FILEMUSTEXIST | win::OFN_EXPLORER;

// Pairs of a description and its patterns, parted by bars and closed by a double bar; semicolons
// part the patterns of one pair.
constexpr const char* OpenFileFilter
    = "HTML files (*.htm, *.html, *.htx, *.alx, *.stm, *.shtml, *.asp)"
      "|*.htm;*.html;*.htx;*.alx;*.stm;*.shtml;*.asp|GIF images (*.gif)|*.gif"
      "|JPEG Images (*.jpg, *.jpeg)|*.jpg;*.jpeg|All Files (*.*)|*.*||";
// Has no dot, as the dialog's default extension wants it; code that builds a path adds the dot
// itself.
constexpr const char* ShortcutExtension = "URL";

// Holds a page or object across a modal dialog, whose event loop may let the container drop it.
class HeldLoadable {
public:
    // A page is held through HeldPage, anything else by a reference taken here, so an item is held
    // in one way only. For an item that is no page, HeldPage gets a null pointer.
    explicit HeldLoadable(CLoadable& item)
        : m_item(item)
        , m_page(dynamic_cast<CHtmlPage*>(&item))
    {
        if (!m_page)
            m_item.AddRef();
    }
    ~HeldLoadable()
    {
        if (!m_page)
            m_item.Release();
    }
    // A copy would release a reference it never took.
    HeldLoadable(const HeldLoadable&) = delete;
    HeldLoadable& operator=(const HeldLoadable&) = delete;

private:
    CLoadable& m_item;
    CHtmlPage* m_page;
    // Must stay declared after m_page: its initializer reads that member, and members are
    // initialized in declaration order.
    HeldPage m_heldPage { m_page };
};

// A chosen path as an absolute one, for its file URL.
std::string AbsolutePath(const std::string& path)
{
    // With an error code, a failure comes back here and the path is used as given. The throwing
    // form could end the process, since the COM methods that lead here are noexcept.
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.string();
}

// The directory with a separator at its end, unless it is empty or has one.
std::string WithSeparator(std::string directory)
{
    // An empty directory stays empty, because a lone separator would move a bare file name to the
    // root.
    if (!directory.empty() && directory.back() != '/' && directory.back() != '\\')
        directory += '/';
    return directory;
}

std::string FavoriteName(const CHtmlPage& page)
{
    const CUrl url = page.GetUrl();
    std::string name = page.GetTitle();
    // The title is preferred, then the path, then the host. A path of one character, such as "/",
    // tells nothing about the page, so the host is used instead.
    if (name.empty())
        name = url.path.size() >= 2 ? url.path : url.host;
    if (name.empty())
        name = "Nameless";
    // The name becomes part of a file path, where a slash would be read as a directory: "A/B: C?"
    // turns into "A_B_ C_".
    for (char& c : name) {
        if (std::string_view(":\\/\r\n\t|*?<>").find(c) != std::string_view::npos)
            c = '_';
    }
    return name;
}

bool EndsWithNoCase(const std::string& text, const std::string& end)
{
    // The length test must come first, as the iterator below would otherwise point before the
    // start of the text. The casts are needed because tolower is undefined for negative char
    // values.
    return text.size() >= end.size()
        && std::equal(
            end.begin(), end.end(), text.end() - static_cast<long>(end.size()), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a))
                    == std::tolower(static_cast<unsigned char>(b));
            });
}

} // namespace

// The open-location, open-file and favorites dialogs all start their navigation here.
void CQuillonPro::NavigateFromDialog(const std::string& url)
{
    m_navigation->ParseAndNavigate(url, NavNamesSite, 0, {}, {}, {});
}

// Returns 1 once an address was handed to the navigation, whatever becomes of the load, and 0
// without a window, on cancel or for an empty address.
LONG CQuillonPro::DoShowURLDialog(const std::string& defaultUrl)
{
    if (!m_hasWindow || !m_window)
        return 0;
    // The container may let go of the control while the dialog runs.
    HeldControl self(*static_cast<IDispatch*>(this));
    COpenLocationDialog dialog(m_window, m_pageManager->GetHistory().GetUrls(), defaultUrl);
    if (win::runDialog(dialog) != QDialog::Accepted)
        return 0;
    const std::string typed = dialog.Url();
    if (typed.empty())
        return 0;
    NavigateFromDialog(TypedUrl(typed).text);
    return 1;
}

LONG CQuillonPro::DoShowOpenFileDialog(const std::string& defaultFile)
{
    if (!m_hasWindow || !m_window)
        return 0;
    // The container may let go of the control while the dialog runs.
    HeldControl self(*static_cast<IDispatch*>(this));
    win::FileDialogData data;
    data.flags = OpenFileFlags;
    data.filter = OpenFileFilter;
    data.fileName = defaultFile;
    // The same structure takes the default name in and brings the chosen one back.
    if (!win::fileDialog(m_window, data) || data.fileName.empty())
        return 0;
    NavigateFromDialog(platform::base::fileUrlFromPath(AbsolutePath(data.fileName)));
    return 1;
}

void CQuillonPro::OpenFindDialog()
{
    RunFindDialog(m_lastFind, m_lastFindMatchCase);
}

LONG CQuillonPro::RunFindDialog(const std::string& text, bool matchCase)
{
    if (!m_hasWindow || !m_window)
        return 0;
    // The container may let go of the control while the dialog runs.
    HeldControl self(*static_cast<IDispatch*>(this));
    CFindDialog dialog(*this, m_window, text, matchCase);
    win::runDialog(dialog);
    // Kept however the dialog was closed, so the next OpenFindDialog starts from it. The text
    // parameter may refer to m_lastFind, so do not count on its old value after this call.
    SetLastFind(dialog.Text(), dialog.MatchCase());
    return dialog.LastResult();
}

void CQuillonPro::RunAboutBox()
{
    if (!m_hasWindow || !m_window)
        return;
    // The container may let go of the control while the dialog runs.
    HeldControl self(*static_cast<IDispatch*>(this));
    CAboutBoxDialog dialog(m_window);
    win::runDialog(dialog);
}

// Returns 1 when no item has the URL, 2 when its state is not StateDone, 3 when the dialog cannot
// be shown or is cancelled, and otherwise what SaveToFile returns.
LONG CQuillonPro::DoSaveObjectToFile(
    const std::string& url, const std::string& fileName, bool showDialog)
{
    CLoadable* item = m_pageManager->GetPageByUrl(url, true);
    if (!item)
        return 1;
    if (item->GetState() != StateDone)
        return 2;
    HeldLoadable hold(*item);
    std::string name = fileName.empty() ? FileNameFromUrl(url) : fileName;
    std::string directory = m_props.DownloadDir;
    // A name with a path overrides the download directory: "/tmp/pics/a.gif" is split at index 9
    // into "/tmp/pics" and "a.gif". Either kind of slash counts.
    if (const auto split = name.find_last_of("/\\"); split != std::string::npos) {
        directory = name.substr(0, split);
        name.erase(0, split + 1);
    }
    if (showDialog) {
        if (!m_hasWindow || !m_window)
            return 3;
        HeldControl self(*static_cast<IDispatch*>(this));
        win::FileDialogData data;
        data.save = true;
        data.flags = SaveFlags;
        data.title = "Save Object";
        data.filter = "All Files (*.*)|*.*||";
        data.initialDirectory = directory;
        data.fileName = name;
        if (!win::fileDialog(m_window, data) || data.fileName.empty())
            return 3;
        // The chosen name brings its own directory, so the default one is dropped.
        directory.clear();
        name = data.fileName;
    }
    // Locked only after the dialog has closed, so that the content is not locked while the user
    // decides. The lock lasts until SaveToFile has returned.
    CLoadable::ContentLock content = item->LockContent();
    return SaveToFile(content.get(), directory, name);
}

// Returns 0 when the shortcut was written, 1 when writing failed, and -1 without a window, without
// a page for the URL or on cancel. The window is required even when no dialog is asked for.
LONG CQuillonPro::DoAddToFavorites(const std::string& url, bool showDialog)
{
    if (!m_hasWindow || !m_window)
        return -1;
    // The cast gives null both for an unknown URL and for an item that is not a page, so one test
    // covers both.
    auto* page = dynamic_cast<CHtmlPage*>(m_pageManager->GetPageByUrl(url, false));
    if (!page)
        return -1;
    HeldPage hold(page);
    HeldControl self(*static_cast<IDispatch*>(this));
    const std::string name = FavoriteName(*page);
    const std::string directory = WithSeparator(m_props.ShortcutDir);
    const std::string extension = std::string(".") + ShortcutExtension;
    std::string path;
    if (showDialog) {
        win::FileDialogData data;
        data.save = true;
        data.flags = SaveFlags;
        data.title = "Add To Favorites";
        data.filter = "Internet Shortcuts (*.url)|*.url||";
        data.defaultExtension = ShortcutExtension;
        data.initialDirectory = directory;
        data.fileName = name;
        if (!win::fileDialog(m_window, data) || data.fileName.empty())
            return -1;
        path = data.fileName;
        // The user may type the extension in any case: "news.url" stays as it is, while "News"
        // becomes "News.URL".
        if (!EndsWithNoCase(path, extension))
            path += extension;
    } else {
        // With "/fav" as the shortcut directory and the title "News", the path is "/fav/News.URL".
        path = directory + name + extension;
    }
    // The URL is read from the page only now, after the dialog, which is why the page has to be
    // held until here.
    return WriteUrlShortcut(page->GetUrl().GetUrlString(false, true, true), path) ? 0 : 1;
}

LONG CQuillonPro::DoShowFavoritesDialog()
{
    if (!m_hasWindow || !m_window)
        return 0;
    // The container may let go of the control while the dialog runs.
    HeldControl self(*static_cast<IDispatch*>(this));
    win::FileDialogData data;
    data.flags = FavoriteFlags;
    data.title = "Select URL from Favorites";
    data.filter = "URL Shortcuts (*.url)|*.url||";
    data.defaultExtension = ShortcutExtension;
    data.initialDirectory = WithSeparator(m_props.ShortcutDir);
    if (!win::fileDialog(m_window, data))
        return 0;
    // An accepted dialog counts as 1 even if it brought back no name and nothing was opened.
    if (!data.fileName.empty())
        NavigateFromDialog(platform::base::fileUrlFromPath(AbsolutePath(data.fileName)));
    return 1;
}

// Succeeds even when there is no window and so no box was shown.
HRESULT CQuillonPro::AboutBox() noexcept
{
    RunAboutBox();
    return S_OK;
}

// Here and in the methods below, only a null result pointer is an error. A cancelled dialog or a
// failed action still returns S_OK, with the outcome in the result value.
HRESULT CQuillonPro::ShowOpenFileDialog(BSTR DefaultFile, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = DoShowOpenFileDialog(cp1252FromBstr(DefaultFile));
    return S_OK;
}

HRESULT CQuillonPro::ShowURLDialog(BSTR DefaultURL, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = DoShowURLDialog(cp1252FromBstr(DefaultURL));
    return S_OK;
}

// The result is 0 on success, unlike ShowURLDialog and ShowOpenFileDialog, where 0 means that
// nothing was opened.
HRESULT CQuillonPro::AddToFavorites(BSTR PageURL, LONG bShowSaveDialog, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = DoAddToFavorites(cp1252FromBstr(PageURL), bShowSaveDialog != 0);
    return S_OK;
}

HRESULT CQuillonPro::ShowFavoritesDialog(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = DoShowFavoritesDialog();
    return S_OK;
}

// Any nonzero flag asks for the dialog, so a caller's VARIANT_TRUE, which is -1, works as well as
// 1.
HRESULT CQuillonPro::SaveObjectToFile(
    BSTR ObjectUrl, BSTR FileName, LONG bShowSaveDialog, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = DoSaveObjectToFile(
        cp1252FromBstr(ObjectUrl), cp1252FromBstr(FileName), bShowSaveDialog != 0);
    return S_OK;
}

} // namespace marvik

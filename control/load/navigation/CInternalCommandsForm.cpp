// The buttons of the status page's form ("Quillon://Command/statuspage?..."): show the page,
// dismiss it, save it or its text, log in, or try again.
#include "control/load/navigation/CInternalCommands.h"

#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/navigation/FindPageByText.h"
#include "control/load/navigation/PageSaving.h"
#include "control/load/navigation/SaveFileName.h"
#include "control/load/net/CContentBuffer.h"
#include "control/load/net/CHttpResponse.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/FormValue.h"
#include "control/url/CUrl.h"
#include "control/url/StringHelpers.h"

namespace marvik {
namespace {

struct SaveTarget {
    std::string directory;
    std::string name;
};

// A typed file name: the part before its last "/" or "\" names the directory (relative to the
// save directory unless absolute), the rest the file.
SaveTarget SplitSaveName(const std::string& typed, const std::string& saveDirectory)
{
    const std::size_t separator = typed.find_last_of("/\\");
    if (separator == std::string::npos)
        return { saveDirectory, typed };
    std::string directory = separator == 0 ? "/" : typed.substr(0, separator);
    if (directory.front() != '/')
        directory = JoinPath(saveDirectory, directory);
    return { directory, typed.substr(separator + 1) };
}

void SaveContent(CLoadable& item, const SaveTarget& target)
{
    CLoadable::ContentLock content = item.LockContent();
    if (content && !target.name.empty())
        SaveToFile(content.get(), target.directory, target.name);
}

} // namespace

CHtmlPage* CInternalCommands::RunInternalForm(const std::string& formData)
{
    // The pressed button is the last pair; without one, or with a pair that ends before the last
    // "&" (hand-made data), nothing was pressed.
    const std::size_t lastPair = formData.rfind('&');
    const std::size_t lastEquals = formData.rfind('=');
    if (lastPair == std::string::npos || lastEquals == std::string::npos || lastEquals < lastPair)
        return m_manager.GetTopPage();
    std::string button = formData.substr(lastPair + 1, lastEquals - lastPair - 1);
    UrlDecode(button);
    const std::string data = formData.substr(0, lastPair);
    const std::string url = GetFormValue(data, "url");
    if (button == "return")
        return ShowAgain(url);
    if (button == "dismiss")
        return Dismiss(url);
    if (button == "save")
        return Save(url, data);
    if (button == "savetext")
        return SaveText(url, data);
    if (button == "authenticate")
        return Authenticate(url, data);
    if (button == "dismissandreload") {
        DoReload();
        return m_manager.GetTopPage();
    }
    return m_manager.GetTopPage();
}

std::string CInternalCommands::SaveDirectory() const
{
    const std::string download = m_control.GetDownloadDir();
    return download.empty() ? m_manager.GetCurrentDirectory() : download;
}

CHtmlPage* CInternalCommands::ShowAgain(const std::string& url)
{
    return m_manager.LoadPage(CUrl(url), true);
}

CHtmlPage* CInternalCommands::Dismiss(const std::string& url)
{
    m_manager.GetHistory().RemoveUrl(CUrl(url).GetKey());
    if (CHtmlPage* page = FindPageByText(m_manager, url))
        m_manager.DismissPage(*page);
    return GoHistory(0);
}

CHtmlPage* CInternalCommands::Save(const std::string& url, const std::string& formData)
{
    CHtmlPage* page = FindPageByText(m_manager, url);
    if (!page)
        return m_manager.GetTopPage();
    const SaveTarget target = SplitSaveName(GetFormValue(formData, "savename"), SaveDirectory());
    SaveContent(*page, target);
    // Its loaded objects go beside it, each under its own name.
    for (const std::string& objectUrl : page->GetObjectUrls()) {
        CEmbeddedObject* object = m_manager.GetObjectManager().FindObject(objectUrl);
        if (!object || object->GetState() != StateDone)
            continue;
        const std::string name = MakeSaveFileName(objectUrl, false, "", target.directory);
        SaveContent(*object, { target.directory, name });
    }
    // What the viewer cannot show has no use in the cache once saved.
    if (CHttpResponse::IsUnsupportedType(page->GetContentType()))
        return RunInternalForm("?url=" + url + "&dismiss=Dismiss Page");
    return m_manager.GetTopPage();
}

CHtmlPage* CInternalCommands::SaveText(const std::string& url, const std::string& formData)
{
    CHtmlPage* page = FindPageByText(m_manager, url);
    const SaveTarget target
        = SplitSaveName(GetFormValue(formData, "savetextname"), SaveDirectory());
    if (!page || target.name.empty())
        return m_manager.GetTopPage();
    const CDocumentStore& document = page->GetDocument();
    CContentBuffer text(document.GetTextRange(0, document.GetTextLength()));
    SaveToFile(&text, target.directory, target.name);
    return m_manager.GetTopPage();
}

CHtmlPage* CInternalCommands::Authenticate(const std::string& url, const std::string& formData)
{
    const std::string name = GetFormValue(formData, "username");
    if (!name.empty()) {
        m_control.SetAuthenticName(name);
        m_control.SetAuthenticPassword(GetFormValue(formData, "password"));
    }
    CHtmlPage* page = FindPageByText(m_manager, url);
    const CUrl again = page ? page->GetUrl() : CUrl(url);
    if (page)
        m_manager.DismissPage(*page);
    // The new load job sends the credentials in its retry after the 401: to the page's site only.
    m_control.SetAuthenticSite(SiteOf(again));
    return m_manager.LoadPage(again, true);
}

} // namespace marvik

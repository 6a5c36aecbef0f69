#pragma once

#include "control/shell/pages/CQuillonPropPage.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace marvik {

// The Proxy page: the HTTP proxy, its credentials and the hosts reached without it, edited in a
// sorted list and written into each object's ProxyExclusionsHTTP collection.
class CQuillonProxyPropPage final : public CQuillonPropPage {
public:
    // Control ids, which also name the controls.
    enum : int {
        IDC_BYPASSLIST = 201,
        IDC_HOST = 202,
        IDC_ADD = 203,
        IDC_REMOVE = 204,
        IDC_CLEARALL = 205,
        IDC_PROXYSERVER = 215,
        IDC_PROXYPORT = 216,
        IDC_PROXYUSERNAME = 217,
        IDC_PROXYPASSWORD = 238,
    };

    CQuillonProxyPropPage();

protected:
    void BuildControls(QWidget& page) override;
    void Fill(IQuillonPro& object) override;
    // The four proxy properties, then the object's own bypass collection emptied and refilled in
    // the list's order, so that every object ends up with the list the page shows.
    void ApplyTo(IQuillonPro& object) override;

private:
    // The buttons: each leaves the focus on the host field and marks the page dirty, also when
    // the list stays as it was.
    void OnAdd();
    void OnRemove();
    void OnClearAll();
    // A user's choice of an entry: its text goes into the host field.
    void OnSelectEntry();

    // The entry equal to the host ignoring letter case, or null.
    QListWidgetItem* FindEntry(const QString& host) const;
    QListWidgetItem* AddEntry(const QString& host);

    // The controls, owned by the page widget while it lives.
    QLineEdit* m_proxyServer = nullptr;
    QLineEdit* m_proxyPort = nullptr;
    QLineEdit* m_proxyUserName = nullptr;
    QLineEdit* m_proxyPassword = nullptr;
    QLineEdit* m_host = nullptr;
    QListWidget* m_bypassList = nullptr;
    // Set while the page itself changes the list: those selection changes are no user's choice.
    bool m_editingList = false;
};

} // namespace marvik

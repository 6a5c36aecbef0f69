/*
 * Moves the proxy settings and the bypass list between an object and the page's controls.
 * BuildControls has to come first, since it sets the control pointers that the other methods use
 * without a check. Fill reads an object into the controls and ApplyTo writes them back, reaching
 * the bypass hosts through a CStringCollectionDriver. The buttons edit only the list widget, so an
 * object sees a change only when ApplyTo runs. Code that changes the list holds m_editingList set,
 * which keeps OnSelectEntry from taking the change for a click.
 */
#include "control/shell/pages/CQuillonProxyPropPage.h"

#include "control/shell/pages/CStringCollectionDriver.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace marvik {

using namespace platform::com;

namespace {

// The list sorts as the system's list box does, ignoring letter case; entries equal but for case
// keep a fixed order.
class HostEntry final : public QListWidgetItem {
public:
    explicit HostEntry(const QString& host)
        : QListWidgetItem(host)
    {
    }

    bool operator<(const QListWidgetItem& other) const override
    {
        // Entries that differ only in case, such as "Alpha" and "alpha", compare as 0 here; the
        // case-sensitive test then puts "Alpha" first, because 'A' (65) is below 'a' (97). Fill
        // can bring in both, as it looks for no duplicates.
        const int order = text().compare(other.text(), Qt::CaseInsensitive);
        return order != 0 ? order < 0 : text() < other.text();
    }
};

// The object's bypass collection, or null when it has none.
ComPtr<IDispatch> BypassCollection(IQuillonPro& object)
{
    ComPtr<IDispatch> collection;
    // A failed get ends as null too, so callers need to test only the pointer.
    if (FAILED(object.get_ProxyExclusionsHTTP(collection.put())))
        collection.reset();
    return collection;
}

} // namespace

CQuillonProxyPropPage::CQuillonProxyPropPage()
    : CQuillonPropPage("Proxy", "Proxy Property Page")
{
}

void CQuillonProxyPropPage::BuildControls(QWidget& page)
{
    auto* column = new QVBoxLayout(&page);

    auto* proxy = new QGridLayout;
    m_proxyServer = NewEdit(page, IDC_PROXYSERVER);
    proxy->addWidget(NewCaption("&Proxy Host:", m_proxyServer), 0, 0);
    proxy->addWidget(m_proxyServer, 0, 1);
    m_proxyPort = NewEdit(page, IDC_PROXYPORT);
    proxy->addWidget(NewCaption("Port:", m_proxyPort), 0, 2);
    proxy->addWidget(m_proxyPort, 0, 3);
    m_proxyUserName = NewEdit(page, IDC_PROXYUSERNAME);
    proxy->addWidget(NewCaption("&User Name:", m_proxyUserName), 1, 0);
    proxy->addWidget(m_proxyUserName, 1, 1);
    m_proxyPassword = NewEdit(page, IDC_PROXYPASSWORD);
    m_proxyPassword->setEchoMode(QLineEdit::Password);
    proxy->addWidget(NewCaption("Password:", m_proxyPassword), 1, 2);
    proxy->addWidget(m_proxyPassword, 1, 3);
    column->addLayout(proxy);

    // The host field, the buttons and the list are made without a parent; adding them to this
    // box's grid makes the box their parent, so they go when the page widget goes.
    auto* bypass = new QGroupBox("Bypass Proxy For These Hosts:", &page);
    auto* bypassGrid = new QGridLayout(bypass);
    // Typing a host is no change of the page by itself: only Add and Remove are.
    m_host = new QLineEdit;
    Identify(m_host, page, IDC_HOST);
    bypassGrid->addWidget(NewCaption("Add/Rem &Host:", m_host), 0, 0);
    bypassGrid->addWidget(m_host, 0, 1);
    const auto button
        = [&](const char* text, int id, int line, void (CQuillonProxyPropPage::*act)()) {
              auto* pushButton = new QPushButton(text);
              Identify(pushButton, page, id);
              // The handler pointer is captured by value because the click comes long after this
              // lambda's arguments are gone. With the button as context, the connection ends with
              // the button.
              QObject::connect(
                  pushButton, &QPushButton::clicked, pushButton, [this, act] { (this->*act)(); });
              bypassGrid->addWidget(pushButton, line, 2);
          };
    button("&Add", IDC_ADD, 0, &CQuillonProxyPropPage::OnAdd);
    button("&Remove", IDC_REMOVE, 1, &CQuillonProxyPropPage::OnRemove);
    button("&Clear All", IDC_CLEARALL, 2, &CQuillonProxyPropPage::OnClearAll);
    m_bypassList = new QListWidget;
    Identify(m_bypassList, page, IDC_BYPASSLIST);
    m_bypassList->setSortingEnabled(true);
    m_bypassList->setSelectionMode(QAbstractItemView::SingleSelection);
    // The signal also comes when code changes the selection, which is why OnSelectEntry looks at
    // m_editingList.
    QObject::connect(m_bypassList, &QListWidget::itemSelectionChanged, m_bypassList,
        [this] { OnSelectEntry(); });
    // The list spans rows 1 to 3 and columns 0 and 1, beside Remove and Clear All in column 2.
    bypassGrid->addWidget(m_bypassList, 1, 0, 3, 2);
    column->addWidget(bypass);
}

void CQuillonProxyPropPage::Fill(IQuillonPro& object)
{
    FillText(*m_proxyServer, object, &IQuillonPro::get_ProxyServerHTTP);
    SetNumber(*m_proxyPort, ReadNumber(object, &IQuillonPro::get_ProxyPortHTTP));
    FillText(*m_proxyUserName, object, &IQuillonPro::get_ProxyServerUserNameHTTP);
    FillText(*m_proxyPassword, object, &IQuillonPro::get_ProxyServerPasswordHTTP);

    QStringList hosts;
    // Without a collection the hosts stay empty, and so does the list.
    if (ComPtr<IDispatch> collection = BypassCollection(object))
        CStringCollectionDriver(collection).Strings(hosts);
    // Without the flag, a selection change made here could overwrite the host field and move the
    // focus.
    QScopedValueRollback editing(m_editingList, true);
    m_bypassList->clear();
    for (const QString& host : hosts)
        AddEntry(host);
}

void CQuillonProxyPropPage::ApplyTo(IQuillonPro& object)
{
    // The temporary string lives until the end of the statement, so its pointer stays valid during
    // the put.
    object.put_ProxyServerHTTP(Text(*m_proxyServer).get());
    object.put_ProxyPortHTTP(Number(*m_proxyPort));
    object.put_ProxyServerUserNameHTTP(Text(*m_proxyUserName).get());
    object.put_ProxyServerPasswordHTTP(Text(*m_proxyPassword).get());

    ComPtr<IDispatch> collection = BypassCollection(object);
    if (!collection)
        return;
    const CStringCollectionDriver bypass(collection);
    // If the old hosts can't be removed, none are added, so the page's list is not mixed into
    // them.
    if (FAILED(bypass.RemoveAll()))
        return;
    for (int row = 0; row < m_bypassList->count(); ++row)
        bypass.Add(m_bypassList->item(row)->text());
}

void CQuillonProxyPropPage::OnAdd()
{
    const QString host = m_host->text();
    // With "Intranet" listed, adding "intranet" changes nothing in the list.
    if (!host.isEmpty() && !FindEntry(host)) {
        QScopedValueRollback editing(m_editingList, true);
        m_bypassList->setCurrentItem(AddEntry(host));
    }
    m_host->setFocus();
    // With the whole text selected, typing the next host replaces this one.
    m_host->selectAll();
    MarkDirty();
}

void CQuillonProxyPropPage::OnRemove()
{
    // The host field decides what goes, not the selection; choosing an entry copies its text there
    // first.
    if (QListWidgetItem* entry = FindEntry(m_host->text())) {
        QScopedValueRollback editing(m_editingList, true);
        // Deleting an item also takes it out of its QListWidget. Qt may then make a neighbour
        // current, so the selection is cleared afterwards.
        delete entry;
        m_bypassList->setCurrentRow(-1);
        m_bypassList->clearSelection();
    }
    m_host->setFocus();
    MarkDirty();
}

void CQuillonProxyPropPage::OnClearAll()
{
    {
        QScopedValueRollback editing(m_editingList, true);
        m_bypassList->clear();
    }
    m_host->setFocus();
    MarkDirty();
}

void CQuillonProxyPropPage::OnSelectEntry()
{
    if (m_editingList)
        return;
    const QList<QListWidgetItem*> chosen = m_bypassList->selectedItems();
    if (chosen.isEmpty())
        return;
    m_host->setText(chosen.front()->text());
    m_host->setFocus();
}

QListWidgetItem* CQuillonProxyPropPage::FindEntry(const QString& host) const
{
    // Where entries differ only in case, the first in list order is found.
    for (int row = 0; row < m_bypassList->count(); ++row) {
        QListWidgetItem* entry = m_bypassList->item(row);
        if (entry->text().compare(host, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return nullptr;
}

QListWidgetItem* CQuillonProxyPropPage::AddEntry(const QString& host)
{
    // The list takes ownership and places the entry by HostEntry's operator<, so callers get the
    // pointer and not a row that may shift.
    auto* entry = new HostEntry(host);
    m_bypassList->addItem(entry);
    return entry;
}

} // namespace marvik

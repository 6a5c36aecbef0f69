/*
 * Drives the proxy page and its list of bypass hosts, then the driver through which a string
 * collection is reached by late-bound calls. Hosts are put into an object's collection, the page
 * is filled from the first object given, the list is edited by clicks and keys, and Apply writes
 * the settings and the list into the objects given. Results are read back through the collection's
 * own enumerator rather than through the page's code. The page's list is sorted without regard to
 * case, and the objects stay as they were until Apply.
 */
#include "control/shell/QuillonIds.h"
#include "control/shell/collections/CQuillonDWordCollection.h"
#include "control/shell/collections/CQuillonStringCollection.h"
#include "control/shell/pages/CQuillonProxyPropPage.h"
#include "control/shell/pages/CStringCollectionDriver.h"
#include "control/shell/tests/window/PropertyPageFixture.h"
#include "platform/base/Cp1252.h"
#include "platform/com/Bstr.h"
#include "platform/com/LateBound.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <string>
#include <vector>

namespace marvik {
namespace {

using namespace platform::com;
using Page = CQuillonProxyPropPage;

// The object's bypass hosts as its own collection's enumerator hands them out, as the control's
// Windows-1252 bytes.
std::vector<std::string> enumerated(IQuillonPro& object)
{
    ComPtr<IDispatch> collection;
    EXPECT_EQ(object.get_ProxyExclusionsHTTP(collection.put()), S_OK);
    // An automation collection offers its enumerator as a property under a reserved dispid. The
    // value arrives as a plain IUnknown, so it still has to be asked for IEnumVARIANT.
    Variant value;
    EXPECT_EQ(getProperty(collection.get(), DISPID_NEWENUM, value), S_OK);
    ComPtr<IEnumVARIANT> enumerator;
    EXPECT_EQ(value.vt, VT_UNKNOWN);
    value.punkVal->QueryInterface(IEnumVARIANT::iid, enumerator.putVoid());
    std::vector<std::string> hosts;
    Variant item;
    // Asks for one item at a time; only then may the pointer for the fetched count be null. Any
    // result other than S_OK ends the loop, and the hosts keep the collection's order.
    while (enumerator->Next(1, item.out(), nullptr) == S_OK)
        hosts.push_back(cp1252FromBstr(item.bstrVal));
    return hosts;
}

// Appends to what the collection already holds. It returns void because the ASSERT macros leave
// the function with a plain return, so a failure ends this helper but not the test that called it.
void addHosts(IQuillonPro& object, const std::vector<std::string>& hosts)
{
    ComPtr<IDispatch> collection;
    ASSERT_EQ(object.get_ProxyExclusionsHTTP(collection.put()), S_OK);
    for (const std::string& host : hosts)
        ASSERT_EQ(
            invokeMethodByName(collection.get(), u"Add", { Variant::textCp1252(host) }), S_OK);
}

// Hosts written as "a|b|c", as tables hold them.
std::vector<std::string> split(const std::string& joined)
{
    std::vector<std::string> parts;
    // Without this an empty text would give one empty host instead of none.
    if (joined.empty())
        return parts;
    std::size_t start = 0;
    // For a|b|c the bars are at 1 and 3: the loop takes a, then b starting at 2, and leaves start
    // at 4, so the last piece c is added after the loop.
    for (std::size_t bar; (bar = joined.find('|', start)) != std::string::npos; start = bar + 1)
        parts.push_back(joined.substr(start, bar - start));
    parts.push_back(joined.substr(start));
    return parts;
}

struct ProxyPageFixture : PropertyPageFixture {
    ProxyPageFixture()
        : PropertyPageFixture(CLSID_CQuillonProxyPropPage)
    {
        // Qt reports a focus widget only while one of the program's windows is active, so the
        // focus checks need the frame active first. EXPECT is used because ASSERT cannot return
        // from a constructor.
        frame.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
    }

    // Looked up again at each call because the control goes away with the page, which the table
    // test deactivates after each row.
    QListWidget* list()
    {
        return qobject_cast<QListWidget*>(pageControl(&frame, Page::IDC_BYPASSLIST));
    }
    QLineEdit* edit(int id) { return qobject_cast<QLineEdit*>(pageControl(&frame, id)); }

    // The entries the page shows, in its order, joined by "|".
    std::string listed()
    {
        std::string joined;
        for (int row = 0; row < list()->count(); ++row)
            joined += (row ? "|" : "") + list()->item(row)->text().toStdString();
        return joined;
    }

    void click(int id) { QTest::mouseClick(pageControl(&frame, id), Qt::LeftButton); }
    void clickEntry(int row)
    {
        // The item's rectangle is in the coordinates of the viewport, so the click has to go there
        // and not to the list widget itself.
        const QRect place = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, place.center());
    }
    void retype(int id, const char* text)
    {
        // With the old text selected, the first key replaces it instead of adding to it.
        edit(id)->selectAll();
        QTest::keyClicks(edit(id), text);
    }
};

TEST_F(ProxyPageFixture, FillShowsTheFirstObjectsProxyAndItsHostsSorted)
{
    controls[0]->put_ProxyServerHTTP(Bstr::fromCp1252("proxy.lan").get());
    controls[0]->put_ProxyPortHTTP(-3128);
    controls[0]->put_ProxyServerUserNameHTTP(Bstr::fromCp1252("agent").get());
    controls[0]->put_ProxyServerPasswordHTTP(Bstr::fromCp1252("pa55").get());
    // Deliberately out of order, with two hosts that differ only in case. Filling keeps both,
    // whereas adding such a host on the page adds nothing.
    addHosts(*controls[0], { "zeta.test", "Alpha.test", "beta.test", "alpha.test" });
    // Must not show up: the page lists the first object's hosts only and does not merge the others
    // in.
    addHosts(*controls[1], { "other.test" });
    giveAll();
    activate();
    EXPECT_EQ(shown(&frame, Page::IDC_PROXYSERVER), "proxy.lan");
    EXPECT_EQ(shown(&frame, Page::IDC_PROXYPORT), "-3128");
    EXPECT_EQ(shown(&frame, Page::IDC_PROXYUSERNAME), "agent");
    EXPECT_EQ(shown(&frame, Page::IDC_PROXYPASSWORD), "pa55");
    EXPECT_EQ(edit(Page::IDC_PROXYPASSWORD)->echoMode(), QLineEdit::Password);
    // Sorted ignoring letter case.
    EXPECT_EQ(listed(), "Alpha.test|alpha.test|beta.test|zeta.test");
    EXPECT_EQ(shown(&frame, Page::IDC_HOST), "");
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    EXPECT_EQ(site->statuses, std::vector<DWORD> { 0 });
}

// What each action does to the list and the page's changed flag, and where it leaves the focus.
TEST_F(ProxyPageFixture, EditingTheHostList)
{
    enum class Action {
        Add,
        Remove,
        ClearAll,
        ChooseSecond,
        TypeHost,
        TypeServer,
        TypePort,
        TypeUser,
        TypePassword
    };
    struct Case {
        const char* what;
        const char* hosts;
        const char* host; // in the host field before the action
        Action action;
        const char* after;
        bool changed;
        int focus; // 0: not looked at
        const char* selected; // the list's selected entry afterwards
    };
    // The changed flag follows the button, not its effect: adding a host already listed, adding an
    // empty one and removing an absent one all mark the page. Choosing an entry or typing in the
    // host field does not, since that field is only input for the buttons and no setting of its
    // own.
    const Case cases[] = {
        { "a new host is added in sorted place and selected", "corp.lan|web.test", "mail.test",
            Action::Add, "corp.lan|mail.test|web.test", true, Page::IDC_HOST, "mail.test" },
        { "a host listed in another case adds nothing", "intranet", "Intranet", Action::Add,
            "intranet", true, Page::IDC_HOST, "" },
        { "an empty host adds nothing", "intranet", "", Action::Add, "intranet", true,
            Page::IDC_HOST, "" },
        { "remove ignores letter case", "corp.lan|web.test", "WEB.test", Action::Remove, "corp.lan",
            true, Page::IDC_HOST, "" },
        { "removing an absent host", "corp.lan", "absent.test", Action::Remove, "corp.lan", true,
            Page::IDC_HOST, "" },
        { "clear all", "corp.lan|web.test", "web.test", Action::ClearAll, "", true, Page::IDC_HOST,
            "" },
        { "choosing an entry copies it into the host field", "corp.lan|web.test", "x",
            Action::ChooseSecond, "corp.lan|web.test", false, Page::IDC_HOST, "web.test" },
        { "typing a host alone", "corp.lan", "", Action::TypeHost, "corp.lan", false, 0, "" },
        { "typing the proxy host", "corp.lan", "", Action::TypeServer, "corp.lan", true, 0, "" },
        { "typing the port", "corp.lan", "", Action::TypePort, "corp.lan", true, 0, "" },
        { "typing the user name", "corp.lan", "", Action::TypeUser, "corp.lan", true, 0, "" },
        { "typing the password", "corp.lan", "", Action::TypePassword, "corp.lan", true, 0, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Works only because each row empties this collection at its end; otherwise the hosts of
        // earlier rows would still be there.
        addHosts(*controls[0], split(c.hosts));
        give({ objects[0]->identity() });
        activate();
        // Drops the 0 from activation, so the log holds a single 3 for a row that changes the page
        // and nothing for one that does not.
        site->statuses.clear();
        edit(Page::IDC_HOST)->setText(c.host);
        switch (c.action) {
        case Action::Add:
            click(Page::IDC_ADD);
            break;
        case Action::Remove:
            click(Page::IDC_REMOVE);
            break;
        case Action::ClearAll:
            click(Page::IDC_CLEARALL);
            break;
        case Action::ChooseSecond:
            // Rows count from 0, so this is the second entry, web.test in the row that uses it.
            clickEntry(1);
            break;
        case Action::TypeHost:
            QTest::keyClicks(edit(Page::IDC_HOST), "new.test");
            break;
        case Action::TypeServer:
            QTest::keyClicks(edit(Page::IDC_PROXYSERVER), "p");
            break;
        case Action::TypePort:
            QTest::keyClicks(edit(Page::IDC_PROXYPORT), "8");
            break;
        case Action::TypeUser:
            QTest::keyClicks(edit(Page::IDC_PROXYUSERNAME), "u");
            break;
        case Action::TypePassword:
            QTest::keyClicks(edit(Page::IDC_PROXYPASSWORD), "w");
            break;
        }
        EXPECT_EQ(listed(), c.after);
        EXPECT_EQ(page->IsPageDirty(), c.changed ? S_OK : S_FALSE);
        EXPECT_EQ(site->statuses, c.changed ? std::vector<DWORD> { 3 } : std::vector<DWORD> {});
        if (c.focus) {
            EXPECT_EQ(QApplication::focusWidget(), pageControl(&frame, c.focus));
        }
        const QList<QListWidgetItem*> selected = list()->selectedItems();
        // An empty text stands for no selection, which is also what a fill and a removal leave
        // behind.
        EXPECT_EQ(selected.isEmpty() ? "" : selected.front()->text().toStdString(), c.selected);
        if (c.action == Action::ChooseSecond) {
            EXPECT_EQ(shown(&frame, Page::IDC_HOST), "web.test");
        }
        // Add leaves the host selected, ready to be typed over.
        if (c.action == Action::Add) {
            EXPECT_EQ(edit(Page::IDC_HOST)->selectedText().toStdString(), c.host);
        }
        // The objects hear of it only through Apply.
        EXPECT_EQ(enumerated(*controls[0]), split(c.hosts));

        page->Apply();
        // For rows that do not change the page, Apply writes nothing and the two lists are the
        // same, so one check serves both kinds.
        EXPECT_EQ(enumerated(*controls[0]), split(c.after));
        page->Deactivate();
        // Empties the object's collection for the next row. The page is deactivated by then and
        // takes no part in it.
        ComPtr<IDispatch> collection;
        controls[0]->get_ProxyExclusionsHTTP(collection.put());
        invokeMethodByName(collection.get(), u"RemoveAll", {});
    }
}

// Each object gets the four settings and the list into its own collection, in the list's order.
TEST_F(ProxyPageFixture, ApplyWritesTheSettingsAndTheListIntoEveryObject)
{
    controls[0]->put_ProxyServerHTTP(Bstr::fromCp1252("proxy.lan").get());
    controls[0]->put_ProxyPortHTTP(8080);
    addHosts(*controls[0], { "intranet", "corp.lan" });
    // This host must be gone after Apply: the page's list replaces the object's list and is not
    // added to it.
    addHosts(*controls[1], { "old.test" });
    // The third object is left out on purpose, and its list is checked below to have stayed empty.
    give({ objects[0]->identity(), objects[1]->identity() });
    activate();
    // Sorted without regard to case, it goes between corp.lan and intranet. By byte values the
    // capital E would put it first.
    edit(Page::IDC_HOST)->setText("Extra.test");
    click(Page::IDC_ADD);
    retype(Page::IDC_PROXYUSERNAME, "agent");
    // The puts that set up the first object would otherwise come before those of Apply.
    recorder.clear();
    EXPECT_EQ(page->Apply(), S_OK);

    // The hosts are not among the puts because they go through the collection. The password was
    // never set, so it is written as an empty text.
    const std::vector<std::string> puts = { "ProxyServerHTTP=proxy.lan", "ProxyPortHTTP=8080",
        "ProxyServerUserNameHTTP=agent", "ProxyServerPasswordHTTP=" };
    std::vector<std::string> expected = puts;
    expected.insert(expected.end(), puts.begin(), puts.end());
    EXPECT_EQ(recorder.puts(), expected);
    for (int i : { 0, 1 }) {
        SCOPED_TRACE(i);
        EXPECT_EQ(enumerated(*controls[i]),
            (std::vector<std::string> { "corp.lan", "Extra.test", "intranet" }));
        EXPECT_EQ(propertyText(*objects[i], "ProxyServerUserNameHTTP"), "agent");
    }
    EXPECT_EQ(enumerated(*controls[2]), std::vector<std::string> {});
    EXPECT_EQ(page->IsPageDirty(), S_FALSE);
    // The click on Add reports the 3. Typing the user name afterwards finds the page already
    // changed and reports nothing, and Apply reports the last 0.
    EXPECT_EQ(site->statuses, (std::vector<DWORD> { 0, 3, 0 }));
}

TEST_F(ProxyPageFixture, ClearAllThenApplyEmptiesEveryList)
{
    addHosts(*controls[0], { "a.test", "b.test" });
    // A host that the page never shows, since the list comes from the first object. Clearing must
    // remove it all the same.
    addHosts(*controls[2], { "c.test" });
    giveAll();
    activate();
    click(Page::IDC_CLEARALL);
    page->Apply();
    for (const ComPtr<IQuillonPro>& object : controls)
        EXPECT_EQ(enumerated(*object), std::vector<std::string> {});
}

// The port is a signed number; text that is none puts 0.
TEST_F(ProxyPageFixture, ThePortIsReadAsASignedNumber)
{
    const struct {
        const char* typed;
        const char* put;
    } cases[] = { { "abc", "0" }, { "3128", "3128" }, { "-1", "-1" }, { "", "0" } };
    // A value other than 0, so that the 0 expected for abc shows a real write and not an untouched
    // default.
    controls[0]->put_ProxyPortHTTP(99);
    give({ objects[0]->identity() });
    activate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        edit(Page::IDC_PROXYPORT)->setText(c.typed);
        // Keeps one row's puts only, so that the position used below holds for each row.
        recorder.clear();
        page->Apply();
        // The port is the second of the four settings written. at() throws when Apply wrote too
        // little, where an index would read past the end.
        EXPECT_EQ(recorder.puts().at(1), std::string("ProxyPortHTTP=") + c.put);
        EXPECT_EQ(propertyText(*objects[0], "ProxyPortHTTP"), c.put);
    }
}

// Every byte from 0x80 up is a character of the control's code page and comes back unchanged.
TEST_F(ProxyPageFixture, HighBytesInHostsSurviveFillAndApply)
{
    std::string high = "h";
    // The counter is an int because an unsigned char would wrap from 0xFF to 0 and the loop would
    // not end. With the leading h the host has 129 characters.
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += static_cast<char>(byte);
    // Each hex escape is followed by a character that is no hex digit, a t or a dot, which ends
    // the escape after two digits. The bytes are an accented e, twice, and the euro sign in
    // Windows-1252.
    const std::string typed = "\xE9t\xE9.\x80.test";
    addHosts(*controls[0], { high });
    give({ objects[0]->identity(), objects[1]->identity() });
    activate();
    // The list holds Unicode text, so the comparison is with the converted host and not with its
    // bytes.
    EXPECT_EQ(list()->item(0)->text(), platform::base::cp1252ToQString(high));
    edit(Page::IDC_HOST)->setText(platform::base::cp1252ToQString(typed));
    click(Page::IDC_ADD);
    page->Apply();
    for (int i : { 0, 1 })
        EXPECT_EQ(enumerated(*controls[i]), (std::vector<std::string> { high, typed })) << i;
}

// The driver's late-bound calls against the real collections, and against an object that is none.
TEST(StringCollectionDriver, EnumeratesAddsAndEmptiesByDispid)
{
    ComPtr<CQuillonStringCollection> strings = makeObject<CQuillonStringCollection>();
    const CStringCollectionDriver driver(strings.as<IDispatch>());
    QStringList read;
    EXPECT_EQ(driver.Strings(read), S_OK);
    EXPECT_TRUE(read.isEmpty());
    // More items than one batch of the enumerator.
    QStringList added;
    // Add reports the number of items after each call, so the count has to keep step with i.
    for (int i = 1; i <= 40; ++i) {
        added.append(QString("host%1.test").arg(i));
        LONG count = 0;
        EXPECT_EQ(driver.Add(added.back(), &count), S_OK);
        EXPECT_EQ(count, i);
    }
    EXPECT_EQ(driver.Strings(read), S_OK);
    EXPECT_EQ(read, added);
    EXPECT_EQ(driver.RemoveAll(), S_OK);
    EXPECT_EQ(strings->Items(), std::vector<std::string> {});

    // A longword collection's items are no strings.
    ComPtr<CQuillonDWordCollection> numbers = makeObject<CQuillonDWordCollection>();
    LONG count = 0;
    numbers->Add(7, &count);
    const CStringCollectionDriver ofNumbers(numbers.as<IDispatch>());
    // The list still holds the 40 hosts read before. Finding it empty shows that Strings clears it
    // first, and that an item of another type is skipped without an error.
    EXPECT_EQ(ofNumbers.Strings(read), S_OK);
    EXPECT_TRUE(read.isEmpty());

    // The control has no member -4 and no enumerator.
    ComPtr<CQuillonPro> control = makeObject<CQuillonPro>();
    const CStringCollectionDriver ofControl(control.as<IDispatch>());
    ComPtr<IEnumVARIANT> enumerator;
    // The failure of the property call is handed on unchanged and the enumerator stays null.
    // Strings returns the same code.
    EXPECT_EQ(ofControl.GetNewEnum(enumerator), DISP_E_MEMBERNOTFOUND);
    EXPECT_FALSE(enumerator);
    EXPECT_EQ(ofControl.Strings(read), DISP_E_MEMBERNOTFOUND);
}

} // namespace
} // namespace marvik

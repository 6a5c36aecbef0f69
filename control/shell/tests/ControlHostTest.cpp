/*
 * Checks what the control gives its C++ callers after properties are put late bound: request
 * settings, object handles and the cookie jar, and last that released controls leave no module
 * lock behind. Request settings are taken as copies, so most tests put first and then ask for a
 * fresh copy; the flag for sent proxy credentials is the exception, shared between copies. The
 * cookie tests work on real files in a temporary folder and switch the window flag by hand, since
 * a put of the folder touches the jar only when that flag is set.
 */
#include "control/shell/tests/ControlFixture.h"

#include "control/load/host/Base64Encode.h"
#include "control/load/host/CRequestSettings.h"
#include "control/load/net/CCookieJar.h"
#include "control/shell/collections/CQuillonStringCollection.h"
#include "platform/com/ComObject.h"
#include "platform/com/LateBound.h"
#include "platform/com/server/ModuleLock.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <sstream>

namespace marvik::testing {
namespace {

using namespace platform::com;

// Adds the exclusion entries, late bound as a container does.
void addExclusions(ControlUnderTest& t, const std::vector<std::string>& entries)
{
    for (const std::string& entry : entries) {
        LONG count = 0;
        const std::u16string wide(entry.begin(), entry.end());
        // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
        // with the entries added so far.
        ASSERT_EQ(t.control->proxyExclusions().Add(Bstr(wide).get(), &count), S_OK);
    }
}

// One row: the proxy properties and exclusions to set, the host asked for, and whether its request
// goes through the proxy. An empty server and a zero port both count as unset; either one set is
// enough to turn the proxy on, and with neither the exclusions make no difference.
struct ProxyCase {
    const char* server;
    LONG port;
    std::vector<std::string> exclusions;
    const char* host;
    bool proxied;
};

TEST(ControlHost, ProxyUseFollowsThePropertiesAndTheExclusions)
{
    // In "corp.corp" the entry occurs twice, so a match that stopped at the first occurrence would
    // miss the one at the end. "xcorp" ends in the entry too, but the character before it is no
    // dot, so that host stays proxied.
    const ProxyCase cases[] = {
        // An entry bypasses the host it ends, at a dot or as the whole name.
        { "proxy.test", 8080, { "corp" }, "corp.corp", false },
        { "proxy.test", 8080, { "corp" }, "corp", false },
        { "proxy.test", 8080, { "corp" }, "intra.corp", false },
        { "proxy.test", 8080, { "corp" }, "xcorp", true },
        { "proxy.test", 8080, { "corp.lan" }, "mycorp.lan", true },
        // Case-sensitive.
        { "proxy.test", 8080, { "corp" }, "A.CORP", true },
        { "proxy.test", 8080, { "other", "corp" }, "a.corp", false },
        // A port alone means the proxy on this machine.
        { "", 3128, {}, "web.test", true },
        { "proxy.test", 0, {}, "web.test", true },
        { "", 0, {}, "web.test", false },
        { "", 0, { "web.test" }, "web.test", false },
    };
    for (const ProxyCase& c : cases) {
        SCOPED_TRACE(std::string(c.server) + ":" + std::to_string(c.port) + " " + c.host);
        // A new control for each row, so that exclusions from an earlier row can't carry over.
        ControlUnderTest t;
        ASSERT_EQ(t.put("ProxyServerHTTP", Variant::textCp1252(c.server)), S_OK);
        ASSERT_EQ(t.put("ProxyPortHTTP", Variant::i4(c.port)), S_OK);
        addExclusions(t, c.exclusions);
        EXPECT_EQ(UseProxyFor(t.control->GetRequestSettings(), c.host), c.proxied);
    }
}

// A job keeps the settings it copied when it started; a change applies from the next job.
TEST(ControlHost, AnExclusionAddedAfterAJobCopiedItsSettingsAppliesFromTheNextJob)
{
    ControlUnderTest t;
    ASSERT_EQ(t.put("ProxyServerHTTP", Variant::textCp1252("proxy.test")), S_OK);
    // Taken by value before the exclusion is added. The copy needs its own list of exclusions: if
    // it shared the control's, the first expectation below would fail.
    const CRequestSettings running = t.control->GetRequestSettings();
    addExclusions(t, { "web.test" });
    EXPECT_TRUE(UseProxyFor(running, "web.test"));
    EXPECT_FALSE(UseProxyFor(t.control->GetRequestSettings(), "web.test"));
}

TEST(ControlHost, RequestSettingsCarryTheTextProperties)
{
    ControlUnderTest t;
    ASSERT_EQ(t.put("BrowserName", Variant::textCp1252("Tester")), S_OK);
    ASSERT_EQ(t.put("FromName", Variant::textCp1252("me@web.test")), S_OK);
    // Put as a VT_I4 but read back below as a truth value, so 0 has to arrive as false.
    ASSERT_EQ(t.put("ShowReferer", Variant::i4(0)), S_OK);
    ASSERT_EQ(t.put("AuthenticName", Variant::textCp1252("ann")), S_OK);
    ASSERT_EQ(t.put("AuthenticPassword", Variant::textCp1252("pw")), S_OK);
    const CRequestSettings settings = t.control->GetRequestSettings();
    EXPECT_EQ(settings.BrowserName, "Tester");
    EXPECT_EQ(settings.FromName, "me@web.test");
    EXPECT_FALSE(settings.ShowReferer);
    EXPECT_EQ(settings.AuthenticName, "ann");
    EXPECT_EQ(settings.AuthenticPassword, "pw");
}

TEST(ControlHost, ProxyCredentialsAreTheTextTheClientSendsAndEmptyWithoutAUser)
{
    ControlUnderTest t;
    ASSERT_EQ(t.put("ProxyServerUserNameHTTP", Variant::textCp1252("ann")), S_OK);
    ASSERT_EQ(t.put("ProxyServerPasswordHTTP", Variant::textCp1252("p:w")), S_OK);
    // The literal pins the exact text without relying on the encoder. "ann:p:w" is 7 bytes, two
    // groups of three and one left over, hence 12 characters ending in "==". The colon inside the
    // password goes in unescaped.
    EXPECT_EQ(t.control->GetRequestSettings().ProxyCredentials, "YW5uOnA6dw==");
    EXPECT_EQ(t.control->GetRequestSettings().ProxyCredentials, Base64Encode("ann:p:w"));
    // The password is still set here; the empty user name alone empties the credentials.
    ASSERT_EQ(t.put("ProxyServerUserNameHTTP", Variant::textCp1252("")), S_OK);
    EXPECT_EQ(t.control->GetRequestSettings().ProxyCredentials, "");
}

// The sent-once flag is shared by every copy of the settings; these puts clear it.
TEST(ControlHost, ProxyPutsClearTheSentOnceFlag)
{
    const std::pair<const char*, Variant> puts[] = {
        { "ProxyServerUserNameHTTP", Variant::textCp1252("ann") },
        { "ProxyServerPasswordHTTP", Variant::textCp1252("pw") },
        { "ProxyServerHTTP", Variant::textCp1252("proxy.test") },
        { "ProxyPortHTTP", Variant::i4(3128) },
    };
    for (const auto& [name, value] : puts) {
        SCOPED_TRACE(name);
        ControlUnderTest t;
        const CRequestSettings copy = t.control->GetRequestSettings();
        // Set through one copy and read through a fresh one, which shows that the control hands
        // out the same flag each time.
        copy.ProxyCredentialsSent->store(true);
        EXPECT_TRUE(t.control->GetRequestSettings().ProxyCredentialsSent->load());
        ASSERT_EQ(t.put(name, value), S_OK);
        // Read through the copy made before the put: the flag has to be cleared in place. A new
        // flag in the control would leave jobs that already hold a copy looking at the old one.
        EXPECT_FALSE(copy.ProxyCredentialsSent->load());
    }
    // Another property leaves it alone.
    ControlUnderTest t;
    t.control->GetRequestSettings().ProxyCredentialsSent->store(true);
    ASSERT_EQ(t.put("FromName", Variant::textCp1252("me")), S_OK);
    EXPECT_TRUE(t.control->GetRequestSettings().ProxyCredentialsSent->load());
}

// Handles count from 1 per control, before any window exists, and wrap to 1 at the top.
TEST(ControlHost, ObjectHandlesCountPerControlAndWrapToOne)
{
    ControlUnderTest a;
    ControlUnderTest b;
    EXPECT_EQ(a.control->NewObjectHandle(), 1);
    EXPECT_EQ(a.control->NewObjectHandle(), 2);
    EXPECT_EQ(b.control->NewObjectHandle(), 1);
    EXPECT_EQ(a.control->NewObjectHandle(), 3);

    // One below the largest signed 32-bit value. The next handle is that largest value, and the
    // one after starts again at 1, so the count neither goes negative nor gives out 0.
    a.control->setLastObjectHandle(0x7FFFFFFE);
    EXPECT_EQ(a.control->NewObjectHandle(), 0x7FFFFFFF);
    EXPECT_EQ(a.control->NewObjectHandle(), 1);
    EXPECT_EQ(a.control->NewObjectHandle(), 2);
    // The other control has given out only 1 so far, so the wrap above has not touched its count.
    EXPECT_EQ(b.control->NewObjectHandle(), 2);
}

// Cookie files are written and checked through jars separate from the control's own, so what the
// tests compare has really been through the disk.
class ControlCookies : public testsupport::TempDirTest {
protected:
    // A persistent cookie for a day from now.
    static CHttpCookie cookie(const std::string& nameValue)
    {
        CHttpCookie c;
        c.nameValue = nameValue;
        c.domain = "web.test";
        c.path = "/";
        // 86400 * 2 seconds is two days ahead, so the cookie is still unexpired when its file is
        // loaded again during the test.
        c.expiry = static_cast<std::int32_t>(std::time(nullptr)) + 86400 * 2;
        c.transient = false;
        return c;
    }
    // Writes a cookie file holding the cookie into the folder.
    void writeJar(const std::filesystem::path& folder, const std::string& nameValue)
    {
        std::filesystem::create_directories(folder);
        CCookieJar jar;
        // Save takes no path, so the jar has to get its folder from Load first, even when there is
        // no file there to read yet.
        jar.Load(folder.string() + "/");
        ASSERT_TRUE(jar.Add(cookie(nameValue)));
        ASSERT_EQ(jar.Save(), 0);
    }
    static std::vector<std::string> cookiesOf(const CCookieJar& jar)
    {
        std::vector<std::string> values;
        for (const CHttpCookie& c : jar.GetCookies())
            values.push_back(c.nameValue);
        return values;
    }
    static std::string backslashed(std::string path)
    {
        std::replace(path.begin(), path.end(), '/', '\\');
        return path;
    }
};

TEST_F(ControlCookies, WithoutAWindowAPutOnlyStores)
{
    // The file exists before the put, so an empty jar afterwards means that the folder was not
    // read, not that it held nothing.
    writeJar(dir() / "sub", "kept=1");
    ControlUnderTest t;
    ASSERT_EQ(t.put("CookiesDir", Variant::textCp1252((dir() / "sub").string().c_str())), S_OK);
    EXPECT_EQ(t.control->properties().CookiesDir, (dir() / "sub").string());
    EXPECT_TRUE(cookiesOf(*t.control->GetCookieJar()).empty());
    EXPECT_EQ(t.control->GetCookieJar()->GetFilePath(), "");
}

// With the window the old jar is saved to its file, then emptied and loaded from the new folder,
// named with either separator, with or without the trailing one.
TEST_F(ControlCookies, WithAWindowTheJarIsSavedAndLoadedFromTheNewFolder)
{
    writeJar(dir() / "sub", "theirs=1");
    const std::string sub = (dir() / "sub").string();
    for (const std::string& named : { backslashed(sub), sub + "/", backslashed(sub) + "\\" }) {
        SCOPED_TRACE(named);
        const std::filesystem::path old = dir() / "old";
        // Each round ends with "mine=1" saved in this folder. Left there, it would be loaded by
        // the first put of the next round.
        std::filesystem::remove_all(old);
        std::filesystem::create_directories(old);
        ControlUnderTest t;
        // Has to come before the puts, as the flag decides whether they reach the jar.
        t.control->setHasWindow(true);
        ASSERT_EQ(t.put("CookiesDir", Variant::textCp1252(old.string().c_str())), S_OK);
        // The reference is used again after the second put, so the control has to refill this same
        // jar and not replace it.
        CCookieJar& jar = *t.control->GetCookieJar();
        EXPECT_EQ(jar.GetFilePath(), (old / "TSLW.CKI").string());
        ASSERT_TRUE(jar.Add(cookie("mine=1")));

        ASSERT_EQ(t.put("CookiesDir", Variant::textCp1252(named.c_str())), S_OK);
        // The property keeps the text just as it was put; only the jar's file path is brought to
        // one form.
        EXPECT_EQ(t.control->properties().CookiesDir, named);
        EXPECT_EQ(cookiesOf(jar), std::vector<std::string> { "theirs=1" });
        EXPECT_EQ(jar.GetFilePath(), (dir() / "sub" / "TSLW.CKI").string());

        // A second jar reads the old folder, which shows that the cookie added in memory was
        // written out before the control's jar was emptied.
        CCookieJar saved;
        saved.Load(old.string() + "/");
        EXPECT_EQ(cookiesOf(saved), std::vector<std::string> { "mine=1" });
    }
}

// Two controls made and released in either order: the module's lock count is back where it was,
// and AddressSanitizer finds nothing left.
TEST(ControlLifetime, TwoControlsInEitherOrderLeaveTheModuleAsTheyFoundIt)
{
    // Compared with the count at the start and not with zero, since other objects in the process
    // may hold locks of their own.
    const LONG before = ModuleLock::count();
    for (bool firstGoesFirst : { true, false }) {
        SCOPED_TRACE(firstGoesFirst);
        // Held by pointer so that the test picks the order of release; plain locals would go in
        // reverse order of their making each time.
        auto a = std::make_unique<ControlUnderTest>();
        auto b = std::make_unique<ControlUnderTest>();
        EXPECT_GT(ModuleLock::count(), before);
        // Gives each control some text or list entries of its own, so that its release has
        // something to free.
        ASSERT_EQ(a->put("HomePage", Variant::textCp1252("http://a.test/")), S_OK);
        addExclusions(*b, { "corp" });
        ASSERT_EQ(b->put("ProxyServerUserNameHTTP", Variant::textCp1252("ann")), S_OK);
        if (firstGoesFirst) {
            a.reset();
            b.reset();
        } else {
            b.reset();
            a.reset();
        }
        EXPECT_EQ(ModuleLock::count(), before);
    }
}

} // namespace
} // namespace marvik::testing

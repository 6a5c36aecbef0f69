/*
 * Creates the control as a form would, by ProgID through the test's registry, and follows it from
 * its first page until the module reports that it can unload. The fixture registers the module
 * before each test, the container makes the control, and a sink appends each PageShowing event to
 * a vector of the test's. Pages arrive through the event loop, so the tests pump events until an
 * expected URL is recorded rather than checking at once. Teardown is watched in the same way,
 * through canUnloadNow.
 */
#include "control/tests/ModuleFixture.h"
#include "platform/base/FileUrl.h"
#include "platform/com/Bstr.h"
#include "platform/com/EventArgs.h"
#include "platform/com/IEnumVARIANT.h"
#include "platform/com/LateBound.h"
#include "platform/com/Variant.h"
#include "testsupport/ControlContainer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>

namespace marvik3test {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;

const std::string kBlankUrl = "Quillon://Internal/315";
constexpr DISPID kPageShowing = 7;

// The control made by ProgID through the registry, its module loaded with dlopen: this binary holds
// none of the control's code. The control's own timer drives its pages.
class ContainerCreationTest : public ModuleFixture {
protected:
    void SetUp() override
    {
        // The base step has to come first: it chooses the test's registry file and loads the
        // module, and registerServer then writes the ProgIDs that the container looks up.
        ModuleFixture::SetUp();
        ASSERT_EQ(module().registerServer(), S_OK);
    }

    // The container records the URL of each page the control shows (its PageShowing events).
    static ControlContainer::Setup byProgId(
        const std::u16string& progId, std::vector<std::string>* shown = nullptr)
    {
        ControlContainer::Setup setup;
        setup.progId = progId;
        // The handler keeps the bare pointer, so the vector must outlive the container; the tests
        // declare it before the container for that reason. Without a vector no events are
        // connected.
        if (shown) {
            setup.connectEvents = [shown](SinkDispatch& sink) {
                sink.on(kPageShowing, [shown](EventArgs& args) {
                    // A non-zero second argument marks the entry, so "X" and "X (status)" stay
                    // different strings and a wait for "X" is not satisfied by the marked one.
                    shown->push_back(args.textCp1252(0) + (args.i2(1) ? " (status)" : ""));
                });
            };
        }
        return setup;
    }

    static bool shows(const std::vector<std::string>& shown, const std::string& url)
    {
        // The whole record is searched, so a URL shown before the call ends the wait at once. The
        // match is on the full string.
        return ControlContainer::pumpUntil(
            [&] { return std::find(shown.begin(), shown.end(), url) != shown.end(); });
    }

    static bool moduleMapped()
    {
        // RTLD_NOLOAD only asks: it gives a handle if the module is already mapped and never maps
        // it. A handle counts as one more reference, which dlclose gives back so that the question
        // changes nothing.
        void* handle = dlopen(MARVIK3_MODULE, RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    }
};

TEST_F(ContainerCreationTest, EitherProgIdMakesTheControlWithItsWindowAndTheBlankPage)
{
    for (const std::u16string progId : { u"Tessaly.QuillonPro", u"Tessaly.QuillonPro.3" }) {
        // Narrowing each unit to a char works because both ProgIDs are plain ASCII; the result
        // serves only the failure messages.
        const std::string name(progId.begin(), progId.end());
        std::vector<std::string> shown;
        ControlContainer container;
        ASSERT_EQ(container.create(byProgId(progId, &shown)), S_OK)
            << name << ": " << container.failure();
        QWidget* window = container.controlWindow();
        ASSERT_NE(window, nullptr) << name;
        EXPECT_EQ(window->parentWidget(), &container.widget()) << name;
        EXPECT_EQ(window->geometry(), container.widget().rect()) << name;
        EXPECT_EQ(container.getText(u"PageURL"), kBlankUrl) << name;
        EXPECT_TRUE(shows(shown, kBlankUrl)) << name;
        container.destroy();
        EXPECT_FALSE(container.live()) << name;
    }
}

TEST_F(ContainerCreationTest, TheSecondOfTwoControlsGoesOnNavigatingOnceTheFirstIsGone)
{
    const auto file = writeFile("second.htm", "<html><title>Second</title><body>Two</body></html>");
    std::vector<std::string> shownFirst, shownSecond;
    // Held by pointer so that it can be destroyed in the middle of the test while the second one
    // stays in scope.
    auto first = std::make_unique<ControlContainer>();
    ControlContainer second;
    ASSERT_EQ(first->create(byProgId(u"Tessaly.QuillonPro", &shownFirst)), S_OK)
        << first->failure();
    ASSERT_EQ(second.create(byProgId(u"Tessaly.QuillonPro", &shownSecond)), S_OK)
        << second.failure();
    EXPECT_TRUE(shows(shownFirst, kBlankUrl));
    EXPECT_TRUE(shows(shownSecond, kBlankUrl));
    EXPECT_EQ(module().canUnloadNow(), S_FALSE);

    // Takes the first control away before the second is told to navigate, so the new page has to
    // load with its sibling already gone.
    first.reset();
    ASSERT_EQ(
        second.put(u"PageURL", Variant::textCp1252(platform::base::fileUrlFromPath(file.string()))),
        S_OK);
    const std::string url = platform::base::fileUrlFromPath(file.string());
    EXPECT_TRUE(shows(shownSecond, url)) << testing::PrintToString(shownSecond);
    EXPECT_EQ(second.getText(u"PageURL"), url);

    // The last reference need not be gone when destroy returns, so the question is repeated while
    // events are delivered.
    second.destroy();
    EXPECT_TRUE(ControlContainer::pumpUntil([&] { return module().canUnloadNow() == S_OK; }))
        << "both containers let go of every object";
    EXPECT_TRUE(moduleMapped()) << "a module that made Qt objects stays mapped";
}

// A container may keep the list of cached pages after the control is gone: the list still
// enumerates its URLs, and holds the module until it is let go.
TEST_F(ContainerCreationTest, ACachedPageListOutlivesItsControl)
{
    const std::string url = platform::base::fileUrlFromPath(
        writeFile("kept.htm", "<html><title>Kept</title><body>Kept</body></html>").string());
    std::vector<std::string> shown;
    auto container = std::make_unique<ControlContainer>();
    ASSERT_EQ(container->create(byProgId(u"Tessaly.QuillonPro", &shown)), S_OK)
        << container->failure();
    ASSERT_EQ(container->put(u"PageURL", Variant::textCp1252(url)), S_OK);
    // The page has to have been shown before the list is fetched, since the test expects to find
    // exactly this URL in it.
    ASSERT_TRUE(shows(shown, url));
    Variant list;
    ASSERT_EQ(container->get(u"CachedPages", list), S_OK);
    ASSERT_EQ(list.vt, VT_DISPATCH);
    // From here on the list is reached only through the reference in the variant; neither control
    // nor container is left to answer for it.
    container.reset();

    Variant enumerator;
    // DISPID_NEWENUM is the standard member through which a COM collection hands out its
    // enumerator. It comes as a plain IUnknown, so the next step has to ask that for IEnumVARIANT.
    ASSERT_EQ(getProperty(list.pdispVal, DISPID_NEWENUM, enumerator), S_OK);
    ComPtr<IEnumVARIANT> items = ComPtr<IUnknown>(enumerator.punkVal).as<IEnumVARIANT>();
    ASSERT_TRUE(items);
    std::vector<std::string> urls;
    Variant item;
    ULONG fetched = 0;
    // Asks for one item at a time; at the end Next answers S_FALSE with nothing fetched, which
    // stops the loop before item is read again.
    while (items->Next(1, item.out(), &fetched) == S_OK && fetched == 1)
        urls.push_back(cp1252FromBstr(item.bstrVal));
    EXPECT_EQ(urls, std::vector<std::string> { url });
    EXPECT_EQ(module().canUnloadNow(), S_FALSE);

    // The item and both references to the enumerator go first. Only the list is then left, so the
    // S_FALSE that follows shows that the list holds the module by itself.
    item = Variant();
    items.reset();
    enumerator = Variant();
    EXPECT_EQ(module().canUnloadNow(), S_FALSE) << "the list itself is still held";
    list = Variant();
    EXPECT_TRUE(ControlContainer::pumpUntil([&] { return module().canUnloadNow() == S_OK; }));
}

TEST_F(ContainerCreationTest, AProgIdThatIsNotRegisteredLeavesTheContainerEmptyWithTheReason)
{
    ControlContainer container;
    EXPECT_TRUE(FAILED(container.create(byProgId(u"Tessaly.NoSuchControl"))));
    EXPECT_FALSE(container.live());
    EXPECT_EQ(container.controlWindow(), nullptr);
    // Checks part of the text, with the ProgID in quotes, so that the wording around it may
    // change.
    EXPECT_NE(
        container.failure().find("\"Tessaly.NoSuchControl\" is not registered"), std::string::npos)
        << container.failure();
}

} // namespace
} // namespace marvik3test

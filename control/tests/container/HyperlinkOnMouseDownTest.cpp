// A press on a link in the control as a program creates it: with HyperlinkOnMouseDown set the link
// is followed on the press, and the page being left keeps the selection its user made; without,
// the press clears the selection and starts a text press, and the release follows the link. The
// same in a top page and in frame pages at every depth.
#include "control/tests/container/ProgramFolderControl.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <ostream>

namespace marvik3test {
namespace {

using platform::com::Variant;

class HyperlinkOnMouseDownTest : public ProgramFolderControlTest {
protected:
    struct Selection {
        long state, start, length;
        bool operator==(const Selection&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Selection& s)
        {
            return out << "state " << s.state << ", " << s.length << " from " << s.start;
        }
    };

    Selection SelectionNow() const
    {
        return { container.getNumber(u"SelectionState"),
            container.getNumber(u"SelectionStartOffset"), container.getNumber(u"SelectionLength") };
    }

    // The events of that name since the log was last cleared.
    std::size_t Count(const char* name) const { return log.texts(name).size(); }

    std::vector<std::string> Navigations() const
    {
        std::vector<std::string> navigations;
        for (const auto& event : log.events()) {
            if (event.name == "BeforeNavigate")
                navigations.push_back(event.args[0] + " " + event.args[1]);
        }
        return navigations;
    }
};

// Selection states as the interface reports them.
constexpr long NoSelection = 0;
constexpr long Selected = 2;

TEST_F(HyperlinkOnMouseDownTest, APressOnALinkFollowsItAndKeepsTheSelectionOnlyWhenSet)
{
    writeFile("side.htm", "<HTML><BODY>Side.</BODY></HTML>");
    struct Case {
        const char* what;
        int depth; // framesets around the page with the link
        unsigned flags; // of the navigation
    };
    const Case cases[] = {
        { "a top page", 0, 4096 },
        { "a frame page", 1, 4096 | 32 },
        { "a frame page in a frame page", 2, 4096 | 32 },
    };
    int n = 0;
    for (const Case& c : cases) {
        for (const int onPress : { 0, 1 }) {
            SCOPED_TRACE(std::string(c.what) + ", HyperlinkOnMouseDown " + std::to_string(onPress));
            // Pages of their own: a frameset shown again remembers what its frames navigated to,
            // and a page already cached is navigated to with NavPresentInCache.
            const std::string id = std::to_string(n++);
            const std::string linked = "a" + id + ".htm";
            const std::string target = "b" + id + ".htm";
            writeFile(target, "<HTML><BODY>Followed.</BODY></HTML>");
            writeFile(linked,
                "<HTML><BODY><FONT SIZE=7><A HREF=\"" + target
                    + "\">WWWW</A></FONT><P>Words to select on this page.</BODY></HTML>");
            std::string shown = linked;
            for (int depth = 1; depth <= c.depth; ++depth) {
                const std::string frameset = "s" + id + "-" + std::to_string(depth) + ".htm";
                writeFile(frameset,
                    "<HTML><FRAMESET COLS=\"80%,20%\"><FRAME SRC=\"" + shown
                        + "\"><FRAME SRC=\"side.htm\"></FRAMESET></HTML>");
                shown = frameset;
            }
            ASSERT_EQ(
                container.put(u"HyperlinkOnMouseDown", Variant::i4(onPress)), platform::com::S_OK);
            ASSERT_TRUE(Show(shown));

            const long handle
                = Call(u"GetSingleObjectHandle", { Variant::textCp1252(Url(linked)) });
            ASSERT_GT(handle, 0);
            const auto link = FindLink(handle, 0, target);
            ASSERT_TRUE(link);
            EXPECT_EQ(link->view->parentWidget() == container.controlWindow(), c.depth == 0);

            // The user's selection on that page.
            ASSERT_EQ(
                container.put(u"FocusPageObjectHandle", Variant::i4(handle)), platform::com::S_OK);
            ASSERT_EQ(Call(u"SelectText", { Variant::i4(1), Variant::i4(3) }), 3);
            const Selection made { Selected, 1, 3 };
            ASSERT_EQ(SelectionNow(), made);

            log.clear();
            Mouse(link->view, QEvent::MouseButtonPress, link->at);
            // What the press did to the page's selection, before the page may be left.
            const Selection afterPress = SelectionNow();
            const std::size_t changes = Count("TextSelectionChange");
            RunPosted();
            const std::vector<std::string> onThePress = Navigations();
            Mouse(link->view, QEvent::MouseButtonRelease, link->at);
            RunPosted();

            const std::vector<std::string> followed { Url(target) + " " + std::to_string(c.flags) };
            if (onPress) {
                EXPECT_EQ(onThePress, followed) << "followed on the press";
                EXPECT_EQ(afterPress, made) << "the selection stays as it was";
                EXPECT_EQ(changes, 0u);
            } else {
                EXPECT_TRUE(onThePress.empty());
                EXPECT_EQ(afterPress, (Selection { NoSelection, 0, 0 }))
                    << "the press clears the selection and starts a text press";
                EXPECT_GE(changes, 1u);
            }
            EXPECT_EQ(Navigations(), followed) << "followed once";
        }
    }
}

} // namespace
} // namespace marvik3test

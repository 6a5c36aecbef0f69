// The buttons' faces as the control's bitmaps: each face of the button table is a DIB of the
// button's size, and registering again changes nothing.
#include "control/shell/chrome/ButtonFaces.h"
#include "control/render/Bitmaps.h"
#include "control/shell/chrome/TitleButtonTable.h"
#include "platform/base/ResourceRegistry.h"
#include "platform/win/Dib.h"

#include <gtest/gtest.h>

#include <set>

namespace marvik {
namespace {

using platform::base::ResourceRegistry;

// The ids whose bitmaps are expected to be 66 pixels wide instead of 22.
std::set<int> MovieIds()
{
    std::set<int> ids(std::begin(MovieFaces), std::end(MovieFaces));
    ids.insert({ 312, 309 });
    return ids;
}

TEST(ButtonFaces, EveryFaceIsABitmapOfItsButtonsSize)
{
    registerButtonFaces();
    std::set<int> ids;
    for (const TitleButtonInfo& button : TitleButtons()) {
        ids.insert({ button.normal, button.pressed });
        // Zero means the button has no disabled face; adding it would make the lookup below fail.
        if (button.disabled != 0)
            ids.insert(button.disabled);
    }
    ids.insert(std::begin(LoadingFaces), std::end(LoadingFaces));
    ids.insert(std::begin(WaitingFaces), std::end(WaitingFaces));
    const std::set<int> movie = MovieIds();
    // The set checks a face shared by several buttons once. The two ASSERTs stop the test before
    // an empty optional is dereferenced.
    for (const int id : ids) {
        const auto bytes = ResourceRegistry::find(BitmapType, ResourceRegistry::idName(id));
        ASSERT_TRUE(bytes.has_value()) << id;
        const auto dib = platform::win::Dib::fromPacked(*bytes);
        ASSERT_TRUE(dib.has_value()) << id;
        EXPECT_EQ(dib->width(), movie.count(id) ? 66 : 22) << id;
        EXPECT_EQ(dib->height(), 22) << id;
        EXPECT_FALSE(LoadBitmapImage(id).isNull()) << id;
    }
    // An id with no bitmap yields a null image, which gives the isNull check in the loop its
    // meaning.
    EXPECT_TRUE(LoadBitmapImage(1).isNull());
}

TEST(ButtonFaces, RegisteringAgainChangesNothing)
{
    // Another test in the same process may have registered the faces already; the comparison holds
    // either way, since it starts from the state after this call.
    registerButtonFaces();
    const auto before = ResourceRegistry::find(BitmapType, ResourceRegistry::idName(210));
    ASSERT_TRUE(before.has_value());
    // The bytes are copied because the lookup's result may view the registry's own storage, where
    // an overwrite in place would change both sides of the comparison.
    const std::vector<std::uint8_t> copy(before->begin(), before->end());
    registerButtonFaces();
    const auto after = ResourceRegistry::find(BitmapType, ResourceRegistry::idName(210));
    ASSERT_TRUE(after.has_value());
    // The same address shows that the entry was not replaced, and the next check that its contents
    // were not rewritten.
    EXPECT_EQ(after->data(), before->data());
    EXPECT_EQ(std::vector<std::uint8_t>(after->begin(), after->end()), copy);
}

} // namespace
} // namespace marvik

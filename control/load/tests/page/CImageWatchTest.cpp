// What a page's watch of an embedded object notices between two looks: a new size, a new load
// state or decode percentage, and the object becoming showable or no longer; and the use of the
// object it holds.
#include "control/load/page/CImageWatch.h"
#include "control/load/tests/ObjectTesting.h"

#include <vector>

using namespace marvik;

namespace {

class ImageWatch : public test::ObjectTest {
protected:
    // An object of the test's own, with a 20 x 20 picture and in state 3, that no manager keeps
    // and that tells no window of its states.
    EmbeddedObjectPtr Icon()
    {
        EmbeddedObjectPtr icon = EmbeddedObjectPtr::attach(new CEmbeddedObject(&owner));
        icon->LoadInternalImage(CObjectManager::LoadingPictureId);
        return icon;
    }
};

// One look: the state set first (-1 keeps it), then what each question answers.
struct Look {
    const char* name;
    int state;
    bool sizeChanged;
    int previousWidth, previousHeight;
    bool progressChanged;
    bool showable;
    bool changed;
};

void Check(CImageWatch& watch, CEmbeddedObject& object, const std::vector<Look>& looks)
{
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        if (look.state >= 0)
            object.SetState(look.state);
        int width = -1, height = -1;
        EXPECT_EQ(watch.SizeChanged(width, height), look.sizeChanged);
        EXPECT_EQ(width, look.previousWidth);
        EXPECT_EQ(height, look.previousHeight);
        EXPECT_EQ(watch.ProgressChanged(), look.progressChanged);
        EXPECT_EQ(watch.IsShowable(), look.showable);
        EXPECT_EQ(watch.HasChanged(), look.changed);
        watch.ClearChanged();
    }
}

} // namespace

TEST_F(ImageWatch, NoticesSizeStateAndShowability)
{
    EmbeddedObjectPtr icon = Icon();
    ASSERT_EQ(icon->GetState(), StateDone);
    ASSERT_EQ(icon->GetImage()->GetScreenWidth(), 20);
    CImageWatch watch(icon);
    Check(watch, *icon,
        {
            { "first look", -1, true, 0, 0, true, true, true },
            { "the same again", -1, false, 20, 20, false, true, false },
            { "loading", StateLoading, false, 20, 20, true, true, false },
            { "failed", StateFailed, false, 20, 20, true, false, true },
            { "connecting", StateConnecting, false, 20, 20, true, false, false },
            { "waiting", StateWaiting, false, 20, 20, true, false, false },
            { "done again", StateDone, false, 20, 20, true, true, true },
        });

    // Without a picture an object is never showable, whatever its state.
    EmbeddedObjectPtr bare = EmbeddedObjectPtr::attach(new CEmbeddedObject(&owner));
    CImageWatch bareWatch(bare);
    Check(bareWatch, *bare,
        {
            { "no picture, connecting", -1, false, 0, 0, false, false, true },
            { "no picture, done", StateDone, false, 0, 0, true, false, false },
        });
}

// The percentage alone changes the progress: an object already in state 3 whose picture then
// arrives whole.
TEST_F(ImageWatch, NoticesTheDecodePercentage)
{
    EmbeddedObjectPtr object = EmbeddedObjectPtr::attach(new CEmbeddedObject(&owner));
    object->SetState(StateDone);
    CImageWatch watch(object);
    EXPECT_TRUE(watch.ProgressChanged());
    EXPECT_FALSE(watch.ProgressChanged());

    object->LoadInternalImage(CObjectManager::LoadingPictureId);
    ASSERT_EQ(object->GetState(), StateDone);
    ASSERT_EQ(object->GetImage()->GetPercentDecoded(), 100);
    EXPECT_TRUE(watch.ProgressChanged());
    EXPECT_FALSE(watch.ProgressChanged());
}

// The watch holds one use of its object, given back by Release (or its end); afterwards it sees
// no picture.
TEST_F(ImageWatch, ReleaseGivesBackTheUse)
{
    EmbeddedObjectPtr icon = Icon();
    ASSERT_EQ(icon->GetRefCount(), 1);
    {
        CImageWatch watch(icon);
        EXPECT_EQ(icon->GetRefCount(), 2);
        int width = 0, height = 0;
        EXPECT_TRUE(watch.SizeChanged(width, height));
        watch.Release();
        EXPECT_EQ(icon->GetRefCount(), 1);
        EXPECT_EQ(watch.GetObject(), nullptr);
        EXPECT_TRUE(watch.SizeChanged(width, height));
        EXPECT_EQ(width, 20);
        EXPECT_FALSE(watch.IsShowable());
        watch.Release();
        EXPECT_EQ(icon->GetRefCount(), 1);
    }
    {
        CImageWatch watch(icon);
        EXPECT_EQ(icon->GetRefCount(), 2);
    }
    EXPECT_EQ(icon->GetRefCount(), 1);
}

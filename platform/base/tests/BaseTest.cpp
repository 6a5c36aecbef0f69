#include "platform/base/Error.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Rect.h"
#include "platform/base/TempFolder.h"

#include <QRect>
#include <cstdlib>
#include <gtest/gtest.h>

using namespace platform::base;

TEST(Rect, RightAndBottomEdgesAreOutside)
{
    Rect r{10, 20, 30, 25};
    EXPECT_EQ(r.width(), 20);
    EXPECT_TRUE(r.contains(10, 20));
    EXPECT_FALSE(r.contains(30, 20));
    EXPECT_FALSE(r.contains(10, 25));
    QRect q = toQRect(r);
    EXPECT_EQ(q.right(), 29);
    EXPECT_EQ(fromQRect(q), r);
    EXPECT_EQ(r.intersected({25, 0, 50, 50}), (Rect{25, 20, 30, 25}));
    EXPECT_TRUE(r.intersected({30, 0, 50, 50}).isEmpty());
    EXPECT_EQ(r.united(Rect{}), r);
    EXPECT_EQ(r.united({0, 0, 5, 5}), (Rect{0, 0, 30, 25}));
}

TEST(Error, MessageCarriesNumberAndDescription)
{
    Error e(3021, "No current record.");
    EXPECT_EQ(e.message(), "Error: 3021, No current record.");
    EXPECT_EQ(e.number(), 3021);
}

TEST(Folders, ProgramFolderIsTheExecutablesUnlessOverridden)
{
    EXPECT_TRUE(std::filesystem::exists(programFolder() / "platform_base_tests") ||
                std::filesystem::exists(programFolder() / "platform_base_tests_asan"));
    setProgramFolder("/some/where");
    EXPECT_EQ(programFolder(), "/some/where");
    setProgramFolder({});
}

TEST(Folders, TempPrefersTempThenTmpdir)
{
    setenv("TEMP", "/t1", 1);
    setenv("TMPDIR", "/t2", 1);
    EXPECT_EQ(tempFolder(), "/t1");
    unsetenv("TEMP");
    EXPECT_EQ(tempFolder(), "/t2");
    unsetenv("TMPDIR");
    EXPECT_FALSE(tempFolder().empty());
}

/*
 * Takes one resource through add, find and remove, spelling its type and name in another case each
 * time.
 */
#include "platform/base/ResourceRegistry.h"

#include <gtest/gtest.h>

using namespace platform::base;

TEST(ResourceRegistry, FindsByTypeAndNameWithoutRegardToCase)
{
    static const std::uint8_t page[] = { '<', 'p', '>' };
    ResourceRegistry::add("HTML", "about.htm", page);
    EXPECT_EQ(ResourceRegistry::idName(334), "#334");
    auto found = ResourceRegistry::find("html", "ABOUT.HTM");
    ASSERT_TRUE(found);
    // Compares addresses, not contents: the registry refers to the caller's bytes, which must
    // therefore outlive the entry.
    EXPECT_EQ(found->data(), page);
    EXPECT_FALSE(ResourceRegistry::find("PARSER_TABLES", "about.htm"));
    EXPECT_TRUE(ResourceRegistry::remove("Html", "About.htm"));
    EXPECT_FALSE(ResourceRegistry::find("HTML", "about.htm"));
}

/*
 * Checks reference counting, the lexeme object, the stack and the error records with their pool.
 * Counted reports its own deletion, which shows when the last holder lets go. The pool is shared
 * by the whole process, so the tests compare its number of free blocks before and after a step
 * instead of expecting a fixed value.
 */
#include "control/parser/SSErrorSlot.h"
#include "control/parser/SSException.h"
#include "control/parser/SSExceptionPool.h"
#include "control/parser/SSLexMatch.h"
#include "control/parser/SSLifo.h"
#include "control/parser/SSRefPtr.h"

#include <gtest/gtest.h>

using namespace marvik;

namespace {

class Counted : public SSRef {
public:
    explicit Counted(int& deletions)
        : deletions_(deletions)
    {
    }
    // The count is one after new; release(false) lowers it to zero without deleting, so the first
    // SSRefPtr becomes the only owner.
    static Counted* make(int& deletions)
    {
        auto* object = new Counted(deletions);
        object->release(false);
        return object;
    }
    void deleteThis() override
    {
        // Counts first, because the member is gone after the delete. The counter itself must
        // outlive the object.
        ++deletions_;
        delete this;
    }

private:
    int& deletions_;
};

} // namespace

TEST(SSRef, FactoryObjectsStartAtZeroAndDieWithTheLastHolder)
{
    int deletions = 0;
    Counted* object = Counted::make(deletions);
    EXPECT_EQ(object->refCount(), 0);
    {
        SSRefPtr<Counted> first(object);
        SSRefPtr<Counted> second = first;
        EXPECT_EQ(object->refCount(), 2);
        // Replacing a pointer with itself adds before it releases, so nothing dies.
        second.assign(object);
        EXPECT_EQ(object->refCount(), 2);
        first.reset();
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

TEST(SSRef, LexemeTextEndsWithASixteenBitZero)
{
    // The explicit length 3 keeps the zero inside the text, where a plain literal would end after
    // "a".
    SSRefPtr<SSLexMatch> match(SSLexMatch::create(7, std::string_view("a\0b", 3), true, 2, 5));
    EXPECT_EQ(match->text(), std::string_view("a\0b", 3));
    EXPECT_EQ(match->text().data()[3], '\0');
    EXPECT_EQ(match->text().data()[4], '\0');
    EXPECT_EQ(match->token(), 7);
    EXPECT_EQ(match->line(), 2);
    EXPECT_EQ(match->column(), 5);
}

TEST(SSLifo, PushPopTopAndDepthGrowingInSteps)
{
    SSLifo<int> stack(2, 3);
    // Starting with room for 2 and growing by 3, ten elements need the sizes 5, 8 and 11.
    for (int i = 1; i <= 10; ++i)
        stack.push(i);
    EXPECT_EQ(stack.count(), 10u);
    EXPECT_EQ(stack.top(), 10);
    EXPECT_EQ(stack.fromTop(9), 1);
    // Depth counts from 0, so 9 is the oldest of ten elements and 10 is already outside.
    EXPECT_THROW(stack.fromTop(10), SSException);
    EXPECT_EQ(stack.errors().last()->id(), 11);
    EXPECT_EQ(stack.pop(), 10);
    EXPECT_EQ(stack.top(), 9);
}

TEST(SSErrorSlot, KeepsTheLastRecordUntilTheNextError)
{
    std::size_t freeBefore = 0;
    {
        SSErrorSlot slot;
        EXPECT_EQ(slot.last(), nullptr);
        EXPECT_THROW(slot.raise(ssmsg::invalidGoto, 16400), SSException);
        // Read after the first raise, when the slot already holds its block; the slot's end must
        // therefore add exactly one.
        freeBefore = SSExceptionPool::freeBlocks();
        ASSERT_NE(slot.last(), nullptr);
        EXPECT_STREQ(slot.last()->text(), "SSYacc0107e: Invalid goto on 16400");
        EXPECT_THROW(slot.raise(ssmsg::lexResourceNotFound, "#5"), SSException);
        // The first record went back to the pool when the second took its place.
        EXPECT_EQ(SSExceptionPool::freeBlocks(), freeBefore);
        EXPECT_EQ(slot.last()->id(), 36);
        EXPECT_EQ(slot.last()->parameter(0).text, "#5");
    }
    EXPECT_EQ(SSExceptionPool::freeBlocks(), freeBefore + 1);
}

TEST(SSErrorSlot, PoolGrowsByChunksOf32)
{
    std::vector<std::unique_ptr<SSErrorSlot>> slots;
    for (int i = 0; i < 100; ++i) {
        slots.push_back(std::make_unique<SSErrorSlot>());
        EXPECT_THROW(slots.back()->raise(ssmsg::stackFull), SSException);
    }
    std::size_t held = SSExceptionPool::freeBlocks();
    slots.clear();
    // Each slot held one block. With all of them returned, the free blocks must again be a
    // multiple of the chunk size.
    EXPECT_EQ(SSExceptionPool::freeBlocks(), held + 100);
    EXPECT_EQ(SSExceptionPool::freeBlocks() % SSExceptionPool::blocksPerChunk, 0u);
}

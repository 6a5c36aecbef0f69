/*
 * Keeps distinct symbols in an unsorted array, searched from the start by both lookups and
 * additions.
 */
#include "control/parser/SSSetArray.h"

#include "control/parser/SSMemory.h"

namespace marvik {

SSSetArray::SSSetArray(std::size_t size, std::size_t growStep)
    : size_(size)
    , growStep_(growStep)
{
    items_ = static_cast<std::int32_t*>(ssAllocate(size_ * sizeof(std::int32_t)));
}

SSSetArray::~SSSetArray()
{
    ssFree(items_);
}

void SSSetArray::add(std::int32_t symbol)
{
    // Comes before the capacity test, so a duplicate neither grows a full set nor raises.
    if (contains(symbol))
        return;
    if (count_ == size_) {
        if (growStep_ == 0)
            errors_.raise(ssmsg::setFull);
        items_ = static_cast<std::int32_t*>(
            ssReallocate(items_, (size_ + growStep_) * sizeof(std::int32_t)));
        // Updated only once the reallocation has succeeded: if it throws, array and size still
        // match. With 64 and 64, the 65th distinct symbol makes room for 128.
        size_ += growStep_;
    }
    items_[count_++] = symbol;
}

bool SSSetArray::contains(std::int32_t symbol) const
{
    for (std::size_t i = 0; i < count_; ++i) {
        if (items_[i] == symbol)
            return true;
    }
    return false;
}

} // namespace marvik

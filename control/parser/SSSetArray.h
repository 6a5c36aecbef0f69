#pragma once

#include "control/parser/SSErrorSlot.h"

#include <cstddef>
#include <cstdint>

namespace marvik {

// A set of symbols (the recovery tokens of error recovery) that grows by a fixed step; with a
// step of 0, adding to a full set raises "SSSetArray0001e".
class SSSetArray {
public:
    SSSetArray(std::size_t size, std::size_t growStep);
    SSSetArray(const SSSetArray&) = delete;
    SSSetArray& operator=(const SSSetArray&) = delete;
    ~SSSetArray();

    void add(std::int32_t symbol);
    bool contains(std::int32_t symbol) const;
    std::size_t count() const { return count_; }

private:
    SSErrorSlot errors_;
    std::int32_t* items_;
    std::size_t size_;
    std::size_t growStep_;
    std::size_t count_ = 0;
};

} // namespace marvik

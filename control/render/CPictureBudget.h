#pragma once

#include <atomic>
#include <cstddef>

namespace marvik {

// The memory that the DIBs of one image may hold: a picture charges its block before allocating
// it and refunds it when the block goes. The frames of an animation share one budget, so a file
// of many frames cannot hold more than one picture may. Charged on loading threads and refunded
// on whichever thread frees a picture: the count is atomic.
class CPictureBudget {
public:
    // Enough for the largest DIB the picture size limit allows: 10000 x 10000 at 32 bits.
    static constexpr std::size_t DefaultBytes = std::size_t { 400 } * 1024 * 1024;

    explicit CPictureBudget(std::size_t bytes = DefaultBytes);
    CPictureBudget(const CPictureBudget&) = delete;
    CPictureBudget& operator=(const CPictureBudget&) = delete;

    // False, charging nothing, when the bytes do not fit in what is left.
    bool Charge(std::size_t bytes);
    void Refund(std::size_t bytes);
    std::size_t GetLeft() const;

private:
    const std::size_t m_limit;
    std::atomic<std::size_t> m_used { 0 };
};

} // namespace marvik

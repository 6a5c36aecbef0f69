#pragma once

#include <cstddef>
#include <cstdint>

namespace marvik {

// The reference-counted base of lexemes and parse-stack entries. A factory builds an object with
// count 1 and releases it once without deleting, so what it hands out starts at 0; each holder
// adds a reference when it stores the pointer and releases it when it drops it. Counts are plain
// integers: an object belongs to the one parse that made it.
class SSRef {
public:
    SSRef() = default;
    SSRef(const SSRef&) = delete;
    SSRef& operator=(const SSRef&) = delete;

    // Inline and not virtual: every lexeme and parse-stack entry is counted up and down several
    // times.
    void addRef() { ++count_; }
    // Frees the object and whatever it holds.
    virtual void deleteThis() = 0;
    // Raises "SSRef0001e" and changes nothing when the count is already 0; deletes the object when
    // the count drops from 1 to 0 and deleteWhenZero is set.
    void release(bool deleteWhenZero)
    {
        if (count_ <= 0)
            releasedTooOften();
        if (--count_ == 0 && deleteWhenZero)
            deleteThis();
    }

    std::int32_t refCount() const { return count_; }

    // Storage comes from the runtime's allocator, which reports exhaustion as SSException.
    static void* operator new(std::size_t size);
    static void operator delete(void* block);
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*, void*) noexcept { }

protected:
    virtual ~SSRef() = default;

private:
    [[noreturn]] static void releasedTooOften();

    std::int32_t count_ = 1;
};

} // namespace marvik

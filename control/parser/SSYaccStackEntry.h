#pragma once

#include "control/parser/SSBlockPool.h"
#include "control/parser/SSLexMatch.h"
#include "control/parser/SSRef.h"
#include "control/parser/SSRefPtr.h"

#include <cstdint>
#include <new>
#include <utility>

namespace marvik {

// One entry of the parse stack: the lexeme that was shifted (or nothing, for the value a
// reduction made) and the parser state it leads to. Subclasses carry the values of reductions.
class SSYaccStackEntry : public SSRef {
public:
    // Handed out with count 0 (see SSRef).
    static SSYaccStackEntry* create();
    // The same with its block from blocks, where it goes back; blocks must outlive the entry.
    static SSYaccStackEntry* create(SSBlockPool& blocks)
    {
        auto* entry = new (blocks.take()) SSYaccStackEntry;
        entry->blocks_ = &blocks;
        entry->release(false);
        return entry;
    }

    SSLexMatch* lexeme() const { return lexeme_.get(); }
    void setLexeme(SSLexMatch* lexeme) { lexeme_.assign(lexeme); }
    // Takes over the holder's reference.
    void setLexeme(SSRefPtr<SSLexMatch>&& lexeme) { lexeme_ = std::move(lexeme); }
    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state; }

    void deleteThis() override;
    // release(true) for a holder that knows the pool of its own entries: the last reference to one
    // of them (never a subclass) frees it without the virtual call.
    void releaseFrom(SSBlockPool& blocks)
    {
        if (refCount() != 1 || blocks_ != &blocks)
            return release(true);
        this->SSYaccStackEntry::~SSYaccStackEntry();
        blocks.give(this);
    }

protected:
    SSYaccStackEntry() = default;

private:
    SSRefPtr<SSLexMatch> lexeme_;
    std::uint32_t state_ = 0;
    SSBlockPool* blocks_ = nullptr; // its block's pool, when made from a given one
    bool pooled_ = false; // made by create(), its block from the thread's pool
};

} // namespace marvik

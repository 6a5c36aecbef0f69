#pragma once

#include "control/parser/SSLexMatch.h"
#include "control/parser/SSRef.h"
#include "control/parser/SSRefPtr.h"

#include <cstdint>

namespace marvik {

class SSBlockPool;

// One entry of the parse stack: the lexeme that was shifted (or nothing, for the value a
// reduction made) and the parser state it leads to. Subclasses carry the values of reductions.
class SSYaccStackEntry : public SSRef {
public:
    // Handed out with count 0 (see SSRef).
    static SSYaccStackEntry* create();
    // The same with its block from blocks, where it goes back; blocks must outlive the entry.
    static SSYaccStackEntry* create(SSBlockPool& blocks);

    SSLexMatch* lexeme() const { return lexeme_.get(); }
    void setLexeme(SSLexMatch* lexeme) { lexeme_.assign(lexeme); }
    std::uint32_t state() const { return state_; }
    void setState(std::uint32_t state) { state_ = state; }

    void deleteThis() override;

protected:
    SSYaccStackEntry() = default;

private:
    SSRefPtr<SSLexMatch> lexeme_;
    std::uint32_t state_ = 0;
    SSBlockPool* blocks_ = nullptr; // its block's pool, when made from a given one
    bool pooled_ = false; // made by create(), its block from the thread's pool
};

} // namespace marvik

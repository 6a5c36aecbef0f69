#include "control/parser/SSYacc.h"

#include "control/parser/SSLex.h"
#include "control/parser/SSSetArray.h"
#include "control/parser/SSYaccStackEntry.h"

namespace marvik {

namespace {

constexpr std::int32_t errorToken = -2;

} // namespace

SSYacc::SSYacc(SSLex* lexer, std::shared_ptr<const SSYaccParseTable> table)
    : lexer_(lexer)
    , table_(std::move(table))
    , entryBlocks_(sizeof(SSYaccStackEntry))
{
    endOfInput_ = SSRefPtr<SSLexMatch>(SSLexMatch::create(-1, "eof", true, -1, -1));
    pushEntry(newStackEntry());
    if (table_) {
        reductionsPerLevel_ = (std::size_t(table_->productionCount()) + 1) * 2;
        reductionsLeft_ = reductionLimit(stack_.count());
    }
}

SSYacc::~SSYacc()
{
    while (!stack_.empty())
        popEntry();
}

int SSYacc::accepted()
{
    return errorSeen_ ? 1 : 0;
}

SSRefPtr<SSLexMatch> SSYacc::nextLexeme()
{
    if (!lexer_)
        errors_.raise(ssmsg::lexMissing);
    return lexer_->nextToken();
}

SSYaccStackEntry* SSYacc::newStackEntry()
{
    return SSYaccStackEntry::create(entryBlocks_);
}

SSYaccStackEntry* SSYacc::shift(SSLexMatch*)
{
    return newStackEntry();
}

int SSYacc::queuedLexeme(SSLexMatch*)
{
    return 0;
}

int SSYacc::error(std::uint32_t, SSLexMatch*)
{
    return recover();
}

int SSYacc::switchError(std::uint32_t state, SSLexMatch* lexeme, SSLexMatch*)
{
    return error(state, lexeme);
}

SSYaccStackEntry* SSYacc::elementFromTop(std::size_t depth) const
{
    return stack_.fromTop(depth);
}

void SSYacc::pushEntry(SSYaccStackEntry* entry)
{
    entry->addRef();
    stack_.push(entry);
}

void SSYacc::popEntry()
{
    stack_.pop()->releaseFrom(entryBlocks_);
}

// The lookahead is looked up in each state its reductions lead to: its column is found once.
inline void SSYacc::noteLookahead()
{
    lookaheadToken_ = lookahead_->token();
    lookaheadColumn_ = table_->column(lookaheadToken_);
}

// Every step ends here: inline in each.
inline void SSYacc::lookupAction()
{
    action_ = table_->action(state_, lookaheadToken_, lookaheadColumn_);
}

// Released top first, as one pop after another would.
inline void SSYacc::popEntries(std::size_t count)
{
    SSYaccStackEntry* const* popped = stack_.popMany(count);
    while (count > 0)
        popped[--count]->releaseFrom(entryBlocks_);
}

// Makes the next lexeme the lookahead, from the queue first; false when the parse is to stop.
// The queue is seldom used: only the read from the lexer is inline in each step.
inline bool SSYacc::takeLookahead()
{
    if (!queue_.empty())
        return takeQueued();
    lookahead_ = readLexeme();
    noteLookahead();
    return true;
}

bool SSYacc::takeQueued()
{
    lookahead_ = std::move(queue_.front());
    queue_.pop_front();
    noteLookahead();
    return queuedLexeme(lookahead_.get()) == 0;
}

// The next lexeme past the queue; the end-of-input lexeme once the lexer has no more.
inline SSRefPtr<SSLexMatch> SSYacc::readLexeme()
{
    if (atEnd_)
        errors_.raise(ssmsg::readPastEof);
    SSRefPtr<SSLexMatch> next = nextLexeme();
    if (next)
        return next;
    atEnd_ = true;
    return endOfInput_;
}

inline bool SSYacc::readLookahead()
{
    if (!takeLookahead())
        return false;
    lookupAction();
    return true;
}

int SSYacc::parse()
{
    if (!table_)
        errors_.raise(ssmsg::tableMissing);
    if (!readLookahead())
        return 1;
    for (;;) {
        using Kind = SSYaccParseTable::Kind;
        // Reductions and shifts are nearly every step: tested first, as plain branches.
        const Kind kind = action_.kind;
        bool goOn = true;
        if (kind == Kind::Reduce)
            goOn = doReduce(action_.value);
        else if (kind == Kind::Shift)
            goOn = doShift(action_.value);
        else if (kind == Kind::Accept)
            return accepted();
        else if (kind == Kind::Switch)
            goOn = doSwitch(action_.value);
        else
            goOn = onError([this] { return error(state_, lookahead_.get()); });
        if (!goOn)
            return 1;
    }
}

bool SSYacc::doShift(std::uint32_t state)
{
    SSRefPtr<SSYaccStackEntry> entry(shift(lookahead_.get()));
    if (!entry)
        return false;
    // The next lexeme replaces the lookahead: the entry takes its reference over, as the stack
    // takes the entry's.
    entry->setLexeme(std::move(lookahead_));
    entry->setState(state);
    stack_.push(entry.get());
    entry.detach();
    state_ = state;
    ++shiftsSinceError_;
    recovering_ = false;
    reductionsLeft_ = reductionLimit(stack_.count());
    return readLookahead();
}

// A table from a non-cyclic grammar reduces at most a bounded number of times per stack level
// between two shifts; more is a table that would reduce forever.
inline std::size_t SSYacc::reductionLimit(std::size_t depth) const
{
    return (depth + 1) * reductionsPerLevel_ + 64;
}

// A run of reductions under one lookahead stays in this loop.
bool SSYacc::doReduce(std::uint32_t production)
{
    for (;;) {
        if (reductionsLeft_ == 0)
            errors_.raise(ssmsg::parseInvalidTable);
        --reductionsLeft_;
        const SSYaccParseTable::Reduction r = table_->reduction(production);
        reducing_ = production;
        SSRefPtr<SSYaccStackEntry> entry(reduce(production, r.length));
        if (!entry)
            return false;
        // Held across the pops: reduce() may hand back one of the entries it reduces.
        popEntries(r.length);
        state_ = stack_.top()->state();
        auto target = table_->gotoState(state_, r);
        if (!target)
            errors_.raise(ssmsg::invalidGoto, long(r.lhs));
        entry->setState(*target);
        stack_.push(entry.get());
        entry.detach();
        state_ = *target;
        lookupAction();
        if (action_.kind != SSYaccParseTable::Kind::Reduce)
            return true;
        production = action_.value;
    }
}

bool SSYacc::doSwitch(std::uint32_t index)
{
    const SSLexRuleSet& automaton = table_->automaton(index);
    SSLexMatch* underTest = lookahead_.get();
    std::int32_t state = automaton.next(0, std::uint32_t(underTest->token()));
    std::size_t peek = 0;
    for (;;) {
        if (state < 0) {
            return onError([&] { return switchError(state_, lookahead_.get(), underTest); });
        }
        SSLexAccept record = automaton.accept(std::uint32_t(state));
        if (record.flags & SSLexAccept::Accepting)
            break;
        if (peek == queue_.size())
            queue_.push_back(readLexeme());
        underTest = queue_[peek++].get();
        state = automaton.next(std::uint32_t(state), std::uint32_t(underTest->token()));
    }
    SSLexAccept record = automaton.accept(std::uint32_t(state));
    if (record.token < 0)
        errors_.raise(ssmsg::parseInvalidTable);
    std::uint32_t target = std::uint32_t(record.token);
    if (record.flags & SSLexAccept::Production) {
        if (target >= table_->productionCount())
            errors_.raise(ssmsg::parseInvalidTable);
        return doReduce(target);
    }
    if (target >= table_->stateCount())
        errors_.raise(ssmsg::parseInvalidTable);
    return doShift(target);
}

template <typename Report> bool SSYacc::onError(Report report)
{
    errorSeen_ = true;
    if (recovering_ && !resumeAfterError())
        return false;
    if (report() != 0)
        return false;
    shiftsSinceError_ = 0;
    recovering_ = true;
    return true;
}

// A second error before anything was shifted since recovery would recover to the same place
// again: the lookahead that caused it is discarded first.
bool SSYacc::resumeAfterError()
{
    if (lookahead_.get() == endOfInput_.get())
        errors_.raise(ssmsg::errorTokenEof);
    return takeLookahead();
}

int SSYacc::recover()
{
    const SSYaccParseTable& table = *table_;
    SSSetArray tokens(64, 64);
    for (std::size_t depth = 0; depth < stack_.count(); ++depth) {
        std::uint32_t state = stack_.fromTop(depth)->state();
        std::uint32_t flags = table.rowFlags(state);
        for (std::uint32_t i = 0; i < table.actionCount(state); ++i) {
            SSYaccParseTable::Entry e = table.actionEntry(state, i);
            if ((flags & SSYaccParseTable::RecoverAll)
                || ((flags & SSYaccParseTable::RecoverMarked)
                    && (e.word & SSYaccParseTable::recoveryMark)))
                tokens.add(e.symbol);
        }
        if (auto after = table.errorState(state)) {
            for (std::uint32_t i = 0; i < table.actionCount(*after); ++i)
                tokens.add(table.actionEntry(*after, i).symbol);
        }
    }
    if (tokens.count() == 0)
        errors_.raise(ssmsg::noValidToken);

    while (!tokens.contains(lookahead_->token())) {
        if (lookahead_.get() == endOfInput_.get())
            errors_.raise(ssmsg::errorTokenEof);
        if (!takeLookahead())
            return 1;
    }

    std::int32_t token = lookahead_->token();
    for (;;) {
        std::uint32_t flags = table.rowFlags(state_);
        if (auto after = table.errorState(state_)) {
            if (table.action(*after, token).kind != SSYaccParseTable::Kind::Error) {
                SSRefPtr<SSYaccStackEntry> entry(newStackEntry());
                SSRefPtr<SSLexMatch> pseudo(SSLexMatch::create(
                    errorToken, "%error", true, lookahead_->line(), lookahead_->column()));
                entry->setLexeme(pseudo.get());
                entry->setState(*after);
                pushEntry(entry.get());
                state_ = *after;
                break;
            }
        }
        if ((flags & SSYaccParseTable::RecoverAll)
            && table.action(state_, token).kind != SSYaccParseTable::Kind::Error)
            break;
        if (!(flags & SSYaccParseTable::RecoverAll) && (flags & SSYaccParseTable::RecoverMarked)
            && table.hasActionSymbol(state_, token))
            break;
        popEntry();
        state_ = stack_.top()->state();
    }
    lookupAction();
    return 0;
}

} // namespace marvik

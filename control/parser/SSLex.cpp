#include "control/parser/SSLex.h"

#include "control/parser/SSLexInput.h"
#include "control/parser/SSLexMatch.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace marvik {

// One scan: the last accepting match and how far the characters that took transitions reach.
// Every scan sets the fields without a default.
struct SSLex::Scan {
    SSLexAccept accept;
    std::int64_t end;
    int newlines;
    int column;
    int previousColumn;
    std::uint32_t lastCharacter = 0;
    std::int64_t dropEnd;
    int dropNewlines;
    int dropColumn;
    // Where a byte scan stopped reading, which the input learns only when it must (-1: it knows
    // and the drop fields are set): the newlines up to there, where the line there starts and
    // where the one before it did, and whether the last character read took no transition and was
    // a newline. The text to drop follows from these only for an invalid token.
    std::int64_t readEnd = -1;
    int readNewlines;
    std::int64_t readLineBase;
    std::int64_t previousLineBase;
    bool failed;
    bool failedNewline;

    // No accepting state was reached: state 0's record applies, to the empty text at position.
    void unmatched(
        const SSLexRuleSet& list, std::int64_t position, int newlinesThere, int columnThere)
    {
        accept = list.accept(0);
        end = position;
        newlines = newlinesThere;
        column = previousColumn = columnThere;
    }
};

// The first character of a byte scan and what the scan starts from: the position after it, where
// its line begins, the column before it, the newlines up to it, and the buffered bytes after it.
struct SSLex::FirstByte {
    std::uint32_t character;
    std::int64_t origin;
    std::int64_t lineBase;
    int previousColumn;
    int newlines;
    std::span<const std::uint8_t> rest;
};

namespace {

// Whether the text from the mark begins with a real newline (the pseudo-character is none).
bool startsWithNewline(const SSLexInput& in, std::int64_t end)
{
    if (in.atStart())
        return false;
    auto first = in.bytes(in.mark(), end);
    if (first.size() < std::size_t(in.unitSize()))
        return false;
    if (in.is8Bit())
        return first[0] == '\n';
    return in.swapped() ? first[0] == 0 && first[1] == '\n' : first[0] == '\n' && first[1] == 0;
}

// The position of the last newline between from and to, or fallback when there is none.
std::int64_t lastNewline(
    const SSLexInput& in, std::int64_t from, std::int64_t to, std::int64_t fallback)
{
    std::span<const std::uint8_t> text = in.bytes(from, to);
    const auto found = std::find(text.rbegin(), text.rend(), '\n');
    return found == text.rend() ? fallback : to - 1 - (found - text.rbegin());
}

// Kept out of complete(), which runs for every lexeme: only two-byte units arriving high byte
// first need a copy.
[[gnu::noinline]] SSLexMatch* completeSwapped(
    const SSLexInput& input, std::int32_t token, std::string_view text)
{
    std::string swapped(text);
    for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    return SSLexMatch::create(token, swapped, input.is8Bit(), input.line(), input.startColumn());
}

} // namespace

SSLex::SSLex(
    SSLexInput* input, std::shared_ptr<const SSLexDfaTable> table, std::size_t maxScanLength)
    : input_(input)
    , table_(std::move(table))
    , maxScanLength_(maxScanLength)
    , scanRoom_(maxScanLength
              ? std::int64_t(std::min<std::size_t>(maxScanLength - 1, INT64_MAX / 2))
              : INT64_MAX / 2)
{
    if (table_)
        push(0);
}

void SSLex::push(std::uint32_t list)
{
    const SSLexRuleSet* rules = table_ ? table_->list(list) : nullptr;
    if (!rules)
        errors_.raise(ssmsg::invalidListIndex, long(list));
    lists_.push(list);
    list_ = rules;
}

void SSLex::pop()
{
    lists_.pop();
    list_ = lists_.empty() ? nullptr : table_->list(lists_.top());
}

void SSLex::switchTo(std::uint32_t list)
{
    pop();
    push(list);
}

const char* SSLex::tokenName(std::int32_t) const
{
    return "SSLexTokenNotFound";
}

void SSLex::reportInvalidToken(SSLexInput& input)
{
    auto text = input.bytes(input.mark(), input.position());
    std::string shown(
        reinterpret_cast<const char*>(text.data()), std::min<std::size_t>(text.size(), 127));
    errors_.raise(ssmsg::invalidToken, input.line(), input.startColumn(), shown.c_str());
}

SSLexMatch* SSLex::complete(SSLexInput& input, const SSLexAccept& accept, std::int64_t end)
{
    auto bytes = input.bytes(input.mark(), end);
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (input.swapped())
        return completeSwapped(input, accept.token, text);
    return SSLexMatch::create(
        accept.token, text, input.is8Bit(), input.line(), input.startColumn());
}

// Inlined into nextToken() with the byte scan, so that the scan's fields stay in registers.
[[gnu::always_inline]] inline bool SSLex::longestMatch(const SSLexRuleSet& list, Scan& scan)
{
    SSLexInput& in = *input_;
    const bool dense = list.dense().cells;
    if (dense) {
        // The common case: the next character is a byte already in the buffer, taken without the
        // input's bookkeeping, which the scan sets once at its end.
        std::span<const std::uint8_t> run = in.unreadBytes();
        if (!run.empty()) {
            const std::uint8_t first = run[0];
            in.noteRead(first);
            const std::int64_t start = in.position();
            const int newlines = in.newlines();
            const int column = in.column();
            const std::int64_t base = start - column;
            if (!scanBytes(list, scan,
                    { first, start + 1, first == '\n' ? start : base, column,
                        newlines + (first == '\n' ? 1 : 0), run.subspan(1) }))
                scan.unmatched(list, start, newlines, column);
            return true;
        }
    }
    scan.unmatched(list, in.position(), in.newlines(), in.column());
    if (!in.readChar())
        return false;
    if (in.is8Bit() && dense) {
        const std::int64_t origin = in.position();
        scanBytes(list, scan,
            { in.current(), origin, origin - in.column(), in.previousColumn(), in.newlines(),
                in.bytes(origin, INT64_MAX) });
        return true;
    }
    scan.dropEnd = in.position();
    scan.dropNewlines = in.newlines();
    scan.dropColumn = in.column();
    scanUnits(list, scan);
    return true;
}

// The automaton over 8-bit text, read straight from the input's buffer. A column is kept as the
// position it counts from: the column at position p is p - lineBase. The loop notes only the cell,
// end and newline count of the last accepting step; where its line starts and the character before
// it are found afterwards, and only when needed. False when no state accepted: the scan's match is
// left to the caller.
[[gnu::always_inline]] inline bool SSLex::scanBytes(
    const SSLexRuleSet& list, Scan& scan, const FirstByte& taken)
{
    SSLexInput& in = *input_;
    // The first character is taken (it may be the start-of-input pseudo-character).
    const std::int64_t origin = taken.origin;
    const std::uint32_t first = taken.character;
    const std::int64_t originBase = taken.lineBase;
    const int originPrevious = taken.previousColumn;
    const SSLexRuleSet::Dense dense = list.dense();
    // A scan reads at most the maximum scan length: none after this position.
    const std::int64_t limitEnd = origin + scanRoom_;

    // The unread bytes from at to stop, both in the buffer; a position is address + offset.
    const std::uint8_t* at = nullptr;
    const std::uint8_t* stop = nullptr;
    std::int64_t offset = 0;
    auto window = [&](std::int64_t pos, std::span<const std::uint8_t> run) {
        at = run.data();
        offset = pos - std::int64_t(reinterpret_cast<std::intptr_t>(at));
        stop = at + std::min<std::int64_t>(std::int64_t(run.size()), limitEnd - pos);
    };
    auto positionOf = [&](const std::uint8_t* p) {
        return std::int64_t(reinterpret_cast<std::intptr_t>(p)) + offset;
    };
    window(origin, taken.rest);

    int newlines = taken.newlines;
    std::int64_t lineBase = originBase;
    std::int64_t previousBase = originBase; // before the last newline
    std::int32_t acceptedCell = -1;
    std::int64_t acceptedEnd = 0;
    int acceptedNewlines = 0;
    // Whether the last character read took no transition, and whether it was a newline.
    bool failed = false;
    bool failedNewline = false;
    std::int32_t cell
        = first < 256 ? dense.next(0, std::uint8_t(first)) : list.cell(list.next(0, first));
    // Left only through a character without a transition or the end of the text: the cell taken
    // is never negative, and with the test made once the compiler keeps it out of every step.
    for (const bool moved = cell >= 0; moved;) {
        if (cell & 1) {
            acceptedCell = cell;
            acceptedEnd = positionOf(at);
            acceptedNewlines = newlines;
        }
        std::uint8_t character = 0;
        if (at != stop) {
            character = *at++;
        } else {
            const std::int64_t pos = positionOf(at);
            if (pos >= limitEnd)
                break;
            // The buffer is used up: the input refills it (which may move it) and reads on.
            in.rewind(pos, 0, 0);
            if (!in.readChar())
                break;
            character = std::uint8_t(in.current());
            window(in.position(), in.bytes(in.position(), INT64_MAX));
        }
        if (character == '\n') {
            ++newlines;
            previousBase = lineBase;
            lineBase = positionOf(at) - 1;
        }
        const std::int32_t next = dense.next(cell, character);
        if (next < 0) {
            failed = true;
            failedNewline = character == '\n';
            break;
        }
        if (next == cell && at != stop) {
            // A state that keeps itself (text, names, values) takes the run of characters that
            // keep it in one go: no load waits on the one before. The steps it stands for would
            // only have noted the same state at each position.
            const std::int32_t* row = dense.cells + (cell >> 1);
            if (row[dense.classOf['\n']] != cell) {
                while (at != stop && row[dense.classOf[*at]] == cell)
                    ++at;
            } else {
                // Newlines keep the state too: count them on the way.
                for (; at != stop; ++at) {
                    const std::uint8_t c = *at;
                    if (row[dense.classOf[c]] != cell)
                        break;
                    if (c == '\n') {
                        ++newlines;
                        previousBase = lineBase;
                        lineBase = positionOf(at);
                    }
                }
            }
        }
        cell = next;
    }

    const std::int64_t pos = positionOf(at);
    scan.readEnd = pos;
    scan.readNewlines = newlines;
    scan.readLineBase = lineBase;
    scan.previousLineBase = previousBase;
    scan.failed = failed;
    scan.failedNewline = failedNewline;
    if (acceptedCell < 0)
        return false;
    scan.accept = list.accept(dense.state(acceptedCell));
    scan.end = acceptedEnd;
    // The line base at the accepted end: that at the read position unless a newline came after.
    scan.newlines = acceptedNewlines;
    const std::int64_t acceptedBase = acceptedNewlines == newlines
        ? lineBase
        : lastNewline(in, origin, acceptedEnd, originBase);
    scan.column = int(acceptedEnd - acceptedBase);
    // Only a trailing newline given back needs the character before the end and its column.
    if (!(scan.accept.flags & SSLexAccept::TrailingNewline))
        return true;
    if (acceptedEnd == origin) {
        scan.lastCharacter = first;
        scan.previousColumn = originPrevious;
        return true;
    }
    scan.lastCharacter = in.bytes(acceptedEnd - 1, acceptedEnd)[0];
    const std::int64_t before = scan.lastCharacter == '\n'
        ? lastNewline(in, origin, acceptedEnd - 1, originBase)
        : acceptedBase;
    scan.previousColumn = int(acceptedEnd - 1 - before);
    return true;
}

// The automaton over two-byte units, a character at a time through the input.
void SSLex::scanUnits(const SSLexRuleSet& list, Scan& scan)
{
    SSLexInput& in = *input_;
    std::size_t limit = maxScanLength_ ? maxScanLength_ : SIZE_MAX;
    std::uint32_t state = 0;
    std::int64_t accepted = -1;
    for (std::size_t read = 1;; ++read) {
        std::int32_t next = list.next(state, in.current());
        if (next < 0)
            break;
        state = std::uint32_t(next);
        scan.dropEnd = in.position();
        scan.dropNewlines = in.newlines();
        scan.dropColumn = in.column();
        if (list.isAccepting(state)) {
            accepted = state;
            scan.end = scan.dropEnd;
            scan.newlines = scan.dropNewlines;
            scan.column = scan.dropColumn;
            scan.previousColumn = in.previousColumn();
            scan.lastCharacter = in.current();
        }
        if (read >= limit)
            break;
        if (!in.readChar())
            break;
    }
    if (accepted >= 0)
        scan.accept = list.accept(std::uint32_t(accepted));
}

void SSLex::changeList(const SSLexAccept& accept)
{
    if (accept.flags & SSLexAccept::Pop)
        pop();
    if (accept.flags & SSLexAccept::Push)
        push(accept.list);
}

// A zero-length match may pop or switch, but the same list at the same depth and position would
// scan the same way forever; more changes than that can take without repeating are a loop.
bool SSLex::idleChangeAllowed()
{
    if (idleChanges_ == 0)
        idleLimit_ = std::size_t(table_->listCount()) * (lists_.count() + 1);
    return ++idleChanges_ <= idleLimit_;
}

void SSLex::dropInvalid(Scan& scan)
{
    if (scan.readEnd >= 0) {
        input_->rewind(scan.readEnd, scan.readNewlines, int(scan.readEnd - scan.readLineBase));
        // The end of the dropped text is the read position, or the character before it when that
        // one took no transition.
        scan.dropEnd = scan.failed ? scan.readEnd - 1 : scan.readEnd;
        scan.dropNewlines = scan.readNewlines - (scan.failedNewline ? 1 : 0);
        scan.dropColumn
            = int(scan.dropEnd - (scan.failedNewline ? scan.previousLineBase : scan.readLineBase));
    }
    reportInvalidToken(*input_);
    input_->consume(scan.dropEnd, scan.dropNewlines, scan.dropColumn);
    idleChanges_ = 0;
}

SSRefPtr<SSLexMatch> SSLex::nextToken()
{
    if (!table_ || !input_)
        errors_.raise(ssmsg::lexTableMissing);
    SSLexInput& in = *input_;
    for (;;) {
        // An empty stack raises.
        const SSLexRuleSet* list = list_ ? list_ : table_->list(lists_.top());
        Scan scan;
        if (!longestMatch(*list, scan))
            return {};
        const SSLexAccept& accept = scan.accept;
        if ((accept.flags & SSLexAccept::TrailingNewline) && scan.end > in.mark()
            && scan.lastCharacter == '\n') {
            scan.end -= in.unitSize();
            scan.newlines -= 1;
            scan.column = scan.previousColumn;
        }
        bool zeroLength = scan.end <= in.mark();
        bool matched = accept.flags & (SSLexAccept::Ignore | SSLexAccept::Accepting);
        if (!matched
            || (zeroLength && (!(accept.flags & SSLexAccept::Pop) || !idleChangeAllowed()))) {
            dropInvalid(scan);
            continue;
        }
        if (!zeroLength)
            idleChanges_ = 0;
        if (accept.flags & SSLexAccept::Ignore) {
            in.consume(scan.end, scan.newlines, scan.column);
            applyListChange(accept);
            continue;
        }
        applyListChange(accept);
        int newlines = scan.newlines;
        const bool leadingNewline
            = (accept.flags & SSLexAccept::LeadingNewline) && startsWithNewline(in, scan.end);
        if (leadingNewline)
            newlines -= 1;
        in.rewind(scan.end, newlines, scan.column);
        if (leadingNewline)
            in.advanceMark(in.mark() + in.unitSize(), 1, 1);
        SSLexMatch* match = complete(in, accept, scan.end);
        in.consume(scan.end, newlines, scan.column);
        if (match) {
            ++tokens_;
            return SSRefPtr<SSLexMatch>(match);
        }
    }
}

} // namespace marvik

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
struct SSLex::Scan {
    SSLexAccept accept;
    std::int64_t end = 0;
    int newlines = 0;
    int column = 0;
    int previousColumn = 0;
    std::uint32_t lastCharacter = 0;
    std::int64_t dropEnd = 0;
    int dropNewlines = 0;
    int dropColumn = 0;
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

// Counts the newlines of a run of bytes that starts at position from, as a scan reading them one
// by one would.
void countNewlines(const std::uint8_t* begin, const std::uint8_t* end, std::int64_t from,
    int& newlines, std::int64_t& lineBase, std::int64_t& previousBase)
{
    for (const std::uint8_t* at = begin; at != end; ++at) {
        if (*at != '\n')
            continue;
        ++newlines;
        previousBase = lineBase;
        lineBase = from + (at - begin);
    }
}

} // namespace

SSLex::SSLex(
    SSLexInput* input, std::shared_ptr<const SSLexDfaTable> table, std::size_t maxScanLength)
    : input_(input)
    , table_(std::move(table))
    , maxScanLength_(maxScanLength)
{
    if (table_)
        push(0);
}

void SSLex::push(std::uint32_t list)
{
    if (!table_ || !table_->list(list))
        errors_.raise(ssmsg::invalidListIndex, long(list));
    lists_.push(list);
}

void SSLex::pop()
{
    lists_.pop();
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
    if (!input.swapped()) {
        return SSLexMatch::create(
            accept.token, text, input.is8Bit(), input.line(), input.startColumn());
    }
    std::string swapped(text);
    for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
        std::swap(swapped[i], swapped[i + 1]);
    return SSLexMatch::create(
        accept.token, swapped, input.is8Bit(), input.line(), input.startColumn());
}

bool SSLex::longestMatch(const SSLexRuleSet& list, Scan& scan)
{
    SSLexInput& in = *input_;
    scan.accept = list.accept(0);
    scan.end = in.position();
    scan.newlines = in.newlines();
    scan.column = scan.previousColumn = in.column();
    if (!in.readChar())
        return false;
    scan.dropEnd = in.position();
    scan.dropNewlines = in.newlines();
    scan.dropColumn = in.column();
    if (in.is8Bit() && list.dense().cells)
        scanBytes(list, scan);
    else
        scanUnits(list, scan);
    return true;
}

// The automaton over 8-bit text, read straight from the input's buffer. A column is kept as the
// position it counts from: the column at position p is p - lineBase.
void SSLex::scanBytes(const SSLexRuleSet& list, Scan& scan)
{
    SSLexInput& in = *input_;
    // The first character is read (it may be the start-of-input pseudo-character).
    const std::int64_t origin = in.position();
    const std::uint32_t first = in.current();
    const int originPrevious = in.previousColumn();
    const std::size_t limit = maxScanLength_ ? maxScanLength_ : SIZE_MAX;
    const SSLexRuleSet::Dense dense = list.dense();

    std::int64_t pos = origin;
    int newlines = in.newlines();
    std::int64_t lineBase = origin - in.column();
    std::int64_t previousBase = lineBase; // before the last newline
    std::uint32_t last = first;
    struct {
        std::int32_t cell = -1;
        std::int64_t end = 0;
        int newlines = 0;
        std::int64_t lineBase = 0;
        std::int64_t previousBase = 0;
        std::uint32_t last = 0;
    } accepted;
    std::int64_t dropEnd = origin;

    std::span<const std::uint8_t> run = in.bytes(pos, INT64_MAX);
    const std::uint8_t* at = run.data();
    const std::uint8_t* runEnd = at + run.size();
    std::int32_t cell
        = first < 256 ? dense.next(0, std::uint8_t(first)) : list.cell(list.next(0, first));
    for (std::size_t read = 1; cell >= 0; ++read) {
        dropEnd = pos;
        if (cell & 1)
            accepted = { cell, pos, newlines, lineBase, previousBase, last };
        if (read >= limit)
            break;
        std::uint8_t character = 0;
        if (at != runEnd) {
            character = *at++;
            ++pos;
        } else {
            // The buffer is used up: the input refills it (which may move it) and reads on.
            in.rewind(pos, 0, 0);
            if (!in.readChar())
                break;
            character = std::uint8_t(in.current());
            pos = in.position();
            run = in.bytes(pos, INT64_MAX);
            at = run.data();
            runEnd = at + run.size();
        }
        if (character == '\n') {
            ++newlines;
            previousBase = lineBase;
            lineBase = pos - 1;
        }
        last = character;
        const std::int32_t next = dense.next(cell, character);
        if (next == cell && at != runEnd) {
            // A state that keeps itself (text, names, values) takes the run of characters that
            // keep it in one go: no load waits on the one before. The steps it stands for would
            // only have noted the same state at each position.
            const std::int32_t* row = dense.cells + (cell >> 1);
            const std::uint8_t* start = at;
            const std::size_t room
                = std::min<std::size_t>(std::size_t(runEnd - at), limit - 1 - read);
            const std::uint8_t* stop = at + room;
            while (at != stop && row[dense.classOf[*at]] == cell)
                ++at;
            if (at != start) {
                if (row[dense.classOf['\n']] == cell)
                    countNewlines(start, at, pos, newlines, lineBase, previousBase);
                pos += at - start;
                read += std::size_t(at - start);
                last = at[-1];
            }
        }
        cell = next;
    }

    in.rewind(pos, newlines, int(pos - lineBase));
    // The end of the dropped text is the read position, or the character before it when that one
    // took no transition.
    const bool beforeLast = dropEnd != pos;
    const bool droppedNewline = beforeLast && last == '\n';
    scan.dropEnd = dropEnd;
    scan.dropNewlines = newlines - (droppedNewline ? 1 : 0);
    scan.dropColumn = int(dropEnd - (droppedNewline ? previousBase : lineBase));
    if (accepted.cell < 0)
        return;
    scan.accept = list.accept(dense.state(accepted.cell));
    scan.end = accepted.end;
    scan.newlines = accepted.newlines;
    scan.column = int(accepted.end - accepted.lineBase);
    scan.lastCharacter = accepted.last;
    if (accepted.end == origin)
        scan.previousColumn = originPrevious;
    else
        scan.previousColumn = int(
            accepted.end - 1 - (accepted.last == '\n' ? accepted.previousBase : accepted.lineBase));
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

void SSLex::dropInvalid(const Scan& scan)
{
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
        const SSLexRuleSet* list = table_->list(lists_.top());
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
        if ((accept.flags & SSLexAccept::LeadingNewline) && startsWithNewline(in, scan.end)) {
            in.advanceMark(in.mark() + in.unitSize(), 1, 1);
            newlines -= 1;
        }
        in.rewind(scan.end, newlines, scan.column);
        SSLexMatch* match = complete(in, accept, scan.end);
        in.consume(scan.end, newlines, scan.column);
        if (match) {
            ++tokens_;
            return SSRefPtr<SSLexMatch>(match);
        }
    }
}

} // namespace marvik

#include "control/parser/SSLex.h"

#include "control/parser/SSLexInput.h"
#include "control/parser/SSLexMatch.h"

#include <algorithm>
#include <cstdint>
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
    std::int64_t stop = 0;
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
    // The loop keeps the last accepting state and where it ended in locals; the record is read
    // once after.
    std::size_t limit = maxScanLength_ ? maxScanLength_ : SIZE_MAX;
    std::uint32_t state = 0;
    std::int64_t accepted = -1;
    std::int64_t dropEnd = scan.dropEnd;
    int dropNewlines = scan.dropNewlines;
    int dropColumn = scan.dropColumn;
    const SSLexRuleSet::Dense dense = list.dense();
    for (std::size_t read = 1;; ++read) {
        std::uint32_t character = in.current();
        std::int32_t next = character < 256 ? dense.next(state, std::uint8_t(character))
                                            : list.next(state, character);
        if (next < 0)
            break;
        state = std::uint32_t(next);
        dropEnd = in.position();
        dropNewlines = in.newlines();
        dropColumn = in.column();
        if (dense.accepts[state].flags & SSLexAccept::Accepting) {
            accepted = state;
            scan.end = dropEnd;
            scan.newlines = dropNewlines;
            scan.column = dropColumn;
            scan.previousColumn = in.previousColumn();
            scan.lastCharacter = in.current();
        }
        if (read >= limit)
            break;
        if (!in.readChar())
            break;
    }
    scan.dropEnd = dropEnd;
    scan.dropNewlines = dropNewlines;
    scan.dropColumn = dropColumn;
    if (accepted >= 0)
        scan.accept = list.accept(std::uint32_t(accepted));
    scan.stop = in.position();
    return true;
}

void SSLex::applyListChange(const SSLexAccept& accept)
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

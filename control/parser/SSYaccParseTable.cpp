/*
 * Turns a block of table bytes into a checked, read-only parse table and answers the parser's
 * lookups from it. Both ways of loading end in the constructor, which checks the header, then the
 * rows and their entries, then reads the automata, and builds the faster lookup structures last.
 * The later steps rely on offsets and targets the earlier ones proved. Where a dense table can't
 * be built its vector stays empty, and lookups walk the entries instead, with the same results.
 */
#include "control/parser/SSYaccParseTable.h"

#include "control/parser/SSErrorSlot.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace marvik {

namespace {

constexpr std::uint32_t headerSize = 20;
// The most cells a dense action or goto table may have.
constexpr std::uint64_t cellLimit = 1u << 20;

// raise() has to throw, because this function must not return. The name is copied into a string
// since a string_view need not end in a null character.
[[noreturn]] void readingFailed(std::string_view name)
{
    SSErrorSlot errors;
    errors.raise(ssmsg::yaccReadingTable, std::string(name).c_str());
}

} // namespace

std::shared_ptr<const SSYaccParseTable> SSYaccParseTable::load(
    std::string_view name, std::string_view type)
{
    auto bytes = SSTableBytes::resource(name, type, ssmsg::yaccResourceNotFound);
    // The empty vector means the table owns no copy and reads the resource's bytes where they lie.
    // The constructor is private, so make_shared can't be used.
    return std::shared_ptr<const SSYaccParseTable>(new SSYaccParseTable({}, bytes, name));
}

std::shared_ptr<const SSYaccParseTable> SSYaccParseTable::fromBytes(
    std::span<const std::uint8_t> bytes, std::string_view name)
{
    std::vector<std::uint8_t> owned(bytes.begin(), bytes.end());
    // The view is taken before the vector is moved from. Moving a vector hands over its buffer
    // without copying, so the view still points at the bytes, now kept alive by owned_.
    std::span<const std::uint8_t> view(owned);
    return std::shared_ptr<const SSYaccParseTable>(
        new SSYaccParseTable(std::move(owned), view, name));
}

SSYaccParseTable::SSYaccParseTable(
    std::vector<std::uint8_t> owned, std::span<const std::uint8_t> bytes, std::string_view name)
    : owned_(std::move(owned))
    , bytes_(bytes)
{
    if (!bytes_.has(0, headerSize))
        readingFailed(name);
    std::uint32_t tableMagic = bytes_.word(0);
    if (tableMagic != magic && tableMagic != 1 && tableMagic != 0)
        readingFailed(name);
    // The low half counts productions and the high half automata: 0x00020150 means 336 productions
    // and 2 automata.
    std::uint32_t counts = bytes_.word(4);
    std::uint32_t states = bytes_.word(8);
    productions_ = counts & 0xFFFF;
    std::uint32_t automata = counts >> 16;
    productionOffset_ = bytes_.word(16);
    // Worked out in 64 bits so that a huge state count can't wrap past the limit. With 100 states
    // and 50 productions it is 20 + 400 + 400 = 820 bytes.
    std::uint64_t implied = headerSize + 4ull * states + 8ull * productions_;
    if (implied > 0xFFFFFFFFull) {
        SSErrorSlot errors;
        errors.raise(ssmsg::tableTooBig);
    }
    // At least one state is needed, as a parse starts in state 0. The bound on implied also keeps
    // the offset table that readRows() reads inside the block.
    if (states == 0 || implied > bytes_.size()
        || !bytes_.has(productionOffset_, std::uint64_t(productions_) * 8))
        readingFailed(name);
    std::uint64_t end = 0;
    // readRows() must come first: it fills rows_, which entriesValid() walks, and proves that the
    // entries lie inside the block.
    if (!readRows(tableMagic, states, end) || !entriesValid())
        readingFailed(name);
    // Each automaton takes at least its header, which bounds the count before anything is reserved.
    if (automata > bytes_.size() / SSLexRuleSet::headerSize)
        readingFailed(name);
    automata_.reserve(automata);
    for (std::uint32_t i = 0; i < automata; ++i) {
        auto automaton = SSLexRuleSet::read(bytes_, end);
        if (!automaton)
            readingFailed(name);
        end += automaton->size();
        automata_.push_back(std::move(*automaton));
    }
    buildLookups();
}

// Finds and checks every row; end becomes the offset behind the rows, where the automata begin.
bool SSYaccParseTable::readRows(std::uint32_t tableMagic, std::uint32_t states, std::uint64_t& end)
{
    std::uint64_t firstRow = bytes_.word(12);
    std::uint64_t next = firstRow;
    std::uint64_t total = 0;
    rows_.reserve(states);
    for (std::uint32_t s = 0; s < states; ++s) {
        std::uint64_t offset = tableMagic == 0 ? next : bytes_.word(headerSize + 4ull * s);
        if (!bytes_.has(offset, rowHeaderSize))
            return false;
        Row row { std::uint32_t(offset), bytes_.word(offset), 0, 0, false };
        std::uint64_t size = rowHeaderSize;
        if (!(row.flags & NoEntries)) {
            row.actions = bytes_.word(offset + 8);
            row.gotos = bytes_.word(offset + 4);
            row.extra = row.flags & ErrorEntry;
            // Summed in 64 bits, so large counts fail the check below instead of wrapping. A row
            // with 3 actions, 2 gotos and an error entry takes 12 + 8 * 6 = 60 bytes.
            size += entrySize * (std::uint64_t(row.actions) + row.gotos + (row.extra ? 1 : 0));
            if (!bytes_.has(offset, size))
                return false;
        }
        rows_.push_back(row);
        next = offset + size;
        total += size;
    }
    end = firstRow + total;
    return true;
}

// Checks each target before lookups use it as an index; Accept and Error carry none. The automaton
// count comes from the header because automata_ is still empty at this point.
bool SSYaccParseTable::entriesValid() const
{
    std::uint32_t states = stateCount();
    for (const Row& row : rows_) {
        for (std::uint32_t i = 0; i < row.actions; ++i) {
            Action a = decode(entry(row, i).word);
            if ((a.kind == Kind::Shift && a.value >= states)
                || (a.kind == Kind::Reduce && a.value >= productions_)
                || (a.kind == Kind::Switch && a.value >= (bytes_.word(4) >> 16)))
                return false;
        }
        for (std::uint32_t i = 0; i < row.gotos + (row.extra ? 1 : 0); ++i) {
            if ((entry(row, row.actions + i).word & valueMask) >= states)
                return false;
        }
    }
    return true;
}

void SSYaccParseTable::buildLookups()
{
    reductions_.reserve(productions_);
    for (std::uint32_t i = 0; i < productions_; ++i) {
        std::uint64_t at = productionOffset_ + std::uint64_t(i) * 8;
        reductions_.push_back(
            { bytes_.provenWord(at), std::int32_t(bytes_.provenWord(at + 4)), 0 });
    }
    gotoSpans_.reserve(rows_.size());
    for (const Row& row : rows_) {
        // Taken before the row's gotos are appended: rows with 2, 0 and 3 gotos get the spans {0,
        // 2}, {2, 0} and {2, 3}.
        gotoSpans_.push_back({ std::uint32_t(gotoEntries_.size()), row.gotos });
        for (std::uint32_t i = 0; i < row.gotos; ++i) {
            Entry e = entry(row, row.actions + i);
            gotoEntries_.push_back({ e.word & valueMask, e.symbol });
        }
    }
    cellStates_ = std::uint32_t(rows_.size());
    buildActionLookup();
    buildGotoLookup();
}

void SSYaccParseTable::buildGotoLookup()
{
    std::map<std::int32_t, std::uint32_t> columnOf;
    for (const Entry& e : gotoEntries_)
        columnOf.try_emplace(e.symbol, std::uint32_t(columnOf.size()));
    // A left-hand side no row names shares the last column, which holds no goto.
    const std::uint32_t none = std::uint32_t(columnOf.size());
    for (Reduction& r : reductions_) {
        auto it = columnOf.find(r.lhs);
        r.gotoColumn = it == columnOf.end() ? none : it->second;
    }
    const std::uint64_t cells = std::uint64_t(none + 1) * cellStates_;
    // A cell holds the target plus 1 in 16 bits, so the state count is bounded too. Returning
    // leaves gotoCells_ empty, and gotoState() then searches the state's span.
    if (cellStates_ >= 0xFFFF || cells > cellLimit)
        return;
    gotoCells_.assign(cells, 0);
    for (std::uint32_t s = 0; s < cellStates_; ++s) {
        const GotoSpan span = gotoSpans_[s];
        // Walked backwards so that the first goto for a symbol is the one kept.
        for (std::uint32_t i = span.count; i-- > 0;) {
            const Entry& e = gotoEntries_[span.first + i];
            // 0 is kept for no goto, so a goto to state 4 is stored as 5.
            gotoCells_[std::size_t(columnOf[e.symbol]) * cellStates_ + s]
                = std::uint16_t(e.word + 1);
        }
    }
}

void SSYaccParseTable::buildActionLookup()
{
    std::int64_t lowest = INT64_MAX;
    std::int64_t highest = INT64_MIN;
    std::uint64_t entries = 0;
    for (const Row& row : rows_) {
        entries += row.actions;
        for (std::uint32_t i = 0; i < row.actions; ++i) {
            std::int64_t symbol = entry(row, i).symbol;
            lowest = std::min(lowest, symbol);
            highest = std::max(highest, symbol);
        }
    }
    if (lowest > highest)
        return;
    // A damaged or unusual table may name symbols far apart, which would make the dense table
    // much larger than the rows; the walk serves it instead.
    std::uint64_t width = std::uint64_t(highest - lowest) + 1;
    if (width > 256 + 4 * entries || width * rows_.size() > cellLimit)
        return;

    // The word of each row's first entry per symbol, then one column per distinct symbol column.
    std::vector<std::uint32_t> cells(width * rows_.size(), 0);
    std::vector<bool> seen(width);
    for (std::size_t s = 0; s < rows_.size(); ++s) {
        std::fill(seen.begin(), seen.end(), false);
        for (std::uint32_t i = 0; i < rows_[s].actions; ++i) {
            Entry e = entry(rows_[s], i);
            std::uint64_t at = std::uint64_t(e.symbol - lowest);
            // A separate flag is needed because a first entry may itself be the word 0, which must
            // still win over a later entry for the same symbol.
            if (!seen[at])
                cells[s * width + at] = e.word;
            seen[at] = true;
        }
    }
    std::map<std::vector<std::uint32_t>, std::uint32_t> distinct;
    std::vector<std::uint32_t> column(rows_.size());
    std::vector<std::uint32_t> columnOf(width);
    for (std::uint64_t symbol = 0; symbol < width; ++symbol) {
        for (std::size_t s = 0; s < rows_.size(); ++s)
            column[s] = cells[s * width + symbol];
        // Equal columns share the number of the first: (A, 0), (A, 0) and (0, B) give 0, 0, 1.
        // Whole words are compared, so a differing recovery mark keeps two columns apart.
        auto [it, added] = distinct.try_emplace(column, std::uint32_t(distinct.size()));
        columnOf[symbol] = it->second;
    }
    // Rows list the frequent symbols first: numbering the columns in the order the rows name them
    // puts the strips a parse mostly reads side by side.
    std::uint32_t columns = std::uint32_t(distinct.size());
    std::vector<std::uint32_t> rank(columns, UINT32_MAX);
    std::uint32_t ranked = 0;
    for (std::uint32_t i = 0; ranked < columns; ++i) {
        bool more = false;
        for (const Row& row : rows_) {
            if (i >= row.actions)
                continue;
            more = true;
            std::uint32_t& r = rank[columnOf[std::uint64_t(entry(row, i).symbol - lowest)]];
            if (r == UINT32_MAX)
                r = ranked++;
        }
        if (!more)
            break;
    }
    for (std::uint32_t& r : rank) {
        if (r == UINT32_MAX)
            r = ranked++;
    }
    for (std::uint32_t& column : columnOf)
        column = rank[column];

    // The extra column stays 0, which reads back as Kind::Error with value 0, for symbols outside
    // the range.
    std::vector<std::uint16_t> compact((columns + 1) * rows_.size(), 0);
    for (std::uint64_t symbol = 0; symbol < width; ++symbol) {
        for (std::size_t s = 0; s < rows_.size(); ++s) {
            Action action = decode(cells[s * width + symbol]);
            // Thirteen bits hold values up to 8191. A larger one gives up before any member is
            // changed, so action() keeps walking the rows. Otherwise a shift to state 5 becomes
            // 0x2005 and a reduction by production 7 becomes 0x4007.
            if (action.value > cellValueMask)
                return;
            compact[std::size_t(columnOf[symbol]) * rows_.size() + s]
                = std::uint16_t((std::uint32_t(action.kind) << cellKindShift) | action.value);
        }
    }
    columnOf_ = std::move(columnOf);
    errorColumn_ = columns;
    actionCells_ = std::move(compact);
    lowestSymbol_ = lowest;
}

// Tests the kind bits from high to low, so the highest one set decides, and a word with none is
// Error. recoveryMark has no effect here: 0x40000005 and 0xC0000005 are both a shift to state 5.
SSYaccParseTable::Action SSYaccParseTable::decode(std::uint32_t word)
{
    std::uint32_t value = word & valueMask;
    if (word & 0x40000000)
        return { Kind::Shift, value };
    if (word & 0x20000000)
        return { Kind::Reduce, value };
    if (word & 0x10000000)
        return { Kind::Accept, 0 };
    if (word & 0x08000000)
        return { Kind::Switch, value };
    return { Kind::Error, 0 };
}

void SSYaccParseTable::invalidProduction()
{
    SSErrorSlot errors;
    errors.raise(ssmsg::parseInvalidTable);
}

SSYaccParseTable::Entry SSYaccParseTable::actionEntry(
    std::uint32_t state, std::uint32_t index) const
{
    return entry(rows_[state], index);
}

// Serves action() when there is no dense table. The first match wins, as in the dense cells, and
// an absent token gives the default Action, which is Error.
SSYaccParseTable::Action SSYaccParseTable::actionInRow(
    std::uint32_t state, std::int32_t token) const
{
    const Row& row = rows_[state];
    for (std::uint32_t i = 0; i < row.actions; ++i) {
        Entry e = entry(row, i);
        if (e.symbol == token)
            return decode(e.word);
    }
    return {};
}

// Tells a listed token from an absent one even where the entry decodes to Error, which action()
// can't.
bool SSYaccParseTable::hasActionSymbol(std::uint32_t state, std::int32_t token) const
{
    const Row& row = rows_[state];
    for (std::uint32_t i = 0; i < row.actions; ++i) {
        if (entry(row, i).symbol == token)
            return true;
    }
    return false;
}

std::optional<std::uint32_t> SSYaccParseTable::errorState(std::uint32_t state) const
{
    const Row& row = rows_[state];
    if (!row.extra)
        return std::nullopt;
    // The extra entry follows the actions and gotos; only its word is used, and entriesValid() has
    // checked the state in it.
    return entry(row, row.actions + row.gotos).word & valueMask;
}

} // namespace marvik

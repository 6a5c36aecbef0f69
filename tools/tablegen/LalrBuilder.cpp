/*
 * Computes an LALR(1) parse table from a grammar. The constructor numbers the terminals densely
 * and computes FIRST sets; run then builds the LR(0) states, finds the lookaheads of their kernel
 * items by propagation, and writes the action and goto rows. The steps depend on this order, since
 * lookaheads are stored by state and kernel position and the rows need the finished lookaheads.
 * Conflicts do not stop the build: they are returned as text in the table.
 */
#include "tools/tablegen/LalrBuilder.h"

#include <algorithm>
#include <map>
#include <set>

namespace marvik::tablegen {
namespace {

// A set of terminals by dense index; the last index stands for the propagation marker.
class TerminalSet {
public:
    // Rounds up to whole 64-bit words: 64 members take one word, 65 take two.
    explicit TerminalSet(int size = 0)
        : words_((size + 63) / 64)
    {
    }
    bool add(int i)
    {
        const std::uint64_t bit = std::uint64_t(1) << (i % 64);
        if (words_[i / 64] & bit)
            return false;
        words_[i / 64] |= bit;
        return true;
    }
    void remove(int i) { words_[i / 64] &= ~(std::uint64_t(1) << (i % 64)); }
    bool has(int i) const { return words_[i / 64] >> (i % 64) & 1; }
    // Returns whether this set grew, which is what ends the fixpoint loops below. Both sets must
    // have been made with the same size, as the words are paired by index.
    bool merge(const TerminalSet& other)
    {
        bool changed = false;
        for (std::size_t w = 0; w < words_.size(); ++w) {
            const std::uint64_t merged = words_[w] | other.words_[w];
            changed |= merged != words_[w];
            words_[w] = merged;
        }
        return changed;
    }

private:
    std::vector<std::uint64_t> words_;
};

// A production with a position in its right side; dot 0 stands before the first symbol. The
// defaulted ordering, by production and then dot, serves the map keys, the sorted kernels and the
// binary search in kernelSlot.
struct Item {
    int production;
    int dot;
    auto operator<=>(const Item&) const = default;
};

class Builder {
public:
    explicit Builder(const Grammar& grammar)
        : g_(grammar)
        , prods_(grammar.productions())
    {
        // The end of input is put in by hand so that it has an index even if no right side
        // mentions it. The ordered set makes dense indexes follow token numbers.
        std::set<int> terminals { Grammar::EndOfInput };
        for (const Production& p : prods_) {
            for (int s : p.rhs) {
                if (!Grammar::isNonterminal(s))
                    terminals.insert(s);
            }
        }
        terminals_.assign(terminals.begin(), terminals.end());
        for (std::size_t i = 0; i < terminals_.size(); ++i)
            terminalIndex_[terminals_[i]] = static_cast<int>(i);
        // The marker takes the index just past the real terminals, so loops that stop below
        // marker_ never see it.
        marker_ = static_cast<int>(terminals_.size());
        setSize_ = marker_ + 1;
        byLhs_.resize(g_.nonterminalCount());
        for (std::size_t i = 0; i < prods_.size(); ++i) {
            // An entry whose left side is not a nonterminal is never predicted, but it keeps its
            // place in prods_, because items and reduce actions use the index as the production
            // number.
            if (Grammar::isNonterminal(prods_[i].lhs))
                byLhs_[prods_[i].lhs - Grammar::FirstNonterminal].push_back(static_cast<int>(i));
        }
        computeFirst();
    }

    ParseTable run()
    {
        buildStates();
        computeLookaheads();
        return makeTable();
    }

private:
    // Gives the symbol after the dot, or 0 for a completed item; 0 therefore cannot serve as a
    // symbol number.
    int symbolAt(const Item& item) const
    {
        const auto& rhs = prods_[item.production].rhs;
        return item.dot < static_cast<int>(rhs.size()) ? rhs[item.dot] : 0;
    }

    void computeFirst()
    {
        const int n = g_.nonterminalCount();
        first_.assign(n, TerminalSet(setSize_));
        nullable_.assign(n, false);
        // Repeats until a whole pass changes nothing, since a production may use a nonterminal
        // whose set is still incomplete. Sets only grow and nullable flags are only set, so the
        // loop ends.
        for (bool changed = true; changed;) {
            changed = false;
            for (const Production& p : prods_) {
                if (!Grammar::isNonterminal(p.lhs))
                    continue;
                const int a = p.lhs - Grammar::FirstNonterminal;
                TerminalSet set(setSize_);
                const bool allNullable = firstOf(p.rhs, 0, set);
                changed |= first_[a].merge(set);
                if (allNullable && !nullable_[a]) {
                    nullable_[a] = true;
                    changed = true;
                }
            }
        }
    }

    // Adds FIRST of rhs[from..] to out; true when that whole tail can derive nothing.
    bool firstOf(const std::vector<int>& rhs, std::size_t from, TerminalSet& out) const
    {
        // If from is already past the end, nothing is added and the result is true; closure1
        // relies on this for a nonterminal that stands last in its production.
        for (std::size_t i = from; i < rhs.size(); ++i) {
            if (!Grammar::isNonterminal(rhs[i])) {
                out.add(terminalIndex_.at(rhs[i]));
                return false;
            }
            const int a = rhs[i] - Grammar::FirstNonterminal;
            out.merge(first_[a]);
            if (!nullable_[a])
                return false;
        }
        return true;
    }

    // Adds the items predicted by a kernel, without lookaheads. The vector grows while it is
    // walked, hence the index instead of an iterator, and the added flags keep left-recursive
    // lists from expanding forever.
    std::vector<Item> closure0(const std::vector<Item>& kernel) const
    {
        std::vector<Item> items = kernel;
        std::vector<bool> added(g_.nonterminalCount());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int x = symbolAt(items[i]);
            if (!Grammar::isNonterminal(x) || added[x - Grammar::FirstNonterminal])
                continue;
            added[x - Grammar::FirstNonterminal] = true;
            for (int p : byLhs_[x - Grammar::FirstNonterminal])
                items.push_back({ p, 0 });
        }
        return items;
    }

    void buildStates()
    {
        std::map<std::vector<Item>, int> ids;
        // State 0 starts at the beginning of production 0, so that entry must be the start
        // production.
        kernels_.push_back({ { 0, 0 } });
        ids[kernels_[0]] = 0;
        // States found on the way are appended to kernels_ and handled by this same loop. Each
        // pass appends one entry to goto_, which keeps the two vectors parallel.
        for (std::size_t s = 0; s < kernels_.size(); ++s) {
            std::map<int, std::vector<Item>> bySymbol;
            for (const Item& item : closure0(kernels_[s])) {
                const int x = symbolAt(item);
                if (x != 0)
                    bySymbol[x].push_back({ item.production, item.dot + 1 });
            }
            std::map<int, int> transitions;
            for (auto& [x, kernel] : bySymbol) {
                // Sorting gives equal item sets one form, so they find the same state in ids;
                // kernelSlot also needs this order.
                std::sort(kernel.begin(), kernel.end());
                // The size is read before the new kernel is appended, so it is the index the
                // kernel will get.
                auto [it, added] = ids.emplace(kernel, static_cast<int>(kernels_.size()));
                if (added)
                    kernels_.push_back(kernel);
                transitions[x] = it->second;
            }
            goto_.push_back(std::move(transitions));
        }
    }

    // Closure of LR(1) items: each item's lookaheads flow to the items it predicts.
    std::map<Item, TerminalSet> closure1(std::map<Item, TerminalSet> items) const
    {
        std::vector<Item> work;
        for (const auto& [item, la] : items)
            work.push_back(item);
        while (!work.empty()) {
            const Item item = work.back();
            work.pop_back();
            const int x = symbolAt(item);
            if (!Grammar::isNonterminal(x))
                continue;
            // A predicted item can be followed by whatever starts the tail after x. If that tail
            // can vanish, what follows the current item can follow the predicted one too.
            TerminalSet la(setSize_);
            if (firstOf(prods_[item.production].rhs, item.dot + 1, la))
                la.merge(items.at(item));
            for (int p : byLhs_[x - Grammar::FirstNonterminal]) {
                auto [it, added] = items.try_emplace(Item { p, 0 }, setSize_);
                // The merge stands first so that it also runs for a new item. A new item is queued
                // even when its set is empty, as its own predictions are still to be made; an old
                // one is queued again only if it gained a lookahead.
                if (it->second.merge(la) || added)
                    work.push_back(it->first);
            }
        }
        return items;
    }

    // Maps a kernel item to its place in the flat lookaheads_ vector. The item must belong to that
    // state's kernel, since the search result is not checked.
    int kernelSlot(int state, const Item& item) const
    {
        const auto& kernel = kernels_[state];
        const auto pos = std::lower_bound(kernel.begin(), kernel.end(), item) - kernel.begin();
        return kernelBase_[state] + static_cast<int>(pos);
    }

    void computeLookaheads()
    {
        for (const auto& kernel : kernels_) {
            kernelBase_.push_back(static_cast<int>(lookaheads_.size()));
            lookaheads_.resize(lookaheads_.size() + kernel.size(), TerminalSet(setSize_));
        }
        std::vector<std::vector<int>> propagatesTo(lookaheads_.size());
        for (std::size_t s = 0; s < kernels_.size(); ++s) {
            for (const Item& k : kernels_[s]) {
                // The marker stands for the still unknown lookaheads of this one kernel item.
                // Where it turns up in the closure, those lookaheads will flow; the real terminals
                // found there hold whatever they are.
                TerminalSet marker(setSize_);
                marker.add(marker_);
                const int from = kernelSlot(static_cast<int>(s), k);
                for (const auto& [item, la] : closure1({ { k, marker } })) {
                    const int x = symbolAt(item);
                    if (x == 0)
                        continue;
                    // With the dot after a tag token and before its attribute list, the closure
                    // gives the list items TagEnd and the attribute tokens as lookaheads, all
                    // spontaneous. Only the tag item itself still carries the marker, so only its
                    // successor gets a propagation link.
                    const int to = kernelSlot(goto_[s].at(x), { item.production, item.dot + 1 });
                    TerminalSet spontaneous = la;
                    spontaneous.remove(marker_);
                    lookaheads_[to].merge(spontaneous);
                    if (la.has(marker_))
                        propagatesTo[from].push_back(to);
                }
            }
        }
        // Passes lookaheads along the links until no set grows; one pass may not be enough,
        // because links can form chains and cycles.
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t from = 0; from < propagatesTo.size(); ++from) {
                for (int to : propagatesTo[from])
                    changed |= lookaheads_[to].merge(lookaheads_[from]);
            }
        }
    }

    // Collects the distinct actions for a terminal in the order of arrival, so more than one word
    // means a conflict.
    void addAction(
        std::map<int, std::vector<std::uint32_t>>& actions, int terminal, std::uint32_t word)
    {
        auto& words = actions[terminal];
        if (std::find(words.begin(), words.end(), word) == words.end())
            words.push_back(word);
    }

    std::string describeAction(std::uint32_t word) const
    {
        // The low 27 bits carry the state or production number; a word with neither flag is the
        // accept action.
        if (word & ShiftAction)
            return "shift to state " + std::to_string(word & 0x7FFFFFF);
        if (word & ReduceAction)
            return "reduce " + g_.describe(word & 0x7FFFFFF);
        return "accept";
    }

    ParseTable makeTable()
    {
        ParseTable table;
        for (const Production& p : prods_)
            table.productions.push_back({ static_cast<int>(p.rhs.size()), p.lhs });
        for (std::size_t s = 0; s < kernels_.size(); ++s) {
            std::map<int, std::vector<std::uint32_t>> actions;
            ParseRow row;
            for (const auto& [x, target] : goto_[s]) {
                if (Grammar::isNonterminal(x))
                    row.gotos.push_back({ x, static_cast<std::uint32_t>(target) });
                else if (x == Grammar::EndOfInput)
                    addAction(actions, x, AcceptAction);
                else
                    addAction(actions, x, ShiftAction | static_cast<std::uint32_t>(target));
            }
            // Only kernel lookaheads are stored, so the closure is computed again with the final
            // sets. This is what finds reductions of empty productions, such as an empty attribute
            // list, whose items at dot 0 are not in the kernel.
            std::map<Item, TerminalSet> kernel;
            for (const Item& k : kernels_[s])
                kernel.emplace(k, lookaheads_[kernelSlot(static_cast<int>(s), k)]);
            for (const auto& [item, la] : closure1(kernel)) {
                // Production 0 is never reduced, as accepting takes its place.
                if (symbolAt(item) != 0 || item.production == 0)
                    continue;
                for (int t = 0; t < marker_; ++t) {
                    if (la.has(t))
                        addAction(actions, terminals_[t],
                            ReduceAction | static_cast<std::uint32_t>(item.production));
                }
            }
            for (const auto& [terminal, words] : actions) {
                // The first action wins. Shifts were added before reductions, so a shift beats a
                // reduction, and between reductions the lower production number comes first by the
                // item order.
                row.actions.push_back({ terminal, words.front() });
                if (words.size() == 1)
                    continue;
                std::string text
                    = "state " + std::to_string(s) + " on " + g_.symbolName(terminal) + ":";
                for (std::uint32_t w : words)
                    text += " [" + describeAction(w) + "]";
                table.conflicts.push_back(text);
            }
            orderActions(row);
            table.rows.push_back(std::move(row));
        }
        return table;
    }

    // The runtime walks a row's actions in order: the symbols the grammar names as frequent come
    // first, in its order, the others after them by number.
    void orderActions(ParseRow& row) const
    {
        const auto& frequent = g_.frequentSymbols();
        auto rank = [&](int symbol) {
            // A symbol not found gets the rank one past the last frequent one, and the stable sort
            // keeps those in number order. With frequent symbols 2, 1 and actions on 1, 2, 135,
            // the ranks are 1, 0, 2 and the row becomes 2, 1, 135.
            const auto at = std::find(frequent.begin(), frequent.end(), symbol);
            return at - frequent.begin();
        };
        std::stable_sort(row.actions.begin(), row.actions.end(),
            [&](const auto& a, const auto& b) { return rank(a.first) < rank(b.first); });
    }

    // Both references point into the caller's grammar, which must outlive the builder.
    const Grammar& g_;
    const std::vector<Production>& prods_;
    std::vector<int> terminals_;
    std::map<int, int> terminalIndex_;
    int marker_ = 0;
    int setSize_ = 0;
    std::vector<std::vector<int>> byLhs_;
    std::vector<TerminalSet> first_;
    std::vector<bool> nullable_;
    std::vector<std::vector<Item>> kernels_;
    std::vector<std::map<int, int>> goto_;
    // Index of each state's first slot in lookaheads_; the slots of a state follow its sorted
    // kernel.
    std::vector<int> kernelBase_;
    std::vector<TerminalSet> lookaheads_;
};

} // namespace

ParseTable LalrBuilder::build(const Grammar& grammar)
{
    return Builder(grammar).run();
}

} // namespace marvik::tablegen

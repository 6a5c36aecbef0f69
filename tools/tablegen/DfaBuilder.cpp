/*
 * Turns the rules of an expression list into a deterministic automaton in three steps. Each
 * pattern becomes a fragment of a nondeterministic automaton, joined to one common start state;
 * sets of those states become the states of a Dfa; finally, states that behave alike are merged
 * and renumbered. States are referred to by their vector index throughout, and -1 stands for no
 * transition or no rule. A list without rules gives a single state that accepts nothing.
 */
#include "tools/tablegen/Dfa.h"

#include <algorithm>
#include <deque>
#include <map>

namespace marvik::tablegen {
namespace {

// Holds free moves in epsilon and at most one consuming move, to target on any symbol in on. A
// rule of 0 or more marks the end of that rule's pattern.
struct NfaState {
    std::vector<int> epsilon;
    SymbolBits on;
    int target = -1;
    int rule = -1;
};

struct Fragment {
    int start;
    int end;
};

class Nfa {
public:
    std::vector<NfaState> states;

    int add()
    {
        states.emplace_back();
        return static_cast<int>(states.size()) - 1;
    }

    // Adds the states of a pattern recursively and returns its entry and exit. Every call creates
    // its own two states, so fragments share none and can be linked by free moves alone. The
    // states are reached by index because the recursion grows the vector, which would invalidate
    // references.
    Fragment build(const Pattern& pattern)
    {
        const int start = add();
        const int end = add();
        switch (pattern.kind()) {
        case Pattern::Kind::Empty:
            states[start].epsilon.push_back(end);
            break;
        case Pattern::Kind::Symbols:
            states[start].on = pattern.symbols();
            states[start].target = end;
            break;
        case Pattern::Kind::Sequence: {
            // Chains the parts: for two parts the links are start to the first, first to second,
            // second to end. Without parts, start links straight to end and matches the empty
            // text.
            int last = start;
            for (const Pattern& part : pattern.parts()) {
                const Fragment f = build(part);
                states[last].epsilon.push_back(f.start);
                last = f.end;
            }
            states[last].epsilon.push_back(end);
            break;
        }
        case Pattern::Kind::Alternation:
            for (const Pattern& part : pattern.parts()) {
                const Fragment f = build(part);
                states[start].epsilon.push_back(f.start);
                states[f.end].epsilon.push_back(end);
            }
            break;
        // Zero or more times: start to end skips the part, and the part's exit leads both back to
        // its entry and on to end.
        case Pattern::Kind::Repetition: {
            const Fragment f = build(pattern.parts().front());
            states[start].epsilon.push_back(f.start);
            states[start].epsilon.push_back(end);
            states[f.end].epsilon.push_back(f.start);
            states[f.end].epsilon.push_back(end);
            break;
        }
        }
        return { start, end };
    }

    // Extends a set with everything reachable by free moves. The input must hold no duplicates, as
    // they would be kept; the sets passed here have none, because each consuming state has a
    // target of its own.
    std::vector<int> closure(std::vector<int> set) const
    {
        std::vector<bool> seen(states.size());
        std::vector<int> stack = set;
        for (int s : set)
            seen[s] = true;
        while (!stack.empty()) {
            const int s = stack.back();
            stack.pop_back();
            for (int t : states[s].epsilon) {
                if (seen[t])
                    continue;
                seen[t] = true;
                set.push_back(t);
                stack.push_back(t);
            }
        }
        // Sorted so that the same states always form the same map key, whatever order they were
        // found in.
        std::sort(set.begin(), set.end());
        return set;
    }
};

Dfa subsetConstruction(const ExpressionList& list)
{
    Nfa nfa;
    const int start = nfa.add();
    for (std::size_t i = 0; i < list.rules.size(); ++i) {
        const Fragment f = nfa.build(list.rules[i].pattern);
        nfa.states[start].epsilon.push_back(f.start);
        nfa.states[f.end].rule = static_cast<int>(i);
    }

    Dfa dfa;
    std::map<std::vector<int>, int> ids;
    std::vector<std::vector<int>> sets;
    // Gives a set its state number, adding it to sets when it is new. The number equals the set's
    // index in sets, which also serves as the list of states still to be expanded.
    auto stateOf = [&](std::vector<int> set) {
        auto [it, added] = ids.emplace(std::move(set), static_cast<int>(sets.size()));
        if (added)
            sets.push_back(it->first);
        return it->second;
    };
    // Must come first, so that the start set gets number 0.
    stateOf(nfa.closure({ start }));
    // The bound is read anew each round because stateOf appends to sets; the loop ends once no row
    // leads to a new set.
    for (std::size_t d = 0; d < sets.size(); ++d) {
        std::array<int, AlphabetSize> row;
        row.fill(-1);
        std::map<std::vector<int>, int> movedCache;
        int rule = -1;
        for (int s : sets[d]) {
            const int r = nfa.states[s].rule;
            // The lowest rule index wins: if rules 0 and 3 both end in this set, the state gets
            // the record of rule 0.
            if (r >= 0 && (rule < 0 || r < rule))
                rule = r;
        }
        for (unsigned symbol = 0; symbol < AlphabetSize; ++symbol) {
            std::vector<int> moved;
            for (int s : sets[d]) {
                if (nfa.states[s].target >= 0 && nfa.states[s].on[symbol])
                    moved.push_back(nfa.states[s].target);
            }
            if (moved.empty())
                continue;
            // Many symbols usually lead to the same targets, so the closure is computed once per
            // distinct target list in a row.
            auto cached = movedCache.find(moved);
            if (cached == movedCache.end())
                cached = movedCache.emplace(moved, stateOf(nfa.closure(moved))).first;
            row[symbol] = cached->second;
        }
        dfa.next.push_back(row);
        dfa.records.push_back(rule >= 0 ? list.rules[rule].record : AcceptRecord {});
    }
    return dfa;
}

// Moore's partition refinement: states with equal records whose transitions lead to equal
// classes are merged; the result is numbered in breadth-first order from the start state so
// that the same rules always give the same bytes.
Dfa minimise(const Dfa& dfa)
{
    const int n = dfa.stateCount();
    std::vector<int> cls(n);
    int classCount = 0;
    {
        // The first partition numbers the distinct records in the order they appear; a record seen
        // before keeps its number.
        std::map<AcceptRecord, int> byRecord;
        for (int i = 0; i < n; ++i)
            cls[i]
                = byRecord.emplace(dfa.records[i], static_cast<int>(byRecord.size())).first->second;
        classCount = static_cast<int>(byRecord.size());
    }
    for (;;) {
        std::map<std::vector<int>, int> bySignature;
        std::vector<int> refined(n);
        for (int i = 0; i < n; ++i) {
            // Starting the signature with the state's own class means that a round can split
            // classes but never join them. An unchanged count therefore proves an unchanged
            // partition. For example, two states of class 1 separate when one moves to class 0 on
            // some symbol and the other has no move there.
            std::vector<int> signature { cls[i] };
            for (int t : dfa.next[i])
                signature.push_back(t < 0 ? -1 : cls[t]);
            refined[i]
                = bySignature.emplace(std::move(signature), static_cast<int>(bySignature.size()))
                      .first->second;
        }
        const int refinedCount = static_cast<int>(bySignature.size());
        cls = std::move(refined);
        if (refinedCount == classCount)
            break;
        classCount = refinedCount;
    }

    std::vector<int> representative(classCount, -1);
    // Counting down leaves the lowest-numbered state of each class as its representative; in a
    // finished partition, any member would have equivalent transitions.
    for (int i = n - 1; i >= 0; --i)
        representative[cls[i]] = i;
    std::vector<int> order(classCount, -1);
    std::deque<int> queue { cls[0] };
    // Seeding the walk with the class of old state 0 keeps the start state at 0 in the result.
    order[cls[0]] = 0;
    int numbered = 1;
    Dfa result;
    while (!queue.empty()) {
        const int c = queue.front();
        queue.pop_front();
        for (int t : dfa.next[representative[c]]) {
            if (t >= 0 && order[cls[t]] < 0) {
                order[cls[t]] = numbered++;
                queue.push_back(cls[t]);
            }
        }
    }
    result.next.resize(numbered);
    result.records.resize(numbered);
    for (int c = 0; c < classCount; ++c) {
        if (order[c] < 0)
            continue;
        const int from = representative[c];
        for (unsigned symbol = 0; symbol < AlphabetSize; ++symbol) {
            const int t = dfa.next[from][symbol];
            // Targets go through two mappings, old state to class and class to new number. The
            // walk above has numbered every class that a numbered class can reach.
            result.next[order[c]][symbol] = t < 0 ? -1 : order[cls[t]];
        }
        result.records[order[c]] = dfa.records[from];
    }
    return result;
}

} // namespace

Dfa DfaBuilder::build(const ExpressionList& list)
{
    return minimise(subsetConstruction(list));
}

} // namespace marvik::tablegen

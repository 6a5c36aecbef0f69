/*
 * Collects a grammar's symbols and numbered productions, then reports what is inconsistent.
 * Productions may arrive in any order and leave gaps while the grammar is being filled, so
 * problems() is meaningful only after the last add(). The name functions turn symbols and
 * productions back into text for messages.
 */
#include "tools/tablegen/Grammar.h"

#include <set>

namespace marvik::tablegen {

// Returns the existing symbol for a known name, otherwise the next free one: the first name gets
// 16385, the second 16386. A misspelt name thus becomes a new symbol, which problems() reports if
// it is given no production.
int Grammar::nonterminal(const std::string& name)
{
    auto found = nonterminals_.find(name);
    if (found != nonterminals_.end())
        return found->second;
    const int symbol = FirstNonterminal + nonterminalCount();
    nonterminals_.emplace(name, symbol);
    nonterminalNames_.push_back(name);
    return symbol;
}

void Grammar::setStart(int symbol)
{
    add(0, 0, { symbol, EndOfInput }, "start");
}

void Grammar::add(int number, int lhs, std::vector<int> rhs, const std::string& name)
{
    if (number < 0)
        return;
    // Adding number 5 to an empty grammar makes six slots; 0 to 4 stay undefined until they are
    // added.
    if (static_cast<std::size_t>(number) >= productions_.size())
        productions_.resize(number + 1);
    Production& p = productions_[number];
    // A repeated number is noted here because the later definition replaces the earlier one,
    // leaving no trace for problems() to find.
    if (p.defined)
        duplicates_.push_back("production " + std::to_string(number) + " is defined twice");
    p = { lhs, std::move(rhs), name, true };
}

std::vector<std::string> Grammar::problems() const
{
    std::vector<std::string> result = duplicates_;
    std::set<int> withProductions;
    std::set<std::string> names;
    for (std::size_t i = 0; i < productions_.size(); ++i) {
        const Production& p = productions_[i];
        if (!p.defined)
            result.push_back("production " + std::to_string(i) + " is missing");
        else
            withProductions.insert(p.lhs);
        // Unnamed productions are exempt, so any number of them may exist.
        if (!p.name.empty() && !names.insert(p.name).second)
            result.push_back("production name " + p.name + " is used twice");
    }
    if (productions_.empty() || !productions_[0].defined)
        result.push_back("no start production");
    for (int i = 0; i < nonterminalCount(); ++i) {
        if (!withProductions.count(FirstNonterminal + i))
            result.push_back("nonterminal " + nonterminalNames_[i] + " has no production");
    }
    return result;
}

std::string Grammar::symbolName(int symbol) const
{
    // Left side 0 and end of input are tested before the terminal names, so names given to those
    // numbers are not used.
    if (symbol == 0)
        return "$start";
    if (isNonterminal(symbol) && symbol - FirstNonterminal < nonterminalCount())
        return nonterminalNames_[symbol - FirstNonterminal];
    if (symbol == EndOfInput)
        return "$end";
    auto found = terminalNames_.find(symbol);
    return found != terminalNames_.end() ? found->second : std::to_string(symbol);
}

std::string Grammar::describe(int production, int dot) const
{
    const Production& p = productions_[production];
    std::string text = symbolName(p.lhs) + " ->";
    // Runs one step past the last symbol so that a dot equal to the length appears at the end; the
    // default of -1 matches no position and prints none.
    for (std::size_t i = 0; i <= p.rhs.size(); ++i) {
        if (static_cast<int>(i) == dot)
            text += " .";
        if (i < p.rhs.size())
            text += " " + symbolName(p.rhs[i]);
    }
    return text + " (production " + std::to_string(production) + ")";
}

} // namespace marvik::tablegen

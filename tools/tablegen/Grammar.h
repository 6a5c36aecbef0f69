#pragma once

#include <map>
#include <string>
#include <vector>

namespace marvik::tablegen {

struct Production {
    int lhs = 0;
    std::vector<int> rhs;
    std::string name;
    bool defined = false;
};

// A context-free grammar with fixed production numbers. Terminals are the lexer's token numbers
// (end of input is -1); nonterminals are numbered from 16385 in the order they are first named.
// Production 0 is the augmented start production: left side 0, the start symbol and end of input.
class Grammar {
public:
    static constexpr int EndOfInput = -1;
    static constexpr int FirstNonterminal = 16385;
    static bool isNonterminal(int symbol) { return symbol >= FirstNonterminal; }

    int nonterminal(const std::string& name);
    void nameTerminal(int token, const std::string& name) { terminalNames_[token] = name; }
    void setStart(int symbol);
    // Terminals listed first in every row of the parse table, most frequent first, so that the
    // runtime's linear walk finds them soonest; the order of a row changes nothing else.
    void setFrequentSymbols(std::vector<int> symbols) { frequent_ = std::move(symbols); }
    const std::vector<int>& frequentSymbols() const { return frequent_; }
    void add(int number, int lhs, std::vector<int> rhs, const std::string& name = {});

    // Missing or doubly defined production numbers and nonterminals without productions.
    std::vector<std::string> problems() const;

    const std::vector<Production>& productions() const { return productions_; }
    int nonterminalCount() const { return static_cast<int>(nonterminalNames_.size()); }
    std::string symbolName(int symbol) const;
    std::string describe(int production, int dot = -1) const;

private:
    std::vector<Production> productions_;
    std::vector<std::string> nonterminalNames_;
    std::map<std::string, int> nonterminals_;
    std::map<int, std::string> terminalNames_;
    std::vector<std::string> duplicates_;
    std::vector<int> frequent_;
};

} // namespace marvik::tablegen

/*
 * Runs the whole generation from description text to finished output strings, without touching the
 * file system. The description yields a grammar, which becomes the parse table, and expression
 * lists, which become one automaton each; the writers then serialize both. Each stage that finds
 * problems ends the run before the next begins, so callers must look at problems before using any
 * other field.
 */
#include "tools/tablegen/TableGenerator.h"

#include "tools/tablegen/CyssWriter.h"
#include "tools/tablegen/HtmlGrammar.h"
#include "tools/tablegen/HtmlLexicon.h"
#include "tools/tablegen/HtmlNames.h"
#include "tools/tablegen/LalrBuilder.h"
#include "tools/tablegen/ResourceSourceWriter.h"
#include "tools/tablegen/SymbolHeaderWriter.h"
#include "tools/tablegen/XlssWriter.h"

#include <stdexcept>

namespace marvik::tablegen {

TableGenerator::Output TableGenerator::run(std::istream& in)
{
    Output out;
    try {
        const HtmlDescription description = HtmlDescription::read(in);
        const Grammar grammar = HtmlGrammar::build(description);
        out.problems = description.tokenProblems();
        for (const std::string& problem : grammar.problems())
            out.problems.push_back(problem);
        // Token and grammar problems are gathered together so one run reports them all, but the
        // table is built only from a grammar that has none.
        if (!out.problems.empty())
            return out;
        const ParseTable table = LalrBuilder::build(grammar);
        if (!table.conflicts.empty()) {
            out.problems = table.conflicts;
            return out;
        }
        std::vector<Dfa> automata;
        int lexerStates = 0;
        for (const ExpressionList& list : HtmlLexicon::build(description)) {
            // The order of the lists must be kept: an automaton's position in the table is the
            // number by which accept records refer to it.
            automata.push_back(DfaBuilder::build(list));
            lexerStates += automata.back().stateCount();
        }
        out.lexerTable = XlssWriter::write(automata);
        out.parseTable = CyssWriter::write(table);
        out.header = SymbolHeaderWriter::write(
            HtmlNames::tokens(description), grammar, static_cast<int>(automata.size()));
        out.source = ResourceSourceWriter::write(out.lexerTable, out.parseTable);
        out.summary = std::to_string(automata.size()) + " expression lists with "
            + std::to_string(lexerStates) + " states, " + std::to_string(out.lexerTable.size())
            + " bytes; " + std::to_string(grammar.productions().size()) + " productions, "
            + std::to_string(grammar.nonterminalCount()) + " nonterminals, "
            + std::to_string(table.rows.size()) + " states, "
            + std::to_string(out.parseTable.size()) + " bytes";
    } catch (const std::runtime_error& e) {
        // A failure in a late writer can leave earlier fields filled, so a non-empty lexerTable
        // alone does not mean success. Exceptions not derived from std::runtime_error pass through
        // to the caller.
        out.problems.push_back(e.what());
    }
    return out;
}

} // namespace marvik::tablegen

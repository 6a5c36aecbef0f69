/*
 * Rewrites a Jet statement in one left-to-right pass, copying to the output whatever SQLite reads
 * the same way. Each step looks at the character at the current position, handles one token and
 * moves past it, so quoted text, names and comments are consumed whole and nothing inside them is
 * mistaken for syntax. A stack of open brackets lets the closing bracket of an IsNull call receive
 * its IS NULL. The pass checks only what it must understand; other mistakes are left for the
 * engine to report.
 */
#include "platform/dao/JetDialect.h"

#include "platform/dao/DaoError.h"

#include <strings.h>
#include <vector>

namespace platform::dao {
namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Bytes from 0x80 up count as letters, which keeps UTF-8 names in one piece.
bool isNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'
        || static_cast<unsigned char>(c) >= 0x80;
}

bool isNamePart(char c)
{
    return isNameStart(c) || (c >= '0' && c <= '9') || c == '$';
}

// The position after the quote that closes the quoted run starting at start; a doubled quote
// stands for itself.
size_t quotedEnd(std::string_view sql, size_t start, char quote)
{
    for (size_t i = start + 1; i < sql.size(); ++i) {
        if (sql[i] != quote)
            continue;
        // Two quotes in a row are content, so both are passed over and the search goes on.
        if (i + 1 < sql.size() && sql[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    throw DaoError(DaoError::SyntaxError, "Syntax error in string in query expression.");
}

// The content of a quoted run with doubled quotes made single.
std::string unquoted(std::string_view run, char quote)
{
    std::string text;
    // Expects a run delimited by quotedEnd, so inner quotes come in pairs; skipping the second of
    // each turns "a""b" into a"b.
    for (size_t i = 1; i + 1 < run.size(); ++i) {
        text += run[i];
        if (run[i] == quote)
            ++i;
    }
    return text;
}

// The reverse of unquoted: the text it's with a single quote becomes 'it''s'.
std::string sqlQuoted(std::string_view text, char quote)
{
    std::string run(1, quote);
    for (char c : text) {
        run += c;
        if (c == quote)
            run += quote;
    }
    run += quote;
    return run;
}

// Holds only a view of the statement, so the caller's text must outlive it. Position, output and
// bracket stack carry over from token to token, so one object serves one statement.
class Rewriter {
public:
    explicit Rewriter(std::string_view sql)
        : sql_(sql)
    {
    }

    std::string run()
    {
        while (at_ < sql_.size()) {
            if (!step())
                break;
        }
        return out_;
    }

private:
    // Handles the token at at_; false once the statement has ended.
    bool step()
    {
        const char c = sql_[at_];
        const char next = at_ + 1 < sql_.size() ? sql_[at_ + 1] : '\0';
        if (c == '\'' || c == '`')
            copyQuoted(c);
        else if (c == '"')
            textLiteral();
        else if (c == '[')
            bracketedName();
        else if (c == '-' && next == '-')
            skipComment("\n");
        else if (c == '/' && next == '*')
            skipComment("*/");
        else if (isNameStart(c))
            name();
        else if (c == '(')
            openBracket(false);
        else if (c == ')')
            closeBracket();
        else if (c == ';')
            return endOfStatement();
        else
            out_ += sql_[at_++];
        return true;
    }

    void copyQuoted(char quote)
    {
        const size_t end = quotedEnd(sql_, at_, quote);
        out_ += sql_.substr(at_, end - at_);
        at_ = end;
    }

    void textLiteral()
    {
        // The whole text is taken at once, so brackets in a like pattern such as "[a-z]*" are not
        // read as a name.
        const size_t end = quotedEnd(sql_, at_, '"');
        out_ += sqlQuoted(unquoted(sql_.substr(at_, end - at_), '"'), '\'');
        at_ = end;
    }

    void bracketedName()
    {
        // The first "]" closes the name. A double quote inside is doubled on output, so [a"b]
        // becomes "a""b".
        const size_t close = sql_.find(']', at_ + 1);
        if (close == std::string_view::npos)
            throw DaoError(DaoError::SyntaxError, "Syntax error: a bracketed name is not closed.");
        out_ += sqlQuoted(sql_.substr(at_ + 1, close - at_ - 1), '"');
        at_ = close + 1;
    }

    void skipComment(std::string_view terminator)
    {
        const size_t end = sql_.find(terminator, at_ + 2);
        at_ = end == std::string_view::npos ? sql_.size() : end + terminator.size();
        out_ += ' ';
    }

    void name()
    {
        const size_t start = at_;
        while (at_ < sql_.size() && isNamePart(sql_[at_]))
            ++at_;
        const std::string_view word = sql_.substr(start, at_ - start);
        size_t after = at_;
        while (after < sql_.size() && isBlank(sql_[after]))
            ++after;
        // The whole word is compared, so IsNullable( is left alone, and a bracket must follow, so
        // a column called IsNull stays a name. Blanks before the bracket are dropped only for a
        // call; otherwise the next steps copy them.
        if (word.size() == 6 && strncasecmp(word.data(), "IsNull", 6) == 0 && after < sql_.size()
            && sql_[after] == '(') {
            at_ = after;
            openBracket(true);
            return;
        }
        out_ += word;
    }

    void openBracket(bool isNullCall)
    {
        brackets_.push_back(isNullCall);
        out_ += isNullCall ? "((" : "(";
        ++at_;
    }

    void closeBracket()
    {
        ++at_;
        // IsNull(f(x)) pushes true, then false. The first ")" pops false and is copied; the second
        // pops true and gives ((f(x)) IS NULL). A ")" with no partner is copied as it is, for the
        // engine to reject.
        const bool isNullCall = !brackets_.empty() && brackets_.back();
        if (!brackets_.empty())
            brackets_.pop_back();
        out_ += isNullCall ? ") IS NULL)" : ")";
    }

    bool endOfStatement()
    {
        // Further semicolons and blanks are accepted, but a comment after the ";" counts as extra
        // characters and throws.
        for (size_t i = at_ + 1; i < sql_.size(); ++i) {
            if (!isBlank(sql_[i]) && sql_[i] != ';')
                throw DaoError(
                    DaoError::CharactersAfterEnd, "Characters found after end of SQL statement.");
        }
        return false;
    }

    std::string_view sql_;
    size_t at_ = 0;
    std::string out_;
    std::vector<bool> brackets_; // per open bracket: whether it is an IsNull call's
};

} // namespace

std::string JetDialect::toSqlite(std::string_view jetSql)
{
    return Rewriter(jetSql).run();
}

} // namespace platform::dao

/*
 * Walks a token list with one forward cursor and evaluates constant expressions straight to
 * numbers, building no tree. Tests look ahead through Peek, the Accept and Expect methods consume
 * through Next, and Combine and Term call each other for parentheses. Define stores results that
 * later terms read back, so a name must be defined before it is used. Errors leave by throwing an
 * RcError.
 */
#include "tools/rc/token_stream.h"

#include "tools/rc/name_table.h"

#include <strings.h>

namespace rc {

TokenStream::TokenStream(std::string file, std::vector<Token> tokens)
    : file(std::move(file))
    , tokens(std::move(tokens))
{
}

// Looking past the end gives the last token, so the list must hold at least one.
const Token& TokenStream::Peek(size_t ahead) const
{
    size_t i = pos + ahead;
    return i < tokens.size() ? tokens[i] : tokens.back();
}

const Token& TokenStream::Next()
{
    const Token& t = Peek();
    // The cursor stops on the last token, so further calls return that token again instead of
    // running off the list.
    if (pos < tokens.size() - 1)
        ++pos;
    previousLine = t.line;
    return t;
}

bool TokenStream::IsPunct(const char* p, size_t ahead) const
{
    return Peek(ahead).kind == TOKEN_PUNCT && Peek(ahead).text == p;
}

bool TokenStream::IsWord(const char* word, size_t ahead) const
{
    return Peek(ahead).kind == TOKEN_IDENT && strcasecmp(Peek(ahead).text.c_str(), word) == 0;
}

bool TokenStream::AcceptPunct(const char* p)
{
    if (!IsPunct(p))
        return false;
    Next();
    return true;
}

bool TokenStream::AcceptWord(const char* word)
{
    if (!IsWord(word))
        return false;
    Next();
    return true;
}

void TokenStream::ExpectPunct(const char* p, const char* what)
{
    // A missing separator belongs to the line of what it should follow.
    if (!AcceptPunct(p))
        FailAt(previousLine ? previousLine : Line(), std::string("expected '") + p + "' " + what);
}

bool TokenStream::AcceptBegin() { return AcceptPunct("{") || AcceptWord("BEGIN"); }

bool TokenStream::AcceptEnd() { return AcceptPunct("}") || AcceptWord("END"); }

std::string TokenStream::ExpectString(const char* what)
{
    if (Peek().kind != TOKEN_STRING)
        Fail(std::string("expected a string for ") + what);
    return Next().text;
}

void TokenStream::Fail(const std::string& message) const { FailAt(Line(), message); }

void TokenStream::FailAt(int line, const std::string& message) const { throw RcError { file, line, message }; }

// A sign or tilde binds to one term only: -1 + 3 is 2, not -4.
long TokenStream::Term(const char* what)
{
    if (AcceptPunct("-"))
        return -Term(what);
    if (AcceptPunct("~"))
        return ~Term(what);
    if (AcceptPunct("(")) {
        long v = Expression(what);
        ExpectPunct(")", "to close the parenthesis");
        return v;
    }
    const Token& t = Peek();
    if (t.kind == TOKEN_NUMBER) {
        Next();
        return t.number;
    }
    if (t.kind == TOKEN_IDENT) {
        long v = 0;
        // Script defines are tried first, so they override a built-in constant of the same name.
        if (IsDefined(t.text)) {
            Next();
            return Defined(t.text);
        }
        if (LookupConstant(t.text, &v)) {
            Next();
            return v;
        }
        Fail(std::string("unknown ") + what + " '" + t.text + "'");
    }
    if (t.kind == TOKEN_END || t.kind == TOKEN_END_DEFINE)
        Fail(std::string("missing ") + what);
    Fail(std::string("expected a ") + what + ", found '" + t.text + "'");
}

long TokenStream::Expression(const char* what) { return Combine(what, 0, true); }

long TokenStream::StyleExpression(long base) { return Combine("style", base, false); }

// Operators apply strictly left to right, without C precedence: 1 | 1 + 1 gives 1, then 2, where C
// gives 3. With `first` false the opening term is ORed into `value`.
long TokenStream::Combine(const char* what, long value, bool first)
{
    char op = '|';
    for (;;) {
        bool clear = AcceptWord("NOT");
        long term = Term(what);
        // NOT disregards the operator before it: with base 6, "NOT 2 | 8" gives 4, then 12.
        if (clear)
            value &= ~term;
        else if (first)
            value = term;
        else if (op == '|')
            value |= term;
        else if (op == '+')
            value += term;
        else if (op == '-')
            value -= term;
        else
            value &= term;
        first = false;
        if (IsPunct("|") || IsPunct("+") || IsPunct("-") || IsPunct("&")) {
            op = Next().text[0];
            continue;
        }
        return value;
    }
}

void TokenStream::Define()
{
    const Token& def = Next();
    std::string name = def.text;
    if (Peek().kind == TOKEN_END_DEFINE)
        FailAt(def.line, "#define " + name + " needs a value");
    // The value is computed now, so redefining a name used in it later does not change it.
    long v = Expression("constant");
    if (Peek().kind != TOKEN_END_DEFINE)
        Fail("unexpected '" + Peek().text + "' after the value of " + name);
    Next();
    defines[name] = v;
}

} // namespace rc

// A cursor over a script's tokens with the expression rules: numbers and
// named constants joined by | + - and &, unary - and ~, NOT to clear bits,
// parentheses. #define names become constants as they are met.
#pragma once

#include "tools/rc/lexer.h"

#include <map>
#include <string>
#include <vector>

namespace rc {

class TokenStream {
public:
    TokenStream(std::string file, std::vector<Token> tokens);

    const Token& Peek(size_t ahead = 0) const;
    const Token& Next();
    bool AtEnd() const { return Peek().kind == TOKEN_END; }
    int Line() const { return Peek().line; }
    const std::string& File() const { return file; }

    bool IsPunct(const char* p, size_t ahead = 0) const;
    bool IsWord(const char* word, size_t ahead = 0) const; // identifier, any case
    bool AcceptPunct(const char* p);
    bool AcceptWord(const char* word);
    void ExpectPunct(const char* p, const char* what);
    bool AcceptBegin(); // "{" or BEGIN
    bool AcceptEnd(); // "}" or END
    std::string ExpectString(const char* what);

    // An expression; `what` names the kind of constant in errors ("style").
    long Expression(const char* what);
    // A style added to `base`; NOT terms clear bits of the whole.
    long StyleExpression(long base);
    bool IsDefined(const std::string& name) const { return defines.count(name) != 0; }
    long Defined(const std::string& name) const { return defines.at(name); }
    // A #define at the cursor (TOKEN_DEFINE): reads and records it.
    void Define();
    // The names defined so far, to share them with another stream.
    const std::map<std::string, long>& Defines() const { return defines; }
    void SetDefines(std::map<std::string, long> names) { defines = std::move(names); }

    [[noreturn]] void Fail(const std::string& message) const;
    [[noreturn]] void FailAt(int line, const std::string& message) const;

private:
    long Term(const char* what);
    long Combine(const char* what, long value, bool first);

    std::string file;
    std::vector<Token> tokens;
    size_t pos = 0;
    int previousLine = 0;
    std::map<std::string, long> defines;
};

} // namespace rc

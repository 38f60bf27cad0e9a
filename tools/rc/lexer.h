// Splits a resource script into tokens with their line numbers. A
// "#define NAME value" line becomes a DEFINE token (its text the name)
// followed by the value's tokens and an END_DEFINE token; '#include
// "file"' an INCLUDE token (its text the file) and "#pragma once" a
// PRAGMA_ONCE token.
#pragma once

#include "tools/rc/rc_error.h"

#include <string>
#include <vector>

namespace rc {

enum TokenKind {
    TOKEN_IDENT,
    TOKEN_NUMBER,
    TOKEN_STRING,
    TOKEN_PUNCT,
    TOKEN_DEFINE,
    TOKEN_END_DEFINE,
    TOKEN_INCLUDE,
    TOKEN_PRAGMA_ONCE,
    TOKEN_END
};

struct Token {
    TokenKind kind = TOKEN_END;
    std::string text; // identifier, punctuation, the string's value, the define's name
    long number = 0;
    int line = 0;
};

// Fails with an RcError naming the file and line.
std::vector<Token> Tokenize(const std::string& file, const std::string& source);

} // namespace rc

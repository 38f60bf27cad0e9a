#include "tools/rc/define_header.h"

#include <fstream>
#include <sstream>

namespace rc {

namespace {

    // The line of the first text that is neither a blank, a comment nor a
    // directive line, or 0. C++ in a header (an enum, a constant) is refused
    // there, before the lexer would stop at a character it does not know.
    int FirstStrayLine(const std::string& text)
    {
        int line = 1;
        bool lineStart = true;
        bool inComment = false;
        bool inDirective = false;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (c == '\n') {
                ++line;
                lineStart = true;
                inDirective = false;
                continue;
            }
            if (inComment) {
                if (c == '*' && next == '/') {
                    inComment = false;
                    ++i;
                }
                continue;
            }
            if (c == '/' && next == '*') {
                inComment = true;
                ++i;
                continue;
            }
            if (c == '/' && next == '/') {
                while (i + 1 < text.size() && text[i + 1] != '\n')
                    ++i;
                continue;
            }
            if (inDirective || c == ' ' || c == '\t' || c == '\r')
                continue;
            if (c == '#' && lineStart) {
                inDirective = true;
                continue;
            }
            return line;
        }
        return 0;
    }

}

void ReadDefineHeader(const std::string& path, int line, TokenStream& ts)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        ts.FailAt(line, "cannot read header '" + path + "'");
    std::stringstream text;
    text << in.rdbuf();
    if (int stray = FirstStrayLine(text.str()))
        throw RcError { path, stray, "a header holds only #define lines" };
    TokenStream header(path, Tokenize(path, text.str()));
    header.SetDefines(ts.Defines());
    while (!header.AtEnd()) {
        const Token& t = header.Peek();
        if (t.kind == TOKEN_DEFINE)
            header.Define();
        else if (t.kind == TOKEN_PRAGMA_ONCE)
            header.Next();
        else
            header.Fail("a header holds only #define lines");
    }
    ts.SetDefines(header.Defines());
}

} // namespace rc

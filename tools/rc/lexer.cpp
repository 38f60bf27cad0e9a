/*
 * Scans the source once from front to back and collects tokens. The main loop looks at the
 * character under the cursor and hands over to a method for comments, directives, numbers and
 * strings. These methods share the cursor, the line counter and the token list, and each leaves
 * the cursor behind what it consumed, which is what keeps the loop moving. A define's value is not
 * read by the directive code: a flag stays set while the main loop reads the rest of the line as
 * ordinary tokens. The first fault throws, so no partial list is returned.
 */
#include "tools/rc/lexer.h"

#include <cctype>

namespace rc {

namespace {

    class Lexer {
    public:
        Lexer(const std::string& file, const std::string& source)
            : file(file)
            , src(source)
        {
        }

        // Call it once per Lexer, as it moves the token list out at the end.
        std::vector<Token> Run()
        {
            // Stays true over blanks and comments, so an indented directive is still recognised.
            bool lineStart = true;
            while (pos < src.size()) {
                char c = src[pos];
                if (c == '\n') {
                    ++line;
                    ++pos;
                    lineStart = true;
                    // The newline ends a define's value. One inside a block comment is consumed by
                    // SkipBlockComment and does not get here, so a value can continue after a
                    // comment that spans lines.
                    if (inDefine) {
                        Push(TOKEN_END_DEFINE, "");
                        inDefine = false;
                    }
                    continue;
                }
                if (std::isspace(static_cast<unsigned char>(c))) {
                    ++pos;
                    continue;
                }
                if (c == '/' && Peek(1) == '/') {
                    // Stops in front of the newline, which the branch above must still see to
                    // count the line and close a define.
                    while (pos < src.size() && src[pos] != '\n')
                        ++pos;
                    continue;
                }
                if (c == '/' && Peek(1) == '*') {
                    SkipBlockComment();
                    continue;
                }
                // A '#' later in the line is no directive and ends as an unexpected character.
                if (c == '#' && lineStart) {
                    Directive();
                    lineStart = false;
                    continue;
                }
                lineStart = false;
                if (c == '"') {
                    String();
                } else if (std::isdigit(static_cast<unsigned char>(c))) {
                    Number();
                } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
                    size_t start = pos;
                    while (pos < src.size() && (std::isalnum(static_cast<unsigned char>(src[pos])) || src[pos] == '_'))
                        ++pos;
                    Push(TOKEN_IDENT, src.substr(start, pos - start));
                } else if (std::string_view(",|{}()-+~&").find(c) != std::string_view::npos) {
                    Push(TOKEN_PUNCT, std::string(1, c));
                    ++pos;
                } else {
                    Fail(std::string("unexpected character '") + c + "'");
                }
            }
            // Closes a define on a last line that has no newline, so every DEFINE has its
            // END_DEFINE.
            if (inDefine)
                Push(TOKEN_END_DEFINE, "");
            Push(TOKEN_END, "");
            return std::move(tokens);
        }

    private:
        // Gives '\0' past the end, so two-character tests such as "//" need no bounds check of
        // their own.
        char Peek(size_t ahead) const { return pos + ahead < src.size() ? src[pos + ahead] : '\0'; }

        [[noreturn]] void Fail(const std::string& message) const { throw RcError { file, line, message }; }

        // Stamps the current line. That is also the line the token began on, because a raw newline
        // is refused inside a string.
        void Push(TokenKind kind, std::string text, long number = 0)
        {
            tokens.push_back(Token { kind, std::move(text), number, line });
        }

        void SkipBlockComment()
        {
            int startLine = line;
            pos += 2;
            while (pos < src.size() && !(src[pos] == '*' && Peek(1) == '/')) {
                if (src[pos] == '\n')
                    ++line;
                ++pos;
            }
            if (pos >= src.size())
                throw RcError { file, startLine, "unterminated comment" };
            pos += 2;
        }

        // Starts on the '#'. The word must follow it directly: "# define" yields an empty word and
        // is refused.
        void Directive()
        {
            ++pos;
            size_t start = pos;
            while (pos < src.size() && std::isalpha(static_cast<unsigned char>(src[pos])))
                ++pos;
            std::string word = src.substr(start, pos - start);
            SkipBlanks();
            if (word == "include") {
                Include();
                return;
            }
            if (word == "pragma") {
                start = pos;
                while (pos < src.size() && std::isalpha(static_cast<unsigned char>(src[pos])))
                    ++pos;
                if (src.compare(start, pos - start, "once") != 0)
                    Fail("unknown #pragma '" + src.substr(start, pos - start) + "'");
                Push(TOKEN_PRAGMA_ONCE, "");
                ExpectLineEnd("#pragma once");
                return;
            }
            if (word != "define")
                Fail("unknown directive '#" + word + "'");
            start = pos;
            while (pos < src.size() && (std::isalnum(static_cast<unsigned char>(src[pos])) || src[pos] == '_'))
                ++pos;
            if (start == pos || std::isdigit(static_cast<unsigned char>(src[start])))
                Fail("#define needs a name");
            // For `#define A 0x10 + 1` this pushes DEFINE "A"; Run then adds the number 16, "+",
            // the number 1 and END_DEFINE.
            Push(TOKEN_DEFINE, src.substr(start, pos - start));
            inDefine = true;
        }

        // Leaves newlines alone, so a directive cannot take its argument from the next line.
        void SkipBlanks()
        {
            while (pos < src.size() && (src[pos] == ' ' || src[pos] == '\t'))
                ++pos;
        }

        // Only blanks or a comment may follow on the line.
        void ExpectLineEnd(const char* what)
        {
            SkipBlanks();
            // '\r' is let through for files with CRLF line ends. A comment is left in place for
            // Run to skip.
            if (pos < src.size() && src[pos] != '\n' && src[pos] != '\r'
                && !(src[pos] == '/' && (Peek(1) == '/' || Peek(1) == '*')))
                Fail(std::string("unexpected text after ") + what);
        }

        void Include()
        {
            if (pos >= src.size() || src[pos] != '"')
                Fail("#include needs a file name in quotes");
            size_t start = ++pos;
            while (pos < src.size() && src[pos] != '"' && src[pos] != '\n')
                ++pos;
            // The name must be non-empty and closed on the same line. It is copied as written: a
            // backslash is no escape here.
            if (pos >= src.size() || src[pos] != '"' || pos == start)
                Fail("#include needs a file name in quotes");
            Push(TOKEN_INCLUDE, src.substr(start, pos - start));
            ++pos;
            ExpectLineEnd("#include");
        }

        // Reads an unsigned number up to 0xFFFFFFFF; a minus sign is a token of its own. A leading
        // zero does not mean octal: 010 is 10.
        void Number()
        {
            size_t start = pos;
            long value = 0;
            if (src[pos] == '0' && (Peek(1) == 'x' || Peek(1) == 'X')) {
                pos += 2;
                size_t digits = pos;
                while (pos < src.size() && std::isxdigit(static_cast<unsigned char>(src[pos]))) {
                    int c = std::tolower(static_cast<unsigned char>(src[pos]));
                    // 0x1F builds up as 1, then 1 * 16 + 15 = 31. Testing the limit after each
                    // digit stops a long run of digits before the value can grow further.
                    value = value * 16 + (c <= '9' ? c - '0' : c - 'a' + 10);
                    if (value > 0xFFFFFFFFL)
                        Fail("number too large");
                    ++pos;
                }
                if (digits == pos)
                    Fail("bad hexadecimal number");
            } else {
                while (pos < src.size() && std::isdigit(static_cast<unsigned char>(src[pos]))) {
                    value = value * 10 + (src[pos] - '0');
                    if (value > 0xFFFFFFFFL)
                        Fail("number too large");
                    ++pos;
                }
            }
            // Suffixes do not change the value, but they stay in the token's text.
            while (pos < src.size() && (src[pos] == 'L' || src[pos] == 'l' || src[pos] == 'U' || src[pos] == 'u'))
                ++pos;
            // Without this, "12ab" would split into a number and a name. The message quotes up to
            // the first wrong character, here '12a'.
            if (pos < src.size() && (std::isalnum(static_cast<unsigned char>(src[pos])) || src[pos] == '_'))
                Fail("bad number '" + src.substr(start, pos - start + 1) + "'");
            Push(TOKEN_NUMBER, src.substr(start, pos - start), value);
        }

        // Stores the decoded value without its outer quotes.
        void String()
        {
            ++pos;
            std::string value;
            for (;;) {
                if (pos >= src.size() || src[pos] == '\n')
                    Fail("unterminated string");
                char c = src[pos++];
                if (c == '"') {
                    // "say ""hi""" becomes: say "hi". For the same reason two strings written with
                    // nothing between them read as one.
                    if (Peek(0) == '"') { // "" is a quote inside the string
                        value += '"';
                        ++pos;
                        continue;
                    }
                    break;
                }
                if (c != '\\') {
                    value += c;
                    continue;
                }
                // A backslash may be the last character of the file, so the end is tested again
                // before the next read.
                if (pos >= src.size())
                    Fail("unterminated string");
                char e = src[pos++];
                switch (e) {
                case 't':
                    value += '\t';
                    break;
                case 'n':
                    value += '\n';
                    break;
                case 'r':
                    value += '\r';
                    break;
                case 'a':
                    value += '\a';
                    break;
                case '\\':
                    value += '\\';
                    break;
                case '"':
                    value += '"';
                    break;
                // Takes at most two digits: "\x414" is 0x41, an 'A', followed by a plain '4'.
                case 'x': {
                    int v = 0, n = 0;
                    while (n < 2 && pos < src.size() && std::isxdigit(static_cast<unsigned char>(src[pos]))) {
                        int d = std::tolower(static_cast<unsigned char>(src[pos++]));
                        v = v * 16 + (d <= '9' ? d - '0' : d - 'a' + 10);
                        ++n;
                    }
                    if (n == 0)
                        Fail("bad \\x escape");
                    value += char(v);
                    break;
                }
                default:
                    // Takes up to three octal digits, the first already in `e`: "\101" is 1 * 64 +
                    // 0 * 8 + 1 = 65, an 'A'.
                    if (e >= '0' && e <= '7') {
                        int v = e - '0', n = 1;
                        while (n < 3 && pos < src.size() && src[pos] >= '0' && src[pos] <= '7') {
                            v = v * 8 + (src[pos++] - '0');
                            ++n;
                        }
                        value += char(v);
                    } else {
                        Fail(std::string("unknown escape '\\") + e + "'");
                    }
                }
            }
            Push(TOKEN_STRING, value);
        }

        // Both are borrowed, so the caller's strings must outlive the Lexer.
        const std::string& file;
        const std::string& src;
        size_t pos = 0;
        int line = 1;
        bool inDefine = false;
        std::vector<Token> tokens;
    };

} // namespace

// The temporary Lexer lives until Run has returned. Tokens hold their own copies of the text, so
// the list stays valid after `source` is gone.
std::vector<Token> Tokenize(const std::string& file, const std::string& source) { return Lexer(file, source).Run(); }

} // namespace rc

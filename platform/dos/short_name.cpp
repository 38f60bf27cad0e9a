/*
 * Turns host names into upper-case 8.3 aliases, checks the names a program supplies and matches
 * wildcards. MakeBasis reduces a host name through AppendShort and records any loss; WithTail and
 * HashedShort build an alias from that basis, with JoinShort adding the dot. The pattern functions
 * lay names out as fixed, space-padded fields, so PatternMatches can compare byte by byte. No
 * state is kept between calls, and whether an alias is already taken is left to the caller.
 */
#include "platform/dos/short_name.h"

#include "platform/dos/dos.h"

#include <algorithm>

namespace dos {

namespace {

    // The ASCII characters an 8.3 name may hold.
    struct ShortChars {
        bool ok[128] = {};
        constexpr ShortChars()
        {
            for (int c = 'A'; c <= 'Z'; ++c)
                ok[c] = ok[c + 32] = true;
            for (int c = '0'; c <= '9'; ++c)
                ok[c] = true;
            for (const char* p = "!#$%&'()-@^_`{}~"; *p; ++p)
                ok[int(*p)] = true;
        }
    };
    constexpr ShortChars SHORT_CHARS;

    // Appends the 8.3 form of a part of a host name, spaces and dots
    // dropped, up to limit characters; anything left over is a loss.
    void AppendShort(std::string_view part, size_t limit, std::string* out, bool* lossy)
    {
        size_t i = 0;
        while (i < part.size()) {
            // Tested before the character is looked at, so even a space left over after a full
            // part counts as a loss.
            if (out->size() >= limit) {
                *lossy = true;
                return;
            }
            unsigned char c = static_cast<unsigned char>(part[i]);
            if (c == ' ' || c == '.') {
                *lossy = true;
                ++i;
                continue;
            }
            if (c < 0x80) {
                if (IsShortChar(c)) {
                    // A change of case alone is no loss: "readme" becomes "README" with lossy
                    // untouched.
                    out->push_back((c >= 'a' && c <= 'z') ? char(c - 32) : char(c));
                } else {
                    out->push_back('_');
                    *lossy = true;
                }
                ++i;
                continue;
            }
            // One "_" for a whole UTF-8 character; one per byte that is not UTF-8.
            size_t len = c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 1;
            // Bytes from 0xF5 up pass the three-byte test above, yet no UTF-8 character starts
            // with them.
            if (c >= 0xF5)
                len = 1;
            // The length is checked first so the loop never reads past the part. The bytes C3 A9
            // give one "_"; a C3 without its second byte gives one and moves on by one.
            bool valid = len > 1 && i + len <= part.size();
            for (size_t k = 1; valid && k < len; ++k)
                valid = (static_cast<unsigned char>(part[i + k]) & 0xC0) == 0x80;
            out->push_back('_');
            *lossy = true;
            i += valid ? len : 1;
        }
    }

} // namespace

bool IsShortChar(unsigned char c) { return c < 128 && SHORT_CHARS.ok[c]; }

std::string UpperAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = char(c - 32);
    return out;
}

ShortBasis MakeBasis(std::string_view host)
{
    ShortBasis basis;
    // Trailing dots go without being marked as a loss, unlike the leading ones below: "name."
    // gives a clean "NAME".
    while (!host.empty() && host.back() == '.')
        host.remove_suffix(1);
    size_t lead = 0;
    while (lead < host.size() && (host[lead] == '.' || host[lead] == ' '))
        ++lead;
    if (lead) {
        basis.lossy = true;
        host.remove_prefix(lead);
    }
    // The last dot splits the name, and earlier ones are dropped as a loss: "a.tar.gz" gives base
    // "ATAR" and extension "GZ".
    size_t dot = host.rfind('.');
    std::string_view base = dot == std::string_view::npos ? host : host.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : host.substr(dot + 1);
    AppendShort(base, 8, &basis.base, &basis.lossy);
    AppendShort(ext, 3, &basis.ext, &basis.lossy);
    if (basis.base.empty()) { // only dots and spaces, or ".ext"-like leftovers
        basis.base.assign(1, '_');
        basis.lossy = true;
    }
    return basis;
}

std::string JoinShort(std::string_view base, std::string_view ext)
{
    std::string out(base);
    if (!ext.empty()) {
        out.push_back('.');
        out.append(ext);
    }
    return out;
}

// Writes the digits backwards from the end of the buffer, then cuts the base to make room:
// "LONGNAME" with n = 12 has a tail of 3, keeps 5 characters and gives "LONGN~12".
std::string WithTail(const ShortBasis& basis, unsigned n)
{
    char tail[12];
    size_t len = sizeof tail;
    do {
        tail[--len] = char('0' + n % 10);
        n /= 10;
    } while (n && len > 1);
    tail[--len] = '~';
    size_t tailLen = sizeof tail - len;
    // The test keeps the unsigned subtraction from wrapping for long tails; a base shorter than
    // the room left stays whole.
    std::string base(basis.base, 0, std::min(tailLen >= 8 ? 0 : 8 - tailLen, basis.base.size()));
    base.append(tail + len, tailLen);
    return JoinShort(base, basis.ext);
}

uint64_t HostNameHash(std::string_view host)
{
    uint64_t h = 14695981039346656037ull;
    // Unsigned bytes keep characters from 0x80 up from being sign-extended, and the product wraps
    // modulo 2^64.
    for (unsigned char c : host)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

std::string HashedShort(const ShortBasis& basis, std::string_view host, unsigned attempt)
{
    uint64_t h = HostNameHash(host); // then a final mix
    // Attempt 0 leaves the hash as it is. Different attempts give different 64-bit values, but the
    // few bits used below may still coincide.
    h ^= uint64_t(attempt) * 0x9E3779B97F4A7C15ull;
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    static const char HEX[] = "0123456789ABCDEF";
    std::string base(1, basis.base.empty() ? '_' : basis.base[0]);
    // The low 20 bits give the five hex digits and the bits above them a digit from 1 to 9, so the
    // base is 1 + 5 + 1 + 1 = 8 characters.
    for (int shift = 16; shift >= 0; shift -= 4)
        base.push_back(HEX[(h >> shift) & 15]);
    base.push_back('~');
    base.push_back(char('1' + (h >> 20) % 9));
    return JoinShort(base, basis.ext);
}

int FitDosName(std::string_view name, std::string* fitted)
{
    // Stops at "." and "..", so "..." shrinks to ".." and is refused below.
    while (!name.empty() && name.back() == '.' && name != "." && name != "..")
        name.remove_suffix(1);
    if (name.empty() || name == "." || name == "..")
        return DOSERR_INVALID_NAME;
    size_t dot = name.find('.');
    if (dot != std::string_view::npos && name.find('.', dot + 1) != std::string_view::npos)
        return DOSERR_INVALID_NAME;
    std::string_view base = dot == std::string_view::npos ? name : name.substr(0, dot);
    std::string_view ext = dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
    if (base.empty())
        return DOSERR_INVALID_NAME;
    // The whole name is checked before the cut, so a bad character refuses it even beyond the
    // eighth place. "longfilename.text" passes and becomes "longfile.tex".
    for (char c : name)
        if (c != '.' && !IsShortChar(static_cast<unsigned char>(c)))
            return DOSERR_INVALID_NAME;
    *fitted = JoinShort(base.substr(0, 8), ext.substr(0, 3));
    return 0;
}

namespace {

    void FillPart(std::string_view part, char* out, size_t width)
    {
        size_t k = 0;
        for (char c : part) {
            if (k >= width)
                break;
            if (c == '*') {
                while (k < width)
                    out[k++] = '?';
                break;
            }
            out[k++] = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
        }
        while (k < width)
            out[k++] = ' ';
    }

} // namespace

void ToPattern(std::string_view pattern, char out[11])
{
    size_t dot = pattern.find('.');
    // Splitting these at their first dot would leave the base field blank, so they go into it
    // whole.
    if (pattern == "." || pattern == "..")
        dot = std::string_view::npos;
    FillPart(dot == std::string_view::npos ? pattern : pattern.substr(0, dot), out, 8);
    FillPart(dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1), out + 8, 3);
}

void ToPatternName(std::string_view shortName, char out[11])
{
    size_t dot = shortName.find('.');
    FillPart(dot == std::string_view::npos ? shortName : shortName.substr(0, dot), out, 8);
    FillPart(dot == std::string_view::npos ? std::string_view() : shortName.substr(dot + 1), out + 8, 3);
}

bool PatternMatches(const char pattern[11], const char name[11])
{
    for (int i = 0; i < 11; ++i)
        if (pattern[i] != '?' && pattern[i] != name[i])
            return false;
    return true;
}

// "*" alone does not qualify: its extension field is blank, so it takes only names without one.
bool PatternTakesAll(const char pattern[11])
{
    for (int i = 0; i < 11; ++i)
        if (pattern[i] != '?')
            return false;
    return true;
}

} // namespace dos

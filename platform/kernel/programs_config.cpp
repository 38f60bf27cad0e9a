/*
 * Reads an ini file into an editor command and a table of runner commands, and finds programs on
 * the host. Loading takes a bounded read of the file, then goes line by line: the current section
 * is remembered, and key lines outside [programs] are skipped. Values become word lists through
 * the same splitter that other code can use for command lines. Nothing is cached, so each load and
 * each search sees the file system as it is then.
 */
#include "platform/kernel/programs_config.h"
#include "platform/kernel/kernel.h"

#include "platform/dos/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace kernel {

namespace {

    constexpr size_t MAX_CONFIG_BYTES = 64 * 1024;

    std::string Trim(const std::string& s)
    {
        size_t a = s.find_first_not_of(" \t\r");
        if (a == std::string::npos)
            return "";
        // A character outside the set was found above, so this search succeeds too and b is at
        // least a.
        size_t b = s.find_last_not_of(" \t\r");
        return s.substr(a, b - a + 1);
    }

    std::string Lower(std::string s)
    {
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // The first MAX_CONFIG_BYTES of a regular file. A FIFO or a device in
    // its place is never waited for, and a file without line ends (or a link
    // to an endless device) never grows a line past the bound.
    std::string ReadBounded(const std::string& path)
    {
        std::string text;
        int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return text;
        struct stat st;
        // The check is made on the open descriptor, so the file tested is the one read, even if
        // the path is replaced meanwhile.
        if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            text.resize(MAX_CONFIG_BYTES);
            size_t got = 0;
            while (got < text.size()) {
                ssize_t n = read(fd, text.data() + got, text.size() - got);
                if (n < 0 && errno == EINTR)
                    continue;
                if (n <= 0)
                    break;
                got += size_t(n);
            }
            text.resize(got);
            // Without any line end rfind gives npos, and npos + 1 wraps to 0, so the text becomes
            // empty.
            if (got == MAX_CONFIG_BYTES) // cut: the broken last line is not read
                text.resize(text.rfind('\n') + 1);
        }
        close(fd);
        return text;
    }

    bool IsExecutableFile(const std::string& path)
    {
        // Folders usually carry execute permission too, so access alone would accept them; S_ISREG
        // keeps them out.
        struct stat st;
        return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0;
    }

} // namespace

std::vector<std::string> SplitWords(const std::string& text)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            i++;
        size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t')
            i++;
        // Blanks at the end of the text leave i equal to start, and no empty word is added.
        if (i > start)
            words.push_back(text.substr(start, i - start));
    }
    return words;
}

ProgramsConfig LoadProgramsConfig(const std::string& path)
{
    ProgramsConfig config;
    std::istringstream in(ReadBounded(path));
    std::string line, section;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line[0] == '[') {
            size_t end = line.find(']');
            // For "[Programs]" end is 9, so 8 characters from index 1 give "programs". Without a
            // closing bracket the rest of the line is the name.
            section = Lower(Trim(line.substr(1, end == std::string::npos ? std::string::npos : end - 1)));
            continue;
        }
        // Only the first "=" divides the line; later ones stay in the value, as in "--opt=1".
        size_t eq = line.find('=');
        if (section != "programs" || eq == std::string::npos)
            continue;
        std::string key = Lower(Trim(line.substr(0, eq)));
        std::vector<std::string> value = SplitWords(Trim(line.substr(eq + 1)));
        if (key.empty() || value.empty())
            continue;
        // A repeated key replaces the earlier value. Runner keys are bare extensions, so "exe" is
        // stored while ".exe" or a path is dropped. Empty values never get here, so a stored
        // command has at least one word.
        if (key == "notepad")
            config.notepad = value;
        else if (key.find_first_of("./\\") == std::string::npos)
            config.runners[key] = value;
    }
    return config;
}

std::string FindProgram(const std::string& name)
{
    if (name.empty())
        return "";
    // A name with a slash is never searched for in PATH: it has to be absolute and executable as
    // it stands.
    if (name.find('/') != std::string::npos)
        return name[0] == '/' && IsExecutableFile(name) ? name : "";
    const char* env = getenv("PATH");
    std::string path = env && *env ? env : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // The last entry has no colon after it: end becomes path.size(), and start then passes it and
    // ends the loop. For "/bin", end is 4 and start becomes 5.
    while (start <= path.size()) {
        size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        std::string dir = path.substr(start, end - start);
        // Relative entries (".", "") would make the current folder decide what runs.
        if (!dir.empty() && dir[0] == '/') {
            std::string candidate = dir + (dir.back() == '/' ? "" : "/") + name;
            if (IsExecutableFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return "";
}

std::string ProgramsIniPath() { return DosConfigFolder() + "/programs.ini"; }

} // namespace kernel

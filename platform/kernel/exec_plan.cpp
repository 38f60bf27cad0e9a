// The decision of a program start: which host program runs, with which
// arguments, in which folder. Nothing here starts anything.
#include "platform/kernel/kernel.h"
#include "platform/kernel/programs_config.h"

#include "platform/dos/dos.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace kernel {

namespace {

    const char* const DESKTOP_EDITORS[]
        = { "gnome-text-editor", "gedit", "mousepad", "kate", "xed", "pluma", "featherpad", "leafpad" };

    enum class FileKind { ELF, SCRIPT, OTHER };

    std::string Upper(std::string s)
    {
        for (char& c : s)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }

    // Upper case, repeated backslashes as one: "W:\\notepad" is "W:\NOTEPAD".
    std::string CanonicalDosPath(const std::string& path)
    {
        std::string out;
        for (char c : Upper(path))
            if (!(c == '\\' && !out.empty() && out.back() == '\\'))
                out += c;
        return out;
    }

    bool IsNotepad(const std::string& word)
    {
        std::string p = CanonicalDosPath(word);
        if (p == "NOTEPAD" || p == "NOTEPAD.EXE")
            return true;
        std::string dir = CanonicalDosPath(DosWindowsDirectory());
        if (dir.empty() || dir.back() != '\\')
            dir += '\\';
        return p == dir + "NOTEPAD" || p == dir + "NOTEPAD.EXE";
    }

    // The first bytes of the file: the ELF magic or "#!" and its line.
    FileKind Classify(const std::string& host, std::string* shebang)
    {
        int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return FileKind::OTHER;
        char head[256];
        ssize_t n = read(fd, head, sizeof head);
        close(fd);
        if (n >= 4
            && memcmp(head,
                   "\x7f"
                   "ELF",
                   4)
                == 0)
            return FileKind::ELF;
        if (n >= 2 && head[0] == '#' && head[1] == '!') {
            const char* end = static_cast<const char*>(memchr(head, '\n', size_t(n)));
            const char* start = head + 2;
            shebang->assign(start, end ? end : start + (n - 2));
            return FileKind::SCRIPT;
        }
        return FileKind::OTHER;
    }

    // The interpreter of a script and its one optional argument, as the host would take them.
    bool InterpreterOf(const std::string& line, std::vector<std::string>* argv)
    {
        size_t a = line.find_first_not_of(" \t");
        if (a == std::string::npos)
            return false;
        size_t b = line.find_first_of(" \t", a);
        std::string interpreter = line.substr(a, b == std::string::npos ? std::string::npos : b - a);
        if (interpreter.empty() || interpreter[0] != '/' || FindProgram(interpreter).empty())
            return false;
        argv->push_back(interpreter);
        if (b != std::string::npos) {
            size_t c = line.find_first_not_of(" \t\r", b);
            size_t d = line.find_last_not_of(" \t\r");
            if (c != std::string::npos && d >= c)
                argv->push_back(line.substr(c, d - c + 1));
        }
        return true;
    }

    std::string DosExtension(const std::string& dosPath)
    {
        size_t slash = dosPath.find_last_of("\\:");
        size_t dot = dosPath.rfind('.');
        if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
            return "";
        std::string ext = dosPath.substr(dot + 1);
        for (char& c : ext)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return ext;
    }

    // An argument naming an existing DOS file or folder becomes its host path.
    // "-" is a DOS name character: "-E.TXT" is a file, and its absolute host
    // path keeps the program from reading it as an option. DOS options start
    // with "/" and stay as they are.
    std::string MapArgument(const std::string& word)
    {
        if (word.empty() || word[0] == '/' || word.size() >= size_t(DOS_MAXPATH))
            return word;
        std::string host;
        struct stat st;
        if (DosHostPath(word.c_str(), &host) && stat(host.c_str(), &st) == 0)
            return host;
        return word;
    }

    // The editor that stands for Notepad: configured, $VISUAL, a desktop editor, xdg-open.
    std::vector<std::string> Editor(const ProgramsConfig& config)
    {
        if (!config.notepad.empty())
            return config.notepad;
        if (const char* visual = getenv("VISUAL")) {
            std::vector<std::string> words = SplitWords(visual);
            if (!words.empty() && !FindProgram(words[0]).empty())
                return words;
        }
        for (const char* name : DESKTOP_EDITORS)
            if (!FindProgram(name).empty())
                return { name };
        return { "xdg-open" };
    }

    // Resolves argv[0] to a host path; false when no such program exists.
    bool Resolve(std::vector<std::string>* argv)
    {
        std::string path = argv->empty() ? "" : FindProgram((*argv)[0]);
        if (path.empty())
            return false;
        (*argv)[0] = path;
        return true;
    }

    std::string CurrentHostFolder()
    {
        char dos[DOS_MAXPATH] = {};
        std::string host;
        struct stat st;
        if (DosGetCurDir(0, dos, sizeof dos) == 0 && DosHostPath(dos, &host) && stat(host.c_str(), &st) == 0
            && S_ISDIR(st.st_mode))
            return host;
        return "";
    }

    std::string FolderOf(const std::string& hostPath)
    {
        size_t slash = hostPath.rfind('/');
        return slash == std::string::npos || slash == 0 ? "/" : hostPath.substr(0, slash);
    }

} // namespace

ExecPlan PlanExec(LPCSTR cmdLine)
{
    ExecPlan plan;
    std::vector<std::string> words = SplitWords(cmdLine ? cmdLine : "");
    if (words.empty()) {
        plan.error = WINEXEC_FILE_NOT_FOUND;
        return plan;
    }
    ProgramsConfig config = LoadProgramsConfig(ProgramsIniPath());
    std::vector<std::string> args;
    for (size_t i = 1; i < words.size(); i++)
        args.push_back(MapArgument(words[i]));
    plan.cwd = CurrentHostFolder();

    if (IsNotepad(words[0])) {
        plan.argv = Editor(config);
        if (!Resolve(&plan.argv)) {
            plan.argv.clear();
            plan.error = WINEXEC_FILE_NOT_FOUND;
            return plan;
        }
        plan.argv.insert(plan.argv.end(), args.begin(), args.end());
        if (plan.cwd.empty())
            plan.cwd = "/";
        return plan;
    }

    std::string host;
    if (words[0].size() >= size_t(DOS_MAXPATH) || !DosHostPath(words[0].c_str(), &host)) {
        plan.error = WINEXEC_PATH_NOT_FOUND;
        return plan;
    }
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        plan.error = WINEXEC_FILE_NOT_FOUND;
        return plan;
    }
    if (plan.cwd.empty())
        plan.cwd = FolderOf(host);

    std::string shebang;
    FileKind kind = Classify(host, &shebang);
    bool executable = (st.st_mode & 0111) && access(host.c_str(), X_OK) == 0;
    std::vector<std::string> argv;
    auto runner = config.runners.find(DosExtension(words[0]));
    if (kind != FileKind::OTHER && executable) {
        argv = { host };
    } else if (kind == FileKind::SCRIPT && InterpreterOf(shebang, &argv)) {
        argv.push_back(host);
    } else if (runner != config.runners.end()) {
        argv = runner->second;
        if (!Resolve(&argv)) {
            plan.error = WINEXEC_FILE_NOT_FOUND;
            return plan;
        }
        argv.push_back(host);
    } else if (executable) {
        argv = { host }; // the host may know the format; a refusal comes back from the start
    } else {
        plan.error = WINEXEC_BAD_FORMAT;
        return plan;
    }
    argv.insert(argv.end(), args.begin(), args.end());
    plan.argv = argv;
    return plan;
}

} // namespace kernel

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

    // What the host runs itself: the ELF magic or a "#!" line.
    FileKind Classify(const std::string& host)
    {
        int fd = open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (fd < 0)
            return FileKind::OTHER;
        char head[4];
        ssize_t n = read(fd, head, sizeof head);
        close(fd);
        if (n >= 4 && memcmp(head, "\x7f\x45LF", 4) == 0)
            return FileKind::ELF;
        if (n >= 2 && head[0] == '#' && head[1] == '!')
            return FileKind::SCRIPT;
        return FileKind::OTHER;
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

    // A word with a drive or a backslash is a DOS path: it becomes the host
    // path it names, existing or not, as long as its folder resolves; false
    // when it does not, so it never reaches a program raw. Another word
    // naming an existing DOS file or folder becomes its host path too.
    // "-" is a DOS name character: "-E.TXT" is a file, and its absolute host
    // path keeps the program from reading it as an option. DOS options start
    // with "/" and stay as they are.
    bool MapArgument(const std::string& word, std::string* out)
    {
        *out = word;
        if (word.empty() || word[0] == '/')
            return true;
        bool dosPath = word.find('\\') != std::string::npos
            || (word.size() >= 2 && word[1] == ':' && std::isalpha(static_cast<unsigned char>(word[0])));
        std::string host;
        bool resolved = word.size() < size_t(DOS_MAXPATH) && DosHostPath(word.c_str(), &host);
        if (dosPath) {
            if (resolved)
                *out = host;
            return resolved;
        }
        struct stat st;
        if (resolved && stat(host.c_str(), &st) == 0)
            *out = host;
        return true;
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
    auto fail = [&plan](UINT error, std::string why) {
        plan.argv.clear();
        plan.error = error;
        plan.why = std::move(why);
        return plan;
    };
    std::vector<std::string> words = SplitWords(cmdLine ? cmdLine : "");
    if (words.empty())
        return fail(WINEXEC_FILE_NOT_FOUND, "an empty command line starts nothing");
    ProgramsConfig config = LoadProgramsConfig(ProgramsIniPath());
    std::vector<std::string> args;
    for (size_t i = 1; i < words.size(); i++) {
        std::string arg;
        if (!MapArgument(words[i], &arg))
            return fail(WINEXEC_PATH_NOT_FOUND, words[0] + " is not started: no folder for " + words[i]);
        args.push_back(arg);
    }
    plan.cwd = CurrentHostFolder();

    if (IsNotepad(words[0])) {
        plan.argv = Editor(config);
        if (!Resolve(&plan.argv))
            return fail(WINEXEC_FILE_NOT_FOUND, "no text editor for Notepad is installed");
        plan.argv.insert(plan.argv.end(), args.begin(), args.end());
        if (plan.cwd.empty())
            plan.cwd = "/";
        return plan;
    }

    std::string host;
    if (words[0].size() >= size_t(DOS_MAXPATH) || !DosHostPath(words[0].c_str(), &host))
        return fail(WINEXEC_PATH_NOT_FOUND, words[0] + " is not started: no such folder");
    struct stat st;
    if (stat(host.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return fail(WINEXEC_FILE_NOT_FOUND, words[0] + " is not started: no such file");
    if (plan.cwd.empty())
        plan.cwd = FolderOf(host);

    // The execute bit is the owner's consent, and a noexec mount takes it
    // away: without it the file goes to its runner and to nothing else.
    std::string ext = DosExtension(words[0]);
    bool executable = (st.st_mode & 0111) && access(host.c_str(), X_OK) == 0;
    auto runner = config.runners.find(ext);
    std::vector<std::string> argv;
    if (executable && Classify(host) != FileKind::OTHER) {
        argv = { host };
    } else if (runner != config.runners.end()) {
        argv = runner->second;
        if (!Resolve(&argv))
            return fail(WINEXEC_FILE_NOT_FOUND,
                words[0] + " is not started: its runner " + runner->second[0] + " is not installed");
        argv.push_back(host);
    } else if (executable) {
        argv = { host }; // the host may know the format; a refusal comes back from the start
    } else {
        return fail(WINEXEC_BAD_FORMAT,
            words[0] + " is not started: it may not be executed and programs.ini names no runner for ."
                + (ext.empty() ? std::string("(none)") : ext));
    }
    argv.insert(argv.end(), args.begin(), args.end());
    plan.argv = argv;
    return plan;
}

} // namespace kernel

// The program entry: the command line, the real display's back end, the
// drive table, the program's resources, then the application.
#include "app/command_line.h"
#include "app/filer_app.h"
#include "fileops/op_worker.h"
#include "platform/dos/dos.h"
#include "platform/host/backend.h"
#include "res/program_instance.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int NoDisplay(const std::string& why)
{
    std::fprintf(stderr, "tarvolin: no display: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    CommandLineResult command = HandleCommandLine(argc, argv, stdout, stderr);
    if (!command.openWindow)
        return command.status;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!x11 || !*x11) && (!wayland || !*wayland))
        return NoDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set; start Tarvolin from a desktop session");
    std::string error;
    // The class the desktop entry names as its StartupWMClass.
    std::unique_ptr<host::Backend> backend = host::CreateSdlBackend(&error, "tarvolin");
    if (!backend)
        return NoDisplay(error);
    host::SetCurrent(std::move(backend));
    DosLoadDriveTable();

    int status;
    {
        TFilerApp app("Tarvolin", res::ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
        status = app.Run();
    }
    // A worker given up on a call stuck in the kernel is not waited for,
    // nor is anything torn down under it; the copy it writes goes, as its
    // stop would remove it, unless its drive does not answer either.
    if (OpWorker::Alive()) {
        DosRemoveUnfinished(500);
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

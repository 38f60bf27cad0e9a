/*
 * Turns an icon of a program file into an icon handle, with the handle also carrying other
 * answers: the icon count for index -1, null for no icon, and 1 for a file that is not a program.
 */
#include "platform/dos/dos.h"
#include "platform/gdi/gdi.h"
#include "platform/shell/shell.h"

namespace shell {

HICON ExtractIconFromHost(const std::string& hostPath, unsigned index)
{
    if (index == UINT(-1))
        return HICON(CountIconsInFile(hostPath));
    gdi::IconImage image;
    switch (ExtractIconImage(hostPath, index, &image)) {
    case IconResult::ICON:
        return gdi::CreateIconFromImage(image);
    case IconResult::NO_ICON:
        return HICON();
    case IconResult::NOT_PROGRAM:
        break;
    }
    return HICON(1);
}

} // namespace shell

HICON ExtractIcon(HINSTANCE, LPCSTR dosPath, UINT index)
{
    std::string host;
    // A path that cannot be mapped counts as zero icons.
    if (!dosPath || !DosHostPath(dosPath, &host))
        return index == UINT(-1) ? HICON() : HICON(1);
    return shell::ExtractIconFromHost(host, index);
}

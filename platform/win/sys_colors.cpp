// The system colours of the 16-bit system's default scheme.
#include "platform/gdi/gdi.h"
#include "platform/win/user.h"

namespace {

constexpr COLORREF SYS_COLORS[COLOR_COUNT] = {
    RGB(192, 192, 192), // scroll bar
    RGB(192, 192, 192), // desktop
    RGB(0, 0, 128), // active caption
    RGB(255, 255, 255), // inactive caption
    RGB(255, 255, 255), // menu
    RGB(255, 255, 255), // window
    RGB(0, 0, 0), // window frame
    RGB(0, 0, 0), // menu text
    RGB(0, 0, 0), // window text
    RGB(255, 255, 255), // caption text
    RGB(192, 192, 192), // active border
    RGB(192, 192, 192), // inactive border
    RGB(255, 255, 255), // application workspace
    RGB(0, 0, 128), // highlight
    RGB(255, 255, 255), // highlight text
    RGB(192, 192, 192), // button face
    RGB(128, 128, 128), // button shadow
    RGB(128, 128, 128), // grey text
    RGB(0, 0, 0), // button text
    RGB(0, 0, 0), // inactive caption text
    RGB(255, 255, 255), // button highlight
};

HBRUSH brushes[COLOR_COUNT];

} // namespace

COLORREF GetSysColor(int index)
{
    if (index < 0 || index >= COLOR_COUNT)
        return 0;
    return SYS_COLORS[index];
}

// The brushes live as long as the program; callers never delete them.
HBRUSH GetSysColorBrush(int index)
{
    if (index < 0 || index >= COLOR_COUNT)
        return HBRUSH();
    LOGBRUSH probe;
    if (!brushes[index] || !GetObject(brushes[index], sizeof(probe), &probe))
        brushes[index] = CreateSolidBrush(SYS_COLORS[index]);
    return brushes[index];
}

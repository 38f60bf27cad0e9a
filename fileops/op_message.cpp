#include "fileops/op_message.h"

#include "fileops/op_worker.h"
#include "platform/bwcc/bwcc.h"

#include <cstdarg>
#include <cstdio>

int OpMessage(HWND owner, LPCSTR caption, UINT style, LPCSTR format, ...)
{
    // Two paths and two numbers fit with room to spare; a longer text is cut.
    char text[1024];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // On the worker the window thread shows it; a job given up shows none.
    int result = OpWorker::OnWindow([&] { return BWCCMessageBox(owner, text, caption, style); }, 0);
    if (result != 0)
        return result;
    UINT buttons = style & MB_TYPEMASK;
    return buttons == MB_YESNO ? IDNO : IDCANCEL;
}

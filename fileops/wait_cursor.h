// The hourglass while one of these lives, and the arrow once it is gone,
// however the work it covers ends.
#pragma once

#include "fileops/file_op_context.h"
#include "platform/win/user.h"

class WaitCursor {
public:
    explicit WaitCursor(const FileOpContext& ctx)
        : arrow(ctx.arrowCursor)
    {
        SetCursor(ctx.waitCursor);
    }
    ~WaitCursor() { SetCursor(arrow); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR arrow;
};

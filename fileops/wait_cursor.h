// The hourglass while one of these lives, and the arrow once it is gone,
// however the work it covers ends; set by the window thread.
#pragma once

#include "fileops/file_op_context.h"
#include "fileops/op_worker.h"
#include "platform/win/user.h"

class WaitCursor {
public:
    explicit WaitCursor(const FileOpContext& ctx)
        : arrow(ctx.arrowCursor)
    {
        HCURSOR wait = ctx.waitCursor;
        OpWorker::OnWindow([wait] { SetCursor(wait); });
    }
    ~WaitCursor()
    {
        HCURSOR shown = arrow;
        OpWorker::OnWindow([shown] { SetCursor(shown); });
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR arrow;
};

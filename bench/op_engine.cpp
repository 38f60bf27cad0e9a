/*
 * Wraps the program's global file steps for the benchmarks. The methods copy their folder paths
 * into local Buffers, and all but the count pass a context with the owner window and the engine's
 * busy field, and turn a result of 0 into true. MakeOwner comes first, since it makes the window
 * an engine is given.
 */
#include "bench/op_engine.h"

#include "fileops/copy_steps.h"
#include "fileops/count_tree.h"
#include "fileops/delete_steps.h"
#include "fileops/file_op_context.h"
#include "fileops/move_steps.h"
#include "fileops/op_progress.h"
#include "platform/bwcc/bwcc.h"
#include "platform/dos/dos.h"
#include "platform/win/user.h"
#include "tests/support/harness.h"

#include <cstring>

namespace bench {

namespace {

    struct Buffers {
        char source[DOS_MAXPATH];
        char dest[DOS_MAXPATH];
        Buffers(LPCSTR s, LPCSTR d)
        {
            // strncpy writes no terminator when the path fills the array, so the last byte is set
            // by hand; a longer path is cut to DOS_MAXPATH - 1 characters.
            std::strncpy(source, s, DOS_MAXPATH - 1);
            source[DOS_MAXPATH - 1] = 0;
            std::strncpy(dest, d ? d : "", DOS_MAXPATH - 1);
            dest[DOS_MAXPATH - 1] = 0;
        }
    };

} // namespace

HWND MakeOwner(support::Harness& harness)
{
    BWCCGetVersion();
    WNDCLASS wc {};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "BenchOwner";
    RegisterClass(&wc);
    HWND owner = CreateWindow(
        "BenchOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, HWND(), HMENU(), HINSTANCE(), nullptr);
    harness.Activate(owner);
    harness.Pump();
    return owner;
}

OpEngine::OpEngine(HWND ownerWindow)
    : owner(ownerWindow)
{
}

namespace {

    // busy is passed by address, so the engine has to outlive the context.
    FileOpContext Context(HWND owner, int16_t* busy)
    {
        FileOpContext ctx;
        ctx.owner = owner;
        ctx.busy = busy;
        return ctx;
    }

} // namespace

bool OpEngine::CopyFile(LPCSTR name, LPCSTR sourceDir, LPCSTR destDir, bool alive)
{
    Buffers b(sourceDir, destDir);
    bool copied = false;
    FileOpContext ctx = Context(owner, &busy);
    if (!alive)
        return ::CopyOneFile(name, b.source, b.dest, ctx, &copied) == 0 && copied;
    OpProgress progress(ctx, OpKind::Copy);
    // The cast matters, as 2 << 30 does not fit a 32-bit int. The total is 2,147,483,648, the size
    // of the fixture's big.bin.
    progress.Start(int64_t(2) << 30, 1);
    ctx.progress = &progress;
    return ::CopyOneFile(name, b.source, b.dest, ctx, &copied) == 0 && copied;
}

bool OpEngine::CopyTree(LPCSTR name, LPCSTR sourceDir, LPCSTR destDir)
{
    Buffers b(sourceDir, destDir);
    // The leading :: picks the global step; without it the name would find this method.
    return ::CopyTree(name, b.source, b.dest, Context(owner, &busy)) == 0;
}

bool OpEngine::CountTree(LPCSTR name, LPCSTR folder, int64_t* files, int64_t* folders, int64_t* bytes)
{
    Buffers b(folder, nullptr);
    int64_t largest = 0;
    *files = *folders = 0;
    *bytes = ::CountTree(name, *files, *folders, b.source, largest);
    // Always true: the caller judges the count by its totals, as bench_walks does with 10,000
    // files and 1,010 folders.
    return true;
}

bool OpEngine::DeleteTree(LPCSTR name, LPCSTR folder)
{
    Buffers b(folder, nullptr);
    return ::DeleteTree(name, b.source, Context(owner, &busy)) == 0;
}

bool OpEngine::MoveTree(LPCSTR name, LPCSTR sourceDir, LPCSTR destDir)
{
    Buffers b(sourceDir, destDir);
    return ::MoveTree(name, b.source, b.dest, Context(owner, &busy)) == 0;
}

} // namespace bench

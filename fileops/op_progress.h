// The progress of one long command (copy, move, delete, or Info's count),
// kept by the worker that runs it (fileops/op_worker.h): the main window's
// host title shows how far the command has come, and Escape asks whether
// to stop. The steps ask it to go on before each file and folder, tell it
// each file done, and the copy tells it each step of data. On the worker
// that costs a store of the figures and a look at a flag: the window thread
// reads the host's events and shows the title from the figures on its own,
// so the title is never more than a pump and a step behind what was
// written; the worker hands off only to stop, or to ask the stop question
// after Escape (the title brought up to date first).
//
// Run on the window thread itself (no worker), the steps serve the host
// every BUSY_PUMP_MS (platform/win/busy_pump.h) as they go.
//
// A copy and a move count their bytes, a delete its files. A stop during
// the count ends the command without a question, as nothing has changed
// yet. A stop during the work, after Yes, makes the steps return -1 as a
// failure does, without a message of their own. A quit (SIGTERM, SIGINT)
// stops as Yes would.
#pragma once

#include "fileops/file_op_context.h"
#include "fileops/op_worker.h"
#include "platform/win/busy_pump.h"
#include "platform/win/user.h"

#include <atomic>
#include <cstdint>
#include <string>

enum class OpKind { Copy, Move, Delete, Info };

class OpProgress : public OpWorker::Shown {
public:
    OpProgress(const FileOpContext& ctx, OpKind kind);
    ~OpProgress() override;
    OpProgress(const OpProgress&) = delete;
    OpProgress& operator=(const OpProgress&) = delete;

    OpKind Kind() const { return kind; }
    bool Stopped() const { return stopped; }

    // The count: one more entry counted, a file or a folder; false once
    // the count is to end. Without a worker the clock is read every 64
    // entries.
    bool Counted(bool file)
    {
        countedFiles += file;
        ++countedEntries;
        if (stopped)
            return false;
        if (live) {
            // Each entry is a sign of life: a count on a slow drive is
            // not taken for one that hangs.
            liveFiles.store(countedFiles, std::memory_order_relaxed);
            return !OpWorker::Beat() || Serve();
        }
        return (countedEntries & 63) != 0 || !Due() || Serve();
    }
    // The work begins, with the totals of the count.
    void Start(int64_t bytes, int64_t files);
    // Before a file or folder step: false when the user chose to stop.
    bool GoOn()
    {
        if (stopped)
            return false;
        if (live) {
            working.store(true, std::memory_order_relaxed);
            return !OpWorker::Beat() || Serve();
        }
        return !Due() || Serve();
    }
    // A file done (copied, skipped or deleted) by a step of the given kind;
    // only the command's own kind counts (a move's copy is not a copy).
    void FileDone(OpKind of);
    // A step of data written by the copy: false when the user chose to stop.
    bool Copied(long bytes)
    {
        bytesInFile += bytes;
        if (stopped)
            return false;
        if (live) {
            liveBytes.store(bytesDone + bytesInFile, std::memory_order_relaxed);
            return !OpWorker::Beat() || Serve();
        }
        return !Due() || Serve();
    }

    // On the window thread, while the worker works.
    std::string LiveTitle() const override;
    bool Counting() const override { return liveCounting.load(); }

    // The title for these figures, after the window's own text.
    struct Figures {
        OpKind kind = OpKind::Copy;
        bool counting = true;
        int64_t doneBytes = 0;
        int64_t totalBytes = 0;
        int64_t doneFiles = 0;
        int64_t totalFiles = 0;
    };
    static std::string Title(const char* windowText, const Figures& f);

private:
    bool Due() const { return DWORD(GetTickCount() - lastPump) >= DWORD(PUMP_MS); }
    // Hands off to the window thread (ServeHere); false once stopping.
    bool Serve();
    // On the window thread: pumps, asks on Escape, shows the title.
    bool ServeHere();
    bool AskToStop();
    void ShowTitle();
    Figures Now() const;

    static constexpr int PUMP_MS = win::BUSY_PUMP_MS;

    HWND owner;
    bool live; // on a worker: the window thread shows the title
    std::string windowText;
    HCURSOR waitCursor;
    OpKind kind;
    bool counting = true;
    bool stopped = false;
    bool titled = false;
    DWORD lastPump;
    int64_t countedFiles = 0;
    int64_t countedEntries = 0;
    int64_t totalBytes = 0;
    int64_t totalFiles = 0;
    int64_t bytesDone = 0; // of the files done
    int64_t bytesInFile = 0; // of the file being copied
    int64_t filesDone = 0;
    // What the window thread reads while the worker works.
    std::atomic<bool> liveCounting { true };
    std::atomic<bool> working { false }; // past the confirmation: a title to show
    std::atomic<int64_t> liveBytes { 0 };
    std::atomic<int64_t> liveFiles { 0 };
    std::atomic<int64_t> liveTotalBytes { 0 };
    std::atomic<int64_t> liveTotalFiles { 0 };
};

// The same for a context with or without a progress.
inline bool GoOn(const FileOpContext& ctx) { return !ctx.progress || ctx.progress->GoOn(); }
inline void FileDone(const FileOpContext& ctx, OpKind of)
{
    if (ctx.progress)
        ctx.progress->FileDone(of);
}

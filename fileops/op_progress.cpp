/*
 * Keeps the figures of a running command, turns them into title text and decides when the command
 * stops. The plain counters belong to the thread doing the work; their atomic copies let the
 * window thread build the title through LiveTitle and Now. GoOn, Counted and Copied lead to Serve,
 * which has ServeHere run on the window thread and keeps its answer in stopped. Start divides the
 * count from the work and has to come between them, since it resets the live figures and sets the
 * totals.
 */
#include "fileops/op_progress.h"

#include "fileops/op_message.h"

#include <algorithm>
#include <cstdio>

namespace {

const char* Verb(OpKind kind)
{
    switch (kind) {
    case OpKind::Copy:
        return "Copy";
    case OpKind::Move:
        return "Move";
    case OpKind::Delete:
        return "Delete";
    case OpKind::Info:
        break;
    }
    return "Info";
}

// 9120 as "9,120".
std::string Grouped(int64_t value)
{
    std::string digits = std::to_string(value < 0 ? 0 : value);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: in 9120 that is at i = 1,
        // with 3 left. The i > 0 test keeps 120 from becoming ",120".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ',';
        out += digits[i];
    }
    return out;
}

std::string Files(int64_t total) { return total == 1 ? " file" : " files"; }

// "1.2 of 2.9 GB", in the unit of the total.
std::string Bytes(int64_t done, int64_t total)
{
    static const struct {
        int64_t size;
        const char* name;
    } units[] = { { int64_t(1) << 40, "TB" }, { int64_t(1) << 30, "GB" }, { int64_t(1) << 20, "MB" },
        { int64_t(1) << 10, "KB" } };
    for (const auto& u : units) {
        // Units run from largest to smallest, so the first that fits the total wins: 512 of 2048
        // gives "0.5 of 2.0 KB". A total below 1024 falls through to plain bytes.
        if (total >= u.size) {
            char text[64];
            std::snprintf(text, sizeof text, "%.1f of %.1f %s", double(done) / double(u.size),
                double(total) / double(u.size), u.name);
            return text;
        }
    }
    return Grouped(done) + " of " + Grouped(total) + " bytes";
}

int Percent(int64_t done, int64_t total)
{
    if (total <= 0)
        return 0;
    // The division rounds down, so 2 of 3 gives 66, and work beyond the counted total stays at
    // 100.
    return int(std::min<int64_t>(100, done * 100 / total));
}

const char* StopCaption(OpKind kind)
{
    return kind == OpKind::Move ? "Move Warning" : kind == OpKind::Delete ? "Delete Warning" : "Copy Warning";
}

const char* StopText(OpKind kind)
{
    return kind == OpKind::Move  ? "Do you really want to stop moving ?"
        : kind == OpKind::Delete ? "Do you really want to stop deleting ?"
                                 : "Do you really want to stop copying ?";
}

} // namespace

OpProgress::OpProgress(const FileOpContext& ctx, OpKind kind)
    : owner(ctx.owner)
    , live(OpWorker::OnWorker())
    , waitCursor(ctx.waitCursor)
    , kind(kind)
    , lastPump(GetTickCount())
{
    // Read once: the window hears nothing while the command works. A
    // worker's job holds the busy time itself, given up or not.
    OpWorker::OnWindow([this] {
        char text[256] = {};
        GetWindowText(owner, text, sizeof text);
        windowText = text;
        if (!live)
            win::BeginBusyPump();
    });
    // Comes after windowText is filled, because LiveTitle reads that string from the window thread
    // without a lock.
    OpWorker::Follow(this);
}

OpProgress::~OpProgress()
{
    // Ends the following before the title is cleared, so that the window thread neither puts it
    // back nor reads an object on its way out.
    OpWorker::Follow(nullptr);
    OpWorker::OnWindow([this] {
        if (titled || live)
            OpWorker::ShowTitle(owner, nullptr);
        if (!live)
            win::EndBusyPump();
    });
}

void OpProgress::Start(int64_t bytes, int64_t files)
{
    counting = false;
    totalBytes = bytes;
    totalFiles = files;
    liveTotalBytes.store(bytes);
    liveTotalFiles.store(files);
    // liveFiles held the entries counted so far; from here on it means files done. As working is
    // still false, LiveTitle gives an empty text from the end of the count until the first GoOn.
    liveFiles.store(0);
    liveBytes.store(0);
    liveCounting.store(false);
    // The count's title goes while the confirmation is up.
    if (titled || live)
        OpWorker::OnWindow([this] { OpWorker::ShowTitle(owner, nullptr); });
    titled = false;
    if (kind != OpKind::Info)
        OpWorker::SetStopQuestion(StopCaption(kind), StopText(kind));
    lastPump = GetTickCount();
}

void OpProgress::FileDone(OpKind of)
{
    // In a move, a report of kind Copy returns here with bytesInFile untouched, so the bytes wait
    // for the Move report that follows the source's deletion.
    if (of != kind)
        return;
    ++filesDone;
    bytesDone += bytesInFile;
    bytesInFile = 0;
    if (live) {
        liveFiles.store(filesDone, std::memory_order_relaxed);
        liveBytes.store(bytesDone, std::memory_order_relaxed);
    }
}

// ServeHere's answer is passed as 1 or 0 because 0 is also the fallback given to OnWindow: a call
// that could not run then reads as a stop.
bool OpProgress::Serve()
{
    if (OpWorker::StopRequested()) {
        stopped = true;
        return false;
    }
    // Given up: a stop, unasked.
    stopped = OpWorker::OnWindow([this] { return ServeHere() ? 1 : 0; }, 0) == 0;
    // Taken after the hand-off, so time spent in the stop question does not count towards the next
    // interval.
    lastPump = GetTickCount();
    return !stopped;
}

bool OpProgress::ServeHere()
{
    // On a worker the window thread has read the host's events already.
    bool escape = live ? OpWorker::TakeEscape() : win::PumpBusy() != FALSE;
    // The program is to end, or the user said so before: no question.
    bool stop = win::QuitKept() != FALSE || OpWorker::Stopping();
    // Nothing has changed during a count: it ends without a question.
    if (!stop && escape) {
        if (!counting)
            ShowTitle(); // the question is asked over the true figures
        // During the work, No leaves stop false and the command goes on; during a count AskToStop
        // is not even called.
        stop = counting || AskToStop();
    }
    if (stop) {
        OpWorker::RequestStop();
        return false;
    }
    if (!live)
        ShowTitle();
    return true;
}

bool OpProgress::AskToStop()
{
    // No is the default button and also what OpMessage returns when the box cannot be shown, so
    // stopping takes a clear Yes.
    bool yes = OpMessage(owner, StopCaption(kind), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, "%s", StopText(kind))
        == IDYES;
    SetCursor(waitCursor);
    return yes;
}

OpProgress::Figures OpProgress::Now() const
{
    // Each figure is loaded on its own, so they may come from slightly different moments, which a
    // title can bear.
    Figures f;
    f.kind = kind;
    f.counting = liveCounting.load(std::memory_order_relaxed);
    f.doneBytes = liveBytes.load(std::memory_order_relaxed);
    f.totalBytes = liveTotalBytes.load(std::memory_order_relaxed);
    f.doneFiles = liveFiles.load(std::memory_order_relaxed);
    f.totalFiles = liveTotalFiles.load(std::memory_order_relaxed);
    return f;
}

std::string OpProgress::LiveTitle() const
{
    Figures f = Now();
    if (!f.counting && !working.load(std::memory_order_relaxed))
        return "";
    return Title(windowText.c_str(), f);
}

void OpProgress::ShowTitle()
{
    Figures f;
    f.kind = kind;
    f.counting = counting;
    f.doneBytes = bytesDone + bytesInFile;
    f.totalBytes = totalBytes;
    // filesDone stays 0 until the work begins, so a count shows countedFiles.
    f.doneFiles = counting ? countedFiles : filesDone;
    f.totalFiles = totalFiles;
    // The host hears only of a change.
    OpWorker::ShowTitle(owner, Title(windowText.c_str(), f).c_str());
    titled = true;
}

std::string OpProgress::Title(const char* windowText, const Figures& f)
{
    std::string title = std::string(windowText) + " - " + Verb(f.kind);
    if (f.counting)
        return title + " (" + Grouped(f.doneFiles) + Files(f.doneFiles) + " counted)";
    std::string files = Grouped(f.doneFiles) + " of " + Grouped(f.totalFiles) + Files(f.totalFiles);
    if (f.kind == OpKind::Copy || f.kind == OpKind::Move) {
        // With empty files alone there are no bytes to measure, so the files decide: 1 of 3 shows
        // 33%.
        int percent = f.totalBytes > 0 ? Percent(f.doneBytes, f.totalBytes) : Percent(f.doneFiles, f.totalFiles);
        return title + " " + std::to_string(percent) + "% (" + Bytes(f.doneBytes, f.totalBytes) + ", " + files + ")";
    }
    return title + " " + std::to_string(Percent(f.doneFiles, f.totalFiles)) + "% (" + files + ")";
}

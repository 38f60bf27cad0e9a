// The operations on their worker, in the real main window: the boxes come
// from the window thread in the order they always came, while the steps run
// on another; a host call that does not return (a FIFO's open on D:, which
// blocks in the kernel as a hung share does) is named in the title, given
// up on Yes, and the worker left behind ends as a stop once it returns; a
// quit stops an operation as Yes would.
#include "fileops/op_worker.h"
#include "op_app_fixture.h"
#include "platform/dos/dos.h"
#include "platform/dos/host_step_hook.h"
#include "platform/win/delivery_hook.h"
#include "platform/win/window.h"
#include "res/filer_messages.h"

#include <atomic>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr UINT YES_NO = (1u << IDYES) | (1u << IDNO);
// Four steps of a copy's data.
constexpr size_t BIG = 4 * 1000 * 1000;

// The writer's end of a FIFO whose reader the hook holds: bounded, so a
// hook that never ran fails the test and does not hang it.
int OpenWriter(const std::string& fifo)
{
    for (int i = 0; i < 500; ++i) {
        int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0 || errno != ENXIO)
            return fd;
        usleep(10 * 1000);
    }
    return -1;
}

class OpWorkerTest : public OpAppTest {
protected:
    void TearDown() override
    {
        // A worker still blocked on the FIFO is let go before the drives go.
        if (!fifo.empty()) {
            int w = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (w >= 0)
                close(w);
        }
        EXPECT_TRUE(OpWorker::WaitEnded(5000));
        dos::SetHostStepHook(nullptr);
        win::SetDeliveryHook(nullptr);
        OpAppTest::TearDown();
    }
    host::HeadlessBackend& Host() { return harness->Backend(); }
    host::WindowId MainHost() { return win::Find(main->HWindow)->hostId; }
    std::string Title() { return Host().Window(MainHost())->params.title; }
    void Push(host::EventType type, int key = 0)
    {
        host::Event e;
        e.type = type;
        e.window = MainHost();
        e.key = key;
        Host().PushEvent(e);
    }
    void PushEscape()
    {
        Push(host::EventType::KeyDown, VK_ESCAPE);
        Push(host::EventType::KeyUp, VK_ESCAPE);
    }
    // C:\SRC above with its files grabbed, the destination below.
    void OpenPanes(const std::vector<std::pair<std::string, size_t>>& files, const char* dest)
    {
        for (const auto& [name, size] : files)
            MakeFile("SRC/" + name, size);
        ASSERT_NE(Start(), nullptr);
        main->config.confirmCopy = 0;
        main->config.confirmDelete = 0;
        ShowPanes("C:\\SRC\\*.*", dest);
        for (const auto& [name, size] : files)
            Choose(main->list1, name.c_str(), &FileEntry::grabbed);
    }
    // The hook runs on whatever thread makes the step; it counts them.
    void Hook(std::function<void(dos::HostStep, int n)> act)
    {
        dos::SetHostStepHook([this, act](dos::HostStep step, LPCSTR) {
            int n;
            {
                std::lock_guard<std::mutex> hold(lock);
                n = ++counts[step];
                // The copy's own steps (the rescans only search folders).
                if (step != dos::HostStep::Find && step != dos::HostStep::ReadFolder)
                    stepThreads.push_back(std::this_thread::get_id());
            }
            act(step, n);
        });
    }
    int Count(dos::HostStep step)
    {
        std::lock_guard<std::mutex> hold(lock);
        return counts[step];
    }

    std::mutex lock;
    std::map<dos::HostStep, int> counts;
    std::vector<std::thread::id> stepThreads;
    std::string fifo;
};

TEST_F(OpWorkerTest, TheBoxesComeInTheirOrderFromTheWindowThread)
{
    OpenPanes({ { "A.TXT", 10 }, { "B.TXT", 10 } }, "C:\\DST\\*.*");
    MakeFile("DST/A.TXT", 3);
    ShowPanes("C:\\SRC\\*.*", "C:\\DST\\*.*");
    Choose(main->list1, "A.TXT", &FileEntry::grabbed);
    Choose(main->list1, "B.TXT", &FileEntry::grabbed);
    main->config.confirmCopy = 1;
    const std::thread::id window = std::this_thread::get_id();
    // After the overwrite question, at the next step: Escape, and time
    // enough for a pump, so the stop question comes next; No goes on.
    std::atomic<bool> escapeNext { false };
    Hook([&](dos::HostStep, int) {
        if (escapeNext.exchange(false)) {
            PushEscape();
            Host().Advance(60);
            OpWorker::CatchUp();
        }
    });
    std::vector<std::thread::id> boxThreads;
    std::vector<std::thread::id> refreshThreads;
    win::SetDeliveryHook([&](const win::Delivery& d) {
        if (d.msg == WM_REFRESH)
            refreshThreads.push_back(std::this_thread::get_id());
    });
    auto answer = [&](int id, std::function<void()> then = nullptr) {
        harness->QueueModal([&, id, then](HWND box) {
            boxThreads.push_back(std::this_thread::get_id());
            shown.push_back(RecordBox(box));
            busyAtBox.push_back(main->busy);
            if (then)
                then();
            support::Harness::Press(box, id);
        });
    };
    answer(IDOK);
    answer(IDYES, [&] { escapeNext = true; });
    answer(IDNO);
    SendMessage(main->HWindow, WM_DROPCOPY, 1, 0);
    harness->Pump();

    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0].caption, "Confirm Operation");
    EXPECT_EQ(shown[1], (ShownBox { "Copy Warning", "File A.TXT already exist ! Overwrite ?", YES_NO }));
    EXPECT_EQ(shown[2], (ShownBox { "Copy Warning", "Do you really want to stop copying ?", YES_NO }));
    EXPECT_EQ(busyAtBox, (std::vector<int> { 1, 1, 1 }));
    for (std::thread::id id : boxThreads)
        EXPECT_EQ(id, window);
    ASSERT_FALSE(stepThreads.empty());
    for (std::thread::id id : stepThreads)
        EXPECT_NE(id, window);
    EXPECT_FALSE(refreshThreads.empty());
    for (std::thread::id id : refreshThreads)
        EXPECT_EQ(id, window);
    EXPECT_EQ(fs::file_size(root / "c/DST/A.TXT"), 10u);
    EXPECT_EQ(fs::file_size(root / "c/DST/B.TXT"), 10u);
    EXPECT_EQ(Names(main->list2), (std::vector<std::string> { "A.TXT", "B.TXT" })); // read again
    EXPECT_EQ(main->busy, 0);
    EXPECT_EQ(GetCursor(), main->arrowCursor);
    EXPECT_FALSE(OpWorker::Alive());
}

// A copy and a move of one file to D:, whose second step of data is held
// by a call that blocks in the kernel on C:: Escape, and 2 s later the
// title names C:; Yes gives the worker up at once; a new drop then waits for it, and Escape drops that; once the
// call returns, the worker ends as a stop: the part written is removed and
// the source stays.
TEST_F(OpWorkerTest, AHungCallIsGivenUpAndTheWorkerLeftBehindEndsAsAStop)
{
    for (UINT drop : { UINT(WM_DROPCOPY), UINT(WM_DROPMOVE) }) {
        const char* verb = drop == WM_DROPCOPY ? "copying" : "moving";
        SCOPED_TRACE(verb);
        if (!main) {
            ASSERT_TRUE(drives->Map('D', DRIVE_FIXED));
            fifo = (root / "c/HANG").string(); // the source drive: named from the call itself
            ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
            OpenPanes({ { "BIG.BIN", BIG }, { "NEXT.BIN", 10 } }, "D:\\*.*");
        } else {
            ShowPanes("C:\\SRC\\*.*", "D:\\*.*");
            Choose(main->list1, "BIG.BIN", &FileEntry::grabbed);
            Choose(main->list1, "NEXT.BIN", &FileEntry::grabbed);
        }
        counts.clear();
        std::string hang = fifo;
        Hook([&, hang](dos::HostStep step, int n) {
            if (step != dos::HostStep::Write || n != 2)
                return;
            PushEscape();
            Host().Advance(uint64_t(OpWorker::STALL_MS) + 100);
            int fd = open(hang.c_str(), O_RDONLY); // until the test writes
            if (fd >= 0)
                close(fd);
        });
        std::string titleAsked;
        harness->QueueModal([&](HWND box) {
            titleAsked = Title();
            shown.push_back(RecordBox(box));
            support::Harness::Press(box, IDYES);
        });
        SendMessage(main->HWindow, drop, 1, 0);

        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].text, std::string("Do you really want to stop ") + verb + " ?");
        EXPECT_EQ(titleAsked, "Tarvolin - waiting for drive C: (Esc gives up)");
        EXPECT_TRUE(OpWorker::Alive()); // still in its call
        EXPECT_FALSE(OpWorker::ViewFree());
        EXPECT_EQ(main->busy, 0);
        EXPECT_EQ(Title(), "Tarvolin");
        EXPECT_EQ(GetCursor(), main->arrowCursor);

        // Another drop waits for the worker; Escape drops it, untouched.
        int steps = Count(dos::HostStep::Open);
        PushEscape();
        SendMessage(main->HWindow, drop, 1, 0);
        EXPECT_EQ(Count(dos::HostStep::Open), steps);
        EXPECT_EQ(Names(main->list1, &FileEntry::grabbed), (std::vector<std::string> {}));

        // The program's end would remove the part written now, as the stop
        // will.
        if (drop == WM_DROPMOVE) {
            EXPECT_TRUE(fs::exists(root / "d/BIG.BIN"));
            EXPECT_TRUE(DosRemoveUnfinished(1000));
            EXPECT_FALSE(fs::exists(root / "d/BIG.BIN"));
        }

        // The call returns: the worker stops there, and the view is free.
        int w = OpenWriter(fifo);
        ASSERT_GE(w, 0);
        close(w);
        ASSERT_TRUE(OpWorker::WaitEnded(5000));
        harness->Pump();
        EXPECT_TRUE(OpWorker::ViewFree());
        EXPECT_FALSE(fs::exists(root / "d/BIG.BIN"));
        EXPECT_FALSE(fs::exists(root / "d/NEXT.BIN")); // nothing else started
        EXPECT_EQ(fs::file_size(root / "c/SRC/BIG.BIN"), BIG);
        EXPECT_TRUE(fs::exists(root / "c/SRC/NEXT.BIN"));
        shown.clear();
    }
}

// A quit in the middle of a copy or a move: no question, the part written
// removed, the source kept, and the quit heard once the operation ended.
TEST_F(OpWorkerTest, AQuitStopsTheOperationAsYesWould)
{
    for (UINT drop : { UINT(WM_DROPCOPY), UINT(WM_DROPMOVE) }) {
        if (!main)
            OpenPanes({ { "BIG.BIN", BIG }, { "NEXT.BIN", 10 } }, "C:\\DST\\*.*");
        else {
            ShowPanes("C:\\SRC\\*.*", "C:\\DST\\*.*");
            Choose(main->list1, "BIG.BIN", &FileEntry::grabbed);
        }
        fs::create_directories(root / "c/DST");
        counts.clear();
        Hook([&](dos::HostStep step, int n) {
            if (step == dos::HostStep::Read && n == 3)
                Push(host::EventType::Quit);
            if (step == dos::HostStep::Read) {
                Host().Advance(60);
                OpWorker::CatchUp();
            }
        });
        SendMessage(main->HWindow, drop, 1, 0);
        harness->Pump();
        EXPECT_TRUE(harness->QuitSeen());
        EXPECT_FALSE(fs::exists(root / "c/DST/BIG.BIN"));
        EXPECT_FALSE(fs::exists(root / "c/DST/NEXT.BIN"));
        EXPECT_EQ(fs::file_size(root / "c/SRC/BIG.BIN"), BIG);
        EXPECT_TRUE(shown.empty());
    }
}

} // namespace

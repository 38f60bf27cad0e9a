// Long operations in the real main window, with host steps made slow on
// the test's clock: the host is served meanwhile (exposure, liveness) and
// nothing of the program runs, the title shows progress and comes back,
// and Escape stops a copy, move, delete or count as the user answers.
#include "fileops/op_progress.h"
#include "fileops/op_worker.h"
#include "op_app_fixture.h"
#include "platform/dos/host_step_hook.h"
#include "platform/win/delivery_hook.h"
#include "platform/win/window.h"
#include "res/filer_messages.h"

#include <map>
#include <regex>

namespace fs = std::filesystem;

namespace {

// The same bits that CaptureBox sets, one per button id. Boxes are compared for equality, so an
// additional OK or Cancel button would fail the test.
constexpr UINT YES_NO = (1u << IDYES) | (1u << IDNO);

class LongOpTest : public OpAppTest {
protected:
    // The hooks capture this object and, in some tests, locals of a test body that has already
    // returned. They must be gone before the base class does any further work with files or
    // windows.
    void TearDown() override
    {
        dos::SetHostStepHook(nullptr);
        win::SetDeliveryHook(nullptr);
        OpAppTest::TearDown();
    }
    host::HeadlessBackend& Host() { return harness->Backend(); }
    host::WindowId MainHost() { return win::Find(main->HWindow)->hostId; }
    // Read from the host's window, so this is the title a desktop would show.
    std::string Title() { return Host().Window(MainHost())->params.title; }

    // Starts with C:\SRC in the upper pane and C:\DST in the lower, every
    // entry of the upper pane grabbed, no confirmation.
    void OpenPanes(const std::vector<std::string>& files, size_t size)
    {
        for (const std::string& f : files)
            MakeFile("SRC/" + f, size);
        MakeFolder("DST");
        ASSERT_NE(Start(), nullptr);
        main->config.confirmCopy = 0;
        main->config.confirmDelete = 0;
        ShowPanes("C:\\SRC\\*.*", "C:\\DST\\*.*");
        for (const std::string& f : files)
            if (f.find('/') == std::string::npos)
                Choose(main->list1, f.c_str(), &FileEntry::grabbed);
    }
    // One big file, stopped at its third buffer.
    void StopHalfway(UINT drop, const char* caption, const char* text)
    {
        OpenPanes({ "BIG.BIN" }, 7 * DOS_COPY_STEP); // seven steps
        Steps(dos::HostStep::Read, 60);
        At(dos::HostStep::Read, 3, [&] { PushEscape(); });
        Answer(IDYES);
        SendMessage(main->HWindow, drop, 1, 0);
        harness->Pump();
        EXPECT_EQ(shown, (std::vector<ShownBox> { { caption, text, YES_NO } }));
        EXPECT_FALSE(fs::exists(root / "c/DST/BIG.BIN"));
        EXPECT_EQ(fs::file_size(root / "c/SRC/BIG.BIN"), 7 * DOS_COPY_STEP);
        EXPECT_EQ(Title(), "Tarvolin");
    }
    // Every step of the kind slow takes ms; at the n-th step of a kind the
    // action runs first. Titles are recorded as they change, with the time.
    void Steps(dos::HostStep slow, int ms)
    {
        dos::SetHostStepHook([this, slow, ms](dos::HostStep step, LPCSTR) {
            int n = ++counts[step];
            auto at = actions.find({ step, n });
            if (at != actions.end())
                at->second();
            if (step == slow)
                Tick(ms);
            if (titles.empty() || titles.back().second != Title())
                titles.push_back({ Host().NowMs(), Title() });
        });
    }
    // A step that takes ms: the window thread reads the host meanwhile.
    void Tick(int ms)
    {
        Host().Advance(uint64_t(ms));
        OpWorker::CatchUp();
    }
    void At(dos::HostStep step, int n, std::function<void()> act) { actions[{ step, n }] = std::move(act); }
    void Push(host::EventType type, int key = 0, int x = 0, int y = 0)
    {
        host::Event e;
        e.type = type;
        e.window = MainHost();
        e.key = key;
        e.x = x;
        e.y = y;
        e.button = host::kLeft;
        Host().PushEvent(e);
    }
    void PushEscape()
    {
        Push(host::EventType::KeyDown, VK_ESCAPE);
        Push(host::EventType::KeyUp, VK_ESCAPE);
    }
    static std::vector<std::string> Numbered(int n)
    {
        std::vector<std::string> names;
        for (int i = 1; i <= n; ++i)
            names.push_back("F" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".TXT");
        return names;
    }
    int Grabbed(const char* name)
    {
        main->list1.Rewind();
        while (FileEntry* e = main->list1.Next())
            if (std::strcmp(e->name, name) == 0)
                return e->grabbed;
        return -1;
    }

    std::map<dos::HostStep, int> counts;
    std::map<std::pair<dos::HostStep, int>, std::function<void()>> actions;
    // Each pair holds the host clock in milliseconds and the title first seen at that time.
    std::vector<std::pair<uint64_t, std::string>> titles;
};

TEST_F(LongOpTest, ACopyServesTheHostAndRunsNothingOfTheProgram)
{
    const auto files = Numbered(20);
    OpenPanes(files, 100000); // two buffers each
    Steps(dos::HostStep::Read, 20);
    harness->Pump();
    RECT client;
    GetClientRect(main->HWindow, &client);
    const std::vector<uint32_t> frame = Host().Window(MainHost())->pixels;

    // Everything a desktop and a user do while the copy runs.
    std::vector<win::Delivery> during;
    bool copying = false;
    win::SetDeliveryHook([&](const win::Delivery& d) {
        if (copying)
            during.push_back(d);
    });
    At(dos::HostStep::Open, 1, [&] { copying = true; });
    At(dos::HostStep::Open, 5, [&] {
        Host().Uncover(MainHost());
        Host().Ping();
        Push(host::EventType::MouseDown, 0, 40, 300);
        Push(host::EventType::MouseUp, 0, 40, 300);
        Push(host::EventType::KeyDown, VK_DELETE);
        Push(host::EventType::KeyUp, VK_DELETE);
        host::Event size;
        size.type = host::EventType::Resized;
        size.window = MainHost();
        size.width = client.right + 40;
        size.height = Host().Window(MainHost())->height;
        Host().PushEvent(size);
    });
    bool repainted = false;
    int pings = 0;
    LONG widthDuring = 0;
    At(dos::HostStep::Open, 8, [&] {
        repainted = Host().Window(MainHost())->pixels == frame;

        pings = Host().pingsAnswered;
        RECT r;
        GetClientRect(main->HWindow, &r);
        widthDuring = r.right;
    });
    At(dos::HostStep::Close, 40, [&] { copying = false; });
    SendMessage(main->HWindow, WM_DROPCOPY, 1, 0);

    EXPECT_TRUE(repainted);
    EXPECT_EQ(pings, 1);
    EXPECT_EQ(widthDuring, client.right);
    for (const win::Delivery& d : during)
        ADD_FAILURE() << "message " << std::hex << d.msg << " during the copy";
    RECT after;
    GetClientRect(main->HWindow, &after);
    EXPECT_EQ(after.right, client.right + 40); // applied at the end
    for (const std::string& f : files)
        EXPECT_EQ(fs::file_size(root / "c/DST" / f), 100000u) << f;
    // The dropped click and Delete key never come back.
    std::vector<UINT> later;
    win::SetDeliveryHook([&](const win::Delivery& d) { later.push_back(d.msg); });
    harness->Pump();
    for (UINT m : later)
        EXPECT_TRUE(m != WM_LBUTTONDOWN && m != WM_LBUTTONUP && m != WM_KEYDOWN && m != WM_KEYUP) << m;
    EXPECT_EQ(Names(main->list1).size(), files.size());

    // The title: progress, at most one change a pump, then "Tarvolin".
    ASSERT_GE(titles.size(), 3u);
    EXPECT_EQ(titles.front().second, "Tarvolin");
    EXPECT_EQ(Title(), "Tarvolin");
    const std::regex progress(R"(Tarvolin - Copy (\d+)% \(\d\.\d of 1\.9 MB, (\d+) of 20 files\))");
    int lastPercent = -1;
    for (size_t i = 1; i < titles.size(); ++i) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(titles[i].second, m, progress)) << titles[i].second;
        EXPECT_GE(std::stoi(m[1]), lastPercent);
        lastPercent = std::stoi(m[1]);
        if (i > 1) {
            EXPECT_GE(titles[i].first - titles[i - 1].first, uint64_t(win::BUSY_PUMP_MS));
        }
    }
    EXPECT_GE(lastPercent, 80);
}

// One file of 40 steps on a disk that takes 30 ms a write: the copy's and
// the move's titles count its bytes, are never more than 200 ms behind the
// bytes the writes returned, and are up to date when the stop question
// shows.
TEST_F(LongOpTest, TheTitleFollowsTheBytesWrittenWithin200Ms)
{
    constexpr int64_t BUFFER = DOS_COPY_STEP, BUFFERS = 40;
    for (UINT drop : { UINT(WM_DROPCOPY), UINT(WM_DROPMOVE) }) {
        const char* verb = drop == WM_DROPCOPY ? "Copy" : "Move";
        fs::remove_all(root / "c/SRC");
        fs::remove_all(root / "c/DST");
        OpenPanes({ "BIG.BIN" }, size_t(BUFFER * BUFFERS));
        counts.clear();
        titles.clear();
        actions.clear();
        // At each write: the time, the bytes the writes before it returned
        // and the percent the title shows.
        struct Sample {
            uint64_t at;
            int64_t written;
            int shown;
        };
        std::vector<Sample> samples;
        const std::regex progress(std::string("Tarvolin - ") + verb + R"( (\d+)% \([\d.]+ of 40\.0 MB, 0 of 1 file\))");
        dos::SetHostStepHook([&](dos::HostStep step, LPCSTR) {
            if (step != dos::HostStep::Write)
                return;
            int n = ++counts[step];
            std::smatch m;
            std::string title = Title();
            int shown = std::regex_match(title, m, progress) ? std::stoi(m[1]) : -1;
            samples.push_back({ Host().NowMs(), (n - 1) * BUFFER, shown });
            if (n == 30)
                PushEscape();
            Tick(30);
        });
        std::string titleAsked;
        harness->QueueModal([&](HWND box) {
            titleAsked = Title();
            support::Harness::Press(box, IDNO);
        });
        SendMessage(main->HWindow, drop, 1, 0);
        harness->Pump();
        dos::SetHostStepHook(nullptr);
        ASSERT_EQ(samples.size(), size_t(BUFFERS)) << verb;
        EXPECT_EQ(fs::file_size(root / "c/DST/BIG.BIN"), uint64_t(BUFFER * BUFFERS)) << verb;
        EXPECT_EQ(fs::exists(root / "c/SRC/BIG.BIN"), drop == WM_DROPCOPY) << verb;
        for (const Sample& now : samples) {
            // What the writes had returned 200 ms before shows by now.
            int64_t then = 0;
            for (const Sample& earlier : samples)
                if (earlier.at + 200 <= now.at)
                    then = earlier.written;
            if (then > 0) {
                EXPECT_GE(now.shown, int(then * 100 / (BUFFER * BUFFERS))) << verb << " at " << now.at;
            }
        }
        // The question came after the 30th write had returned.
        std::smatch m;
        ASSERT_TRUE(std::regex_match(titleAsked, m, progress)) << titleAsked;
        EXPECT_EQ(std::stoi(m[1]), int(30 * 100 / BUFFERS)) << verb;
        EXPECT_EQ(Title(), "Tarvolin");
    }
}

TEST_F(LongOpTest, ACloseRequestWaitsForTheEndOfTheCopy)
{
    const auto files = Numbered(4);
    OpenPanes(files, 10);
    Steps(dos::HostStep::Read, 60);
    // The request comes while the first of the four files is being copied.
    At(dos::HostStep::Open, 2, [&] { Push(host::EventType::CloseRequested); });
    SendMessage(main->HWindow, WM_DROPCOPY, 1, 0);
    for (const std::string& f : files)
        EXPECT_TRUE(fs::exists(root / "c/DST" / f)) << f;
    // There is no Pump before this, because it would take WM_CLOSE out of the queue before it can
    // be looked for.
    MSG msg;
    EXPECT_TRUE(PeekMessage(&msg, main->HWindow, WM_CLOSE, WM_CLOSE, PM_REMOVE)); // the program hears it now
}

TEST_F(LongOpTest, EscapeAndYesStopBetweenFilesAsAFailedStepDoes)
{
    const auto files = Numbered(6);
    OpenPanes(files, 1000);
    MakeFile("DST/LATE.TXT"); // a stopped copy reads no pane again
    Steps(dos::HostStep::Read, 60);
    At(dos::HostStep::Close, 6, [&] { PushEscape(); }); // F03 is done
    Answer(IDYES);
    SendMessage(main->HWindow, WM_DROPCOPY, 1, 0);
    harness->Pump();

    EXPECT_EQ(shown, (std::vector<ShownBox> { { "Copy Warning", "Do you really want to stop copying ?", YES_NO } }));
    EXPECT_EQ(waitAtBox, (std::vector<bool> { true }));
    // Six closes are three files with two each, so F01 to F03 exist and nothing after them was
    // started.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fs::exists(root / "c/DST" / files[size_t(i)]), i < 3) << files[size_t(i)];
    // Finished entries keep their flag when the copy is stopped; only the entry at which it
    // stopped loses it.
    EXPECT_EQ(Grabbed("F03.TXT"), 1);
    EXPECT_EQ(Grabbed("F04.TXT"), 0); // the entry that stopped
    EXPECT_EQ(Grabbed("F05.TXT"), 1);
    EXPECT_EQ(Names(main->list2), (std::vector<std::string> {})); // not read again
    EXPECT_EQ(main->busy, 0);
    EXPECT_EQ(GetCursor(), main->arrowCursor);
    EXPECT_EQ(Title(), "Tarvolin");
}

TEST_F(LongOpTest, EscapeAndNoGoOn)
{
    const auto files = Numbered(6);
    OpenPanes(files, 1000);
    Steps(dos::HostStep::Read, 60);
    At(dos::HostStep::Close, 6, [&] { PushEscape(); });
    Answer(IDNO);
    SendMessage(main->HWindow, WM_DROPCOPY, 1, 0);
    harness->Pump();
    EXPECT_EQ(shown.size(), 1u);
    for (const std::string& f : files)
        EXPECT_EQ(fs::file_size(root / "c/DST" / f), 1000u) << f;
    // Equal to the whole list of names, in order: the question interrupted the copy but skipped
    // nothing.
    EXPECT_EQ(Names(main->list2), files); // read again after the whole copy
}

// A stop in the middle of a file: the part written goes, and a move keeps
// its source.
TEST_F(LongOpTest, ACopyStoppedHalfwayRemovesThePartWritten)
{
    StopHalfway(WM_DROPCOPY, "Copy Warning", "Do you really want to stop copying ?");
}

TEST_F(LongOpTest, AMoveStoppedHalfwayKeepsItsSource)
{
    StopHalfway(WM_DROPMOVE, "Move Warning", "Do you really want to stop moving ?");
}

TEST_F(LongOpTest, ADeleteStopsAfterTheFileItIsAt)
{
    const auto files = Numbered(6);
    OpenPanes(files, 10);
    for (const std::string& f : files)
        Choose(main->list1, f.c_str());
    Steps(dos::HostStep::Remove, 60);
    // The third removal is still carried out, so F01 to F03 are gone and F04 is the first file
    // left.
    At(dos::HostStep::Remove, 3, [&] { PushEscape(); });
    Answer(IDYES);
    SendMessage(main->HWindow, WM_COMMAND, CM_DELETE, 0);
    harness->Pump();
    EXPECT_EQ(shown, (std::vector<ShownBox> { { "Delete Warning", "Do you really want to stop deleting ?", YES_NO } }));
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(fs::exists(root / "c/SRC" / files[size_t(i)]), i >= 3) << files[size_t(i)];
    // The pane still names the three removed files.
    EXPECT_EQ(Names(main->list1), files); // not read again
    EXPECT_EQ(main->busy, 0);
}

TEST_F(LongOpTest, EscapeInACountEndsTheCommandBeforeAnythingChanges)
{
    std::vector<std::string> tree;
    for (int i = 0; i < 300; ++i)
        tree.push_back("TREE/F" + std::to_string(i) + ".TXT");
    OpenPanes(tree, 1);
    // All files lie inside TREE, so OpenPanes has chosen nothing.
    Choose(main->list1, "TREE", &FileEntry::grabbed);
    main->config.confirmCopy = 1; // an unexpected confirmation fails the test
    Steps(dos::HostStep::Find, 5);
    // The tree has 300 files, so the count is still far from its end at the hundredth find.
    At(dos::HostStep::Find, 100, [&] { PushEscape(); });
    SendMessage(main->HWindow, WM_DROPCOPY, 1, 0);
    harness->Pump();
    EXPECT_FALSE(fs::exists(root / "c/DST/TREE"));
    EXPECT_EQ(main->busy, 0);
    EXPECT_EQ(Title(), "Tarvolin");
    ASSERT_GE(titles.size(), 2u);
    EXPECT_TRUE(std::regex_match(titles[1].second, std::regex(R"(Tarvolin - Copy \(\d+ files counted\))")))
        << titles[1].second;

    // Info's count: no box either.
    counts.clear();
    // The counts start again at zero and the action for find 100 is still stored, so Escape also
    // interrupts this second count. With titles empty, index 1 is again the first title after the
    // plain one.
    titles.clear();
    Choose(main->list1, "TREE");
    SendMessage(main->HWindow, WM_COMMAND, CM_INFO, 0);
    harness->Pump();
    EXPECT_EQ(main->busy, 0);
    ASSERT_GE(titles.size(), 2u);
    EXPECT_TRUE(std::regex_match(titles[1].second, std::regex(R"(Tarvolin - Info \(\d+ files counted\))")))
        << titles[1].second;
}

TEST(OpProgressTitle, ShowsTheKindHowFarAndWhatIsLeft)
{
    constexpr int64_t GB = int64_t(1) << 30, MB = int64_t(1) << 20;
    struct Case {
        OpProgress::Figures f;
        const char* title;
    } cases[] = {
        { { OpKind::Copy, false, int64_t(1.2 * double(GB)), int64_t(2.9 * double(GB)), 3402, 9120 },
            "Tarvolin - Copy 41% (1.2 of 2.9 GB, 3,402 of 9,120 files)" },
        { { OpKind::Copy, false, 3 * MB / 2, 3 * MB, 1, 1 }, "Tarvolin - Copy 50% (1.5 of 3.0 MB, 1 of 1 file)" },
        { { OpKind::Copy, false, 700, 900, 0, 2 }, "Tarvolin - Copy 77% (700 of 900 bytes, 0 of 2 files)" },
        { { OpKind::Copy, false, 0, 0, 1, 4 }, "Tarvolin - Copy 25% (0 of 0 bytes, 1 of 4 files)" },
        { { OpKind::Move, false, 5 * GB, 9 * GB, 1234567, 2000000 },
            "Tarvolin - Move 55% (5.0 of 9.0 GB, 1,234,567 of 2,000,000 files)" },
        { { OpKind::Move, false, 0, 0, 1, 4 }, "Tarvolin - Move 25% (0 of 0 bytes, 1 of 4 files)" },
        { { OpKind::Delete, false, 5 * GB, 9 * GB, 3, 4 }, "Tarvolin - Delete 75% (3 of 4 files)" },
        { { OpKind::Delete, false, 0, 0, 0, 0 }, "Tarvolin - Delete 0% (0 of 0 files)" },
        { { OpKind::Copy, true, 0, 0, 1, 0 }, "Tarvolin - Copy (1 file counted)" },
        { { OpKind::Info, true, 0, 0, 12345, 0 }, "Tarvolin - Info (12,345 files counted)" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OpProgress::Title("Tarvolin", c.f), c.title);
}

} // namespace

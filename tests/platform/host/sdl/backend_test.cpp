// The SDL back end on SDL's dummy video driver: window sizes at the scale,
// presenting, and host events turned into host::Event records.
#include "platform/base/constants.h"
#include "platform/base/types.h"
#include "platform/host/sdl/sdl_backend.h"
#include "platform/host/sdl/sdl_inject.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace host::sdl {
namespace {

    // Opens a fresh back end for each test and closes it afterwards. Tests push SDL events in with
    // the Inject functions, which take device pixels, and read them back through WaitEvent or
    // Drain as records in logical pixels. With the scale fixed at 2, device values are twice the
    // logical ones.
    class SdlBackendTest : public ::testing::Test {
    protected:
        void SetUp() override
        {
            // Must be set before the back end is opened, as the scale is checked right after. The
            // last argument replaces a value already in the environment.
            setenv("TARVOLIN_SCALE", "2", 1);
            std::string error;
            backend = SdlBackend::OpenDriver("dummy", &error);
            ASSERT_TRUE(backend) << error;
            ASSERT_EQ(backend->DriverName(), "dummy");
            ASSERT_EQ(backend->Scale(), 2);
        }
        void TearDown() override { backend.reset(); }

        // Position and size are in logical pixels. An id of 0 means that the window could not be
        // made.
        WindowId MakeWindow(int x, int y, int w, int h)
        {
            WindowParams params;
            params.title = "Test";
            params.x = x;
            params.y = y;
            params.width = w;
            params.height = h;
            WindowId id = backend->CreateWindow(params);
            EXPECT_NE(id, 0u);
            return id;
        }

        // Every event now queued.
        std::vector<Event> Drain()
        {
            std::vector<Event> out;
            Event e;
            // A timeout of 0 makes WaitEvent return false at once when nothing is left. It also
            // returns false for a Wake, so a pending Wake would end the draining early.
            while (backend->WaitEvent(&e, 0))
                out.push_back(e);
            return out;
        }

        std::unique_ptr<SdlBackend> backend;
    };

    TEST_F(SdlBackendTest, WindowSizesArePixelsTimesScale)
    {
        WindowId id = MakeWindow(10, 20, 100, 50);
        int w = 0, h = 0;
        ASSERT_TRUE(backend->GetDeviceSize(id, &w, &h));
        EXPECT_EQ(w, 200);
        EXPECT_EQ(h, 100);
        backend->SetWindowGeometry(id, 10, 20, 60, 30);
        ASSERT_TRUE(backend->GetDeviceSize(id, &w, &h));
        EXPECT_EQ(w, 120);
        EXPECT_EQ(h, 60);
        // An id that belongs to no window is reported as false.
        EXPECT_FALSE(backend->GetDeviceSize(id + 1000, &w, &h));
    }

    TEST_F(SdlBackendTest, PresentCopiesOnlyTheRectangleScaled)
    {
        WindowId id = MakeWindow(0, 0, 8, 4);
        std::vector<uint32_t> pixels(8 * 4, 0x112233);
        backend->Present(id, pixels.data(), 8, 4, 8, 0, 0, 8, 4);
        // Both pixels change in the source, but the next call names only the rectangle x = 1..3, y
        // = 1..2, so just the first may reach the window.
        pixels[size_t(1 * 8 + 2)] = 0xFF8000; // (2, 1)
        pixels[size_t(3 * 8 + 7)] = 0x00FF00; // (7, 3), outside the next rectangle
        backend->Present(id, pixels.data(), 8, 4, 8, 1, 1, 3, 2);
        // Logical (2, 1) fills the device block x = 4..5, y = 2..3. The first two cases are
        // opposite corners of that block, the next two its neighbours left and right, and the last
        // two lie in the block of (7, 3), which must still show the old colour.
        struct {
            int x, y;
            uint32_t rgb;
        } const cases[] = {
            { 4, 2, 0xFF8000 },
            { 5, 3, 0xFF8000 },
            { 3, 2, 0x112233 },
            { 6, 2, 0x112233 },
            { 14, 6, 0x112233 },
            { 15, 7, 0x112233 },
        };
        for (const auto& c : cases) {
            uint32_t rgb = 0;
            ASSERT_TRUE(backend->ReadDevicePixel(id, c.x, c.y, &rgb));
            EXPECT_EQ(rgb, c.rgb) << c.x << "," << c.y;
        }
        // Out-of-range rectangles are clipped, not written past the surface.
        backend->Present(id, pixels.data(), 8, 4, 8, -5, -5, 100, 100);
        backend->Present(id, pixels.data(), 8, 4, 8, 50, 50, 4, 4);
        // The first of these two calls covers the whole window once clipped, so the change at (7,
        // 3) finally arrives; the second lies wholly outside and draws nothing.
        uint32_t rgb = 0;
        ASSERT_TRUE(backend->ReadDevicePixel(id, 15, 7, &rgb));
        EXPECT_EQ(rgb, 0x00FF00u);
    }

    TEST_F(SdlBackendTest, MouseEventsAreInLogicalPixels)
    {
        WindowId id = MakeWindow(0, 0, 100, 50);
        ASSERT_TRUE(InjectMouseMotion(id, 21, 11));
        ASSERT_TRUE(InjectMouseButton(id, 21, 11, kLeft, true));
        ASSERT_TRUE(InjectMouseButton(id, 21, 11, kLeft, false));
        ASSERT_TRUE(InjectMouseButton(id, 40, 40, kRight, true));
        ASSERT_TRUE(InjectWheel(id, 8, 6, -2));
        // The injection itself succeeds, but the event is dropped on the way out, which leaves
        // five events from six.
        ASSERT_TRUE(InjectMouseButton(id + 999, 1, 1, kLeft, true)); // no such window
        std::vector<Event> got = Drain();
        ASSERT_EQ(got.size(), 5u);
        struct {
            EventType type;
            // Positions are halved and rounded down, 21 to 10 and 11 to 5, while the wheel count
            // is passed on unscaled.
            int x, y, button, wheel;
        } const expected[] = {
            { EventType::MouseMove, 10, 5, 0, 0 },
            { EventType::MouseDown, 10, 5, kLeft, 0 },
            { EventType::MouseUp, 10, 5, kLeft, 0 },
            { EventType::MouseDown, 20, 20, kRight, 0 },
            { EventType::MouseWheel, 4, 3, 0, -2 },
        };
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].type, expected[i].type) << i;
            EXPECT_EQ(got[i].window, id) << i;
            EXPECT_EQ(got[i].x, expected[i].x) << i;
            EXPECT_EQ(got[i].y, expected[i].y) << i;
            EXPECT_EQ(got[i].button, expected[i].button) << i;
            EXPECT_EQ(got[i].wheel, expected[i].wheel) << i;
        }
    }

    TEST_F(SdlBackendTest, CaptureGetsPointsOverOtherWindowsAndOutside)
    {
        WindowId a = MakeWindow(100, 100, 50, 50); // device (200, 200)
        WindowId b = MakeWindow(300, 100, 50, 50); // device (600, 200)
        ASSERT_TRUE(InjectMouseButton(a, 10, 10, kLeft, true));
        ASSERT_TRUE(InjectMouseMotion(a, -3, -1)); // left of and above a
        ASSERT_TRUE(InjectMouseButton(b, 4, 6, kLeft, false)); // released over b
        Event e;
        ASSERT_TRUE(backend->WaitEvent(&e, 0));
        EXPECT_EQ(e.type, EventType::MouseDown);
        // Capture starts after the events were queued, yet they still go to a. The target window
        // is therefore settled when WaitEvent takes an event, not when it comes in.
        backend->CaptureMouse(a, true);
        std::vector<Event> got = Drain();
        ASSERT_EQ(got.size(), 2u);
        EXPECT_EQ(got[0].type, EventType::MouseMove);
        EXPECT_EQ(got[0].window, a);
        // Halving rounds towards minus infinity: -3 becomes -2 and -1 stays -1. Cutting off the
        // fraction would give -1 and 0 and pull outside points towards the window.
        EXPECT_EQ(got[0].x, -2);
        EXPECT_EQ(got[0].y, -1);
        EXPECT_EQ(got[1].type, EventType::MouseUp);
        EXPECT_EQ(got[1].window, a);
        // The point is carried from b to a through device coordinates: 600 + 4 - 200 = 404, halved
        // to 202, and 200 + 6 - 200 = 6, halved to 3.
        EXPECT_EQ(got[1].x, 202);
        EXPECT_EQ(got[1].y, 3);

        backend->CaptureMouse(a, false);
        ASSERT_TRUE(InjectMouseMotion(b, 4, 6));
        got = Drain();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0].window, b); // after the release, b gets its own again
        EXPECT_EQ(got[0].x, 2);
    }

    TEST_F(SdlBackendTest, KeysBecomeVirtualKeys)
    {
        WindowId id = MakeWindow(0, 0, 10, 10);
        // Names are those SDL gives its keys. Several keys may share one virtual key: both Enter
        // keys give VK_RETURN, and a left or right modifier gives the general code.
        struct {
            const char* name;
            int vk;
        } const keys[] = {
            { "A", 'A' },
            { "Z", 'Z' },
            { "5", '5' },
            { "Left", VK_LEFT },
            { "Down", VK_DOWN },
            { "PageUp", VK_PRIOR },
            { "PageDown", VK_NEXT },
            { "Home", VK_HOME },
            { "End", VK_END },
            { "Return", VK_RETURN },
            { "Keypad Enter", VK_RETURN },
            { "Escape", VK_ESCAPE },
            { "Backspace", VK_BACK },
            { "Tab", VK_TAB },
            { "Space", VK_SPACE },
            { "Delete", VK_DELETE },
            { "Insert", VK_INSERT },
            { "F1", VK_F1 },
            { "F10", VK_F10 },
            { "F12", VK_F12 },
            { "Left Shift", VK_SHIFT },
            { "Right Ctrl", VK_CONTROL },
            { "Left Alt", VK_MENU },
            { "Keypad 0", VK_NUMPAD0 },
            { "Keypad 7", VK_NUMPAD0 + 7 },
            { ";", VK_OEM_1 },
            { "\\", VK_OEM_5 },
        };
        for (const auto& k : keys)
            ASSERT_TRUE(InjectKey(id, k.name, true, 0)) << k.name;
        ASSERT_TRUE(InjectKey(id, "R", false, kControl | kShift));
        std::vector<Event> got = Drain();
        // Exactly one event per injected key, so a key press alone must not yield a Text event as
        // well.
        ASSERT_EQ(got.size(), std::size(keys) + 1);
        for (size_t i = 0; i < std::size(keys); ++i) {
            EXPECT_EQ(got[i].type, EventType::KeyDown) << keys[i].name;
            EXPECT_EQ(got[i].key, keys[i].vk) << keys[i].name;
            EXPECT_EQ(got[i].window, id) << keys[i].name;
        }
        EXPECT_EQ(got.back().type, EventType::KeyUp);
        EXPECT_EQ(got.back().key, 'R');
        EXPECT_EQ(got.back().modifiers, kControl | kShift);
    }

    TEST_F(SdlBackendTest, TextArrivesOneCharacterAtATime)
    {
        WindowId id = MakeWindow(0, 0, 10, 10);
        // One SDL text event holds four characters, but only three come out: the euro sign,
        // U+20AC, has no place in Latin-1 and is left out. The literal is split because a b
        // straight after \xAC would be read as another hex digit.
        ASSERT_TRUE(InjectText(id,
            "a\xC3\xA9\xE2\x82\xAC"
            "b"));
        std::vector<Event> got = Drain();
        ASSERT_EQ(got.size(), 3u);
        const uint32_t chars[] = { 'a', 0xE9, 'b' };
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(got[i].type, EventType::Text);
            EXPECT_EQ(got[i].window, id);
            EXPECT_EQ(got[i].character, chars[i]);
        }
    }

    TEST_F(SdlBackendTest, WindowEvents)
    {
        WindowId id = MakeWindow(0, 0, 10, 10);
        ASSERT_TRUE(InjectWindowEvent(id, InjectedWindowEvent::FocusGained));
        ASSERT_TRUE(InjectWindowEvent(id, InjectedWindowEvent::SizeChanged, 301, 160));
        ASSERT_TRUE(InjectWindowEvent(id, InjectedWindowEvent::Moved, 40, -6));
        ASSERT_TRUE(InjectWindowEvent(id, InjectedWindowEvent::FocusLost));
        ASSERT_TRUE(InjectWindowEvent(id, InjectedWindowEvent::Close));
        std::vector<Event> got = Drain();
        std::vector<EventType> types;
        for (const Event& e : got)
            types.push_back(e.type);
        // Five injected events give six records, since a size change is followed by an Exposed
        // that asks for the new area to be drawn.
        EXPECT_EQ(types,
            (std::vector<EventType> { EventType::FocusGained, EventType::Resized, EventType::Exposed, EventType::Moved,
                EventType::FocusLost, EventType::CloseRequested }));
        ASSERT_EQ(got.size(), 6u);
        // Device sizes and positions are halved as well: 301 x 160 gives 150 x 80 with the odd
        // pixel dropped, and (40, -6) gives (20, -3).
        EXPECT_EQ(got[1].width, 150);
        EXPECT_EQ(got[1].height, 80);
        EXPECT_EQ(got[3].x, 20);
        EXPECT_EQ(got[3].y, -3);
    }

    TEST_F(SdlBackendTest, DestroyedWindowsGetNothing)
    {
        WindowId id = MakeWindow(0, 0, 10, 10);
        ASSERT_TRUE(InjectMouseMotion(id, 1, 1));
        ASSERT_TRUE(InjectWindowEvent(id, InjectedWindowEvent::Close));
        Event e;
        ASSERT_TRUE(backend->WaitEvent(&e, 0)); // the motion; the close is still queued in SDL
        // Destroying the window while its close event is still waiting must not let that event
        // through with a dead id.
        backend->DestroyWindow(id);
        EXPECT_TRUE(Drain().empty());
        // Calls for a window that is gone have to return without doing anything; here the pixel
        // pointer is even null.
        backend->Present(id, nullptr, 0, 0, 0, 0, 0, 0, 0);
        backend->SetTitle(id, "gone");
    }

    TEST_F(SdlBackendTest, WakeEndsTheWaitWithoutAnEvent)
    {
        WindowId id = MakeWindow(0, 0, 10, 10);
        backend->Wake();
        ASSERT_TRUE(InjectMouseMotion(id, 2, 2));
        Event e;
        // The Wake was queued first, so this returns false straight away instead of waiting ten
        // seconds, and the motion behind it stays queued for the next call.
        EXPECT_FALSE(backend->WaitEvent(&e, 10000));
        ASSERT_TRUE(backend->WaitEvent(&e, 0));
        EXPECT_EQ(e.type, EventType::MouseMove);
    }

    // The cache goes by the contents of the image. A copy at another address finds the first
    // cursor again, while one changed pixel behind the same CursorImage makes a second, so callers
    // may reuse or move their buffers.
    TEST_F(SdlBackendTest, ImageCursorsAreMadeOnce)
    {
        std::vector<uint32_t> color(32 * 32, 0);
        std::vector<uint8_t> mask(32 * 32, 1);
        color[0] = 0xFFFFFF;
        mask[0] = 0;
        CursorImage image { 32, 32, 0, 0, color.data(), mask.data() };
        backend->SetCursor(&image);
        std::vector<uint32_t> copy = color; // same pixels elsewhere
        CursorImage same { 32, 32, 0, 0, copy.data(), mask.data() };
        backend->SetCursor(&same);
        EXPECT_EQ(backend->CachedImageCursors(), 1u);
        copy[1] = 0xFFFFFF;
        backend->SetCursor(&same);
        EXPECT_EQ(backend->CachedImageCursors(), 2u);
        backend->SetSystemCursor(SystemCursor::Wait);
        backend->SetCursor(nullptr);
    }

} // namespace
} // namespace host::sdl

// Keys to the focus window, and the characters TranslateMessage makes.
#include "recorder.h"

#include <gtest/gtest.h>

namespace {

using test::Recorder;

// Each test sends host keys through the harness and reads what reached the recorder; the focus is
// on the child, so key messages must arrive there and not at the top window.
class KeyboardTest : public ::testing::Test {
protected:
    support::TestHarness h;
    Recorder rec;
    HWND top;
    HWND field;
    void SetUp() override
    {
        rec.Register("Rec");
        top = rec.Top("Rec", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 200, 100);
        field = rec.Child("Rec", top, 0, 0, 50, 20, 1);
        SetFocus(field);
        h.Pump();
        // Drops what creation and focusing logged, so a test sees only the messages its own keys
        // cause.
        rec.Clear();
    }
    std::vector<WPARAM> Chars() const
    {
        std::vector<WPARAM> out;
        for (auto& l : rec.Only({ WM_CHAR }))
            out.push_back(l.wParam);
        return out;
    }
};

TEST_F(KeyboardTest, ControlCharactersComeFromKeys)
{
    struct Case {
        int vk;
        uint16_t mods;
        // With Ctrl a letter gives its code less 64: 'R' is 82, so 18, and 'I' is 73, so 9, the
        // same character as Tab.
        WPARAM ch;
    } cases[] = {
        { 'R', host::kControl, 18 },
        { 'I', host::kControl, 9 },
        { VK_TAB, 0, 9 },
        { VK_RETURN, 0, 13 },
        { VK_ESCAPE, 0, 27 },
        { VK_BACK, 0, 8 },
    };
    for (const Case& c : cases) {
        rec.Clear();
        h.Key(c.vk, c.mods);
        EXPECT_EQ(Chars(), (std::vector<WPARAM> { c.ch })) << "key " << c.vk;
        auto down = rec.Only({ WM_KEYDOWN });
        ASSERT_EQ(down.size(), 1u);
        EXPECT_EQ(down[0].hwnd, field);
        EXPECT_EQ(down[0].wParam, WPARAM(c.vk));
    }
}

TEST_F(KeyboardTest, AHeldKeyRepeatsWithItsPreviousStateSet)
{
    // Bit 30 of lParam says the key was already down, bit 31 that it is being released.
    constexpr LPARAM PREVIOUS = LPARAM(1u << 30), RELEASED = LPARAM(1u << 31);
    h.KeyDown(VK_DOWN);
    h.KeyDown(VK_DOWN); // the host's repeat
    h.KeyUp(VK_DOWN);
    h.KeyDown(VK_SHIFT, host::kShift); // Shift carries itself among the modifiers
    h.KeyDown(VK_SHIFT, host::kShift);
    auto keys = rec.Only({ WM_KEYDOWN, WM_KEYUP });
    ASSERT_EQ(keys.size(), 5u);
    // The low word is the repeat count, 1 even for a repeat. Shift's first press lacks bit 30
    // although Down was held before it, so the state is per key.
    const LPARAM expected[] = { 1, 1 | PREVIOUS, 1 | PREVIOUS | RELEASED, 1, 1 | PREVIOUS };
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i].lParam, expected[i]) << i;
}

TEST_F(KeyboardTest, PrintableCharactersComeFromTextOnce)
{
    h.Key('A', host::kShift); // a letter key makes no character by itself
    h.TypeText("A1 \xe9");
    EXPECT_EQ(Chars(), (std::vector<WPARAM> { 'A', '1', ' ', 0xE9 }));
}

TEST_F(KeyboardTest, ModifierStateAndSystemKeys)
{
    h.KeyDown(VK_CONTROL, host::kControl);
    EXPECT_LT(GetKeyState(VK_CONTROL), 0);
    EXPECT_GE(GetKeyState(VK_SHIFT), 0);
    h.KeyUp(VK_CONTROL);
    EXPECT_GE(GetKeyState(VK_CONTROL), 0);
    // Without this the Ctrl press above would show up as a WM_KEYDOWN in the list below.
    rec.Clear();
    h.Key('F', host::kAlt);
    EXPECT_EQ(rec.Messages({ WM_KEYDOWN, WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP }),
        (std::vector<UINT> { WM_SYSKEYDOWN, WM_SYSCHAR, WM_SYSKEYUP }));
    EXPECT_EQ(rec.Only({ WM_SYSCHAR })[0].wParam, 'f');
}

} // namespace

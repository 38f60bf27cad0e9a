// Scale choice, coordinate division, text conversion and cursor pixels.
#include "platform/host/sdl/cursor_pixels.h"
#include "platform/host/sdl/latin1.h"
#include "platform/host/sdl/scale.h"

#include <gtest/gtest.h>

namespace host::sdl {
namespace {

    // One row of inputs and the scale they must give. A null env stands for an unset override,
    // printed as "(unset)" in failures.
    struct ScaleCase {
        const char* env;
        int width;
        int height;
        float dpi;
        int expected;
    };

    TEST(ChooseScale, FollowsOverrideDesktopAndDpi)
    {
        // The rows without an override fit whole multiples of 1280x800, the smaller count winning:
        // 7680x4320 holds 6 across but 5 down, so 5, and 2560x1440 holds 2 across but only 1 down,
        // so 1. A DPI of 192, twice 96, raises 1920x1080 to 2. A valid override beats both, as "1"
        // does on 3840x2400 at 200 DPI.
        const ScaleCase cases[] = {
            { nullptr, 1920, 1080, 96, 1 },
            { nullptr, 1366, 768, 0, 1 }, // smaller than the baseline
            { nullptr, 2560, 1440, 109, 1 },
            { nullptr, 2560, 1600, 0, 2 },
            { nullptr, 3840, 2160, 0, 2 }, // 3 across but 2 down
            { nullptr, 7680, 4320, 0, 5 },
            { nullptr, 1920, 1080, 192, 2 },
            { nullptr, 1920, 1080, 5000, 1 }, // an implausible DPI is ignored
            { nullptr, 0, 0, 0, 1 },
            { "3", 1920, 1080, 96, 3 },
            { "1", 3840, 2400, 200, 1 },
            { "0", 2560, 1600, 0, 2 }, // invalid overrides fall back
            { "9", 2560, 1600, 0, 2 },
            { "2x", 1920, 1080, 96, 1 },
            { "", 1920, 1080, 96, 1 },
        };
        for (const ScaleCase& c : cases)
            EXPECT_EQ(ChooseScale(c.env, c.width, c.height, c.dpi), c.expected)
                << (c.env ? c.env : "(unset)") << " " << c.width << "x" << c.height << " " << c.dpi;
    }

    TEST(ChooseScale, ReportsAnOverrideItIgnores)
    {
        // 1 and 8 pass while 0 and 9 are refused, which pins both ends of the range. "2x" shows
        // that the whole text must be a number, and the twenty nines exceed even a 64-bit integer.
        const struct {
            const char* env;
            bool reported;
        } cases[] = { { nullptr, false }, { "1", false }, { "8", false }, { "0", true }, { "9", true }, { "-2", true },
            { "2x", true }, { "two", true }, { "", true }, { "99999999999999999999", true } };
        for (const auto& c : cases) {
            // A fresh note for each row keeps one row's message from satisfying the next.
            std::string note;
            int scale = ChooseScale(c.env, 1920, 1080, 96, &note);
            EXPECT_EQ(!note.empty(), c.reported) << (c.env ? c.env : "(unset)");
            EXPECT_EQ(note.find('\n'), std::string::npos);
            if (c.reported) {
                // 1 is what this desktop gives without an override, so a refused value must be
                // dropped, not clamped: "9" turned into 8 would fail here.
                EXPECT_EQ(scale, 1);
                EXPECT_NE(note.find("TARVOLIN_SCALE"), std::string::npos) << note;
            }
        }
    }

    TEST(FitScale, LowersUntilTheWindowFits)
    {
        // Width and height are the unscaled window, multiplied by the scale before comparing. From
        // 8 on 1920x1080, a scale of 3 would still need 1800x1215, while 2 needs 1200x810 and
        // fits.
        const struct {
            int scale, width, height, desktopWidth, desktopHeight, expected;
        } cases[] = {
            { 2, 600, 405, 1280, 800, 1 }, // 810 rows do not fit 800
            { 2, 600, 405, 1280, 810, 2 }, // exactly fits
            { 8, 600, 405, 1920, 1080, 2 },
            { 3, 600, 405, 3840, 2160, 3 },
            { 4, 600, 405, 100, 100, 1 }, // never below 1
            { 3, 600, 405, 0, 0, 3 }, // unknown desktop
            { 1, 600, 405, 1280, 800, 1 },
        };
        for (const auto& c : cases) {
            std::string note;
            EXPECT_EQ(FitScale(c.scale, c.width, c.height, c.desktopWidth, c.desktopHeight, &note), c.expected)
                << c.scale << " on " << c.desktopWidth << "x" << c.desktopHeight;
            // A note is due exactly when the scale was lowered; keeping the requested scale stays
            // silent.
            EXPECT_EQ(note.empty(), c.expected == c.scale) << note;
        }
    }

    TEST(FloorDiv, RoundsTowardsMinusInfinity)
    {
        // Plain C++ division truncates towards zero, so -1 / 2 would be 0 and put coordinates -1
        // and 0 in the same cell. Flooring gives -1 there, and -3 for -7 / 3 instead of -2.
        const int cases[][3] = { { 0, 2, 0 }, { 3, 2, 1 }, { 4, 2, 2 }, { -1, 2, -1 }, { -2, 2, -1 }, { -3, 2, -2 },
            { -7, 3, -3 }, { 7, 1, 7 }, { -7, 1, -7 } };
        for (const auto& c : cases)
            EXPECT_EQ(FloorDiv(c[0], c[1]), c[2]) << c[0] << " / " << c[1];
    }

    TEST(Latin1, TitlesBecomeUtf8)
    {
        EXPECT_EQ(Latin1ToUtf8("Tarvolin"), "Tarvolin");
        // Latin-1 bytes equal their code points, so those from 0x80 up take two bytes in UTF-8:
        // 0xE9 becomes C3 A9.
        EXPECT_EQ(Latin1ToUtf8("Caf\xE9 \xFF"), "Caf\xC3\xA9 \xC3\xBF");
    }

    // The literal is split before its last letter because b is a hex digit and would otherwise be
    // read as part of the \x80 escape.
    TEST(Latin1, TextKeepsPrintableLatin1Only)
    {
        // a, e acute, euro sign (outside Latin-1), a control character, a
        // lead byte without its continuation (z survives), a stray
        // continuation byte, then b.
        std::vector<uint32_t> got = Utf8ToLatin1("a\xC3\xA9\xE2\x82\xAC\x01\xC3z\x80"
                                                 "b");
        EXPECT_EQ(got, (std::vector<uint32_t> { 'a', 0xE9, 'z', 'b' }));
        EXPECT_TRUE(Utf8ToLatin1(nullptr).empty());
    }

    TEST(CursorToArgb, AppliesTheMaskRule)
    {
        // 4 × 3: row 0 solid colours, row 1 clear | invert | clear | solid,
        // row 2 all clear.
        const uint32_t color[] = {
            0x000000, 0xFFFFFF, 0x123456, 0x000000, //
            0x000000, 0xFFFFFF, 0x000000, 0x00FF00, //
            0x000000, 0x000000, 0x000000, 0x000000, //
        };
        // Mask 0 shows the colour as it is. Mask 1 means clear where the colour is black and
        // invert where it is not.
        const uint8_t mask[] = { 0, 0, 0, 0, 1, 1, 1, 0, 1, 1, 1, 1 };
        CursorImage image { 4, 3, 1, 1, color, mask };
        std::vector<uint32_t> p = CursorToArgb(image, 1);
        ASSERT_EQ(p.size(), 12u);
        const uint32_t W = 0xFFFFFFFF, B = 0xFF000000, T = 0;
        // The inverting pixel is index 5. Its clear neighbours, diagonals included (4, 6, 8, 9,
        // 10), turn white; index 11 is two columns away and stays transparent, and the solid
        // pixels above keep their colours.
        const uint32_t expected[] = {
            B, W, 0xFF123456, B, //
            W, B, W, 0xFF00FF00, // the inverting pixel shows black, outlined white
            W, W, W, T, //
        };
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(p[size_t(i)], expected[i]) << "pixel " << i;
    }

    TEST(CursorToArgb, ScalesByReplication)
    {
        const uint32_t color[] = { 0xFF0000, 0x0000FF };
        // With a null mask every pixel is solid.
        CursorImage image { 2, 1, 0, 0, color, nullptr };
        std::vector<uint32_t> p = CursorToArgb(image, 3);
        // 2x1 at scale 3 is 6x3, so 18 pixels: columns 0 to 2 repeat the first source pixel and 3
        // to 5 the second, in each row.
        ASSERT_EQ(p.size(), 18u);
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < 6; ++x)
                EXPECT_EQ(p[size_t(y * 6 + x)], x < 3 ? 0xFFFF0000u : 0xFF0000FFu) << x << "," << y;
        }
        EXPECT_TRUE(CursorToArgb(CursorImage {}, 1).empty());
    }

} // namespace
} // namespace host::sdl

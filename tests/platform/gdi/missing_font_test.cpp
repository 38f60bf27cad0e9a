// Text without font files: nothing is drawn, measurements stay usable, and
// the lack is said once.
#include "gdi_fixture.h"

#include "platform/gdi/font_cache.h"

#include <filesystem>

namespace {

class MissingFontTest : public GdiTest {
protected:
    void SetUp() override
    {
        GdiTest::SetUp();
        empty = std::filesystem::temp_directory_path()
            / ("gdi_nofont_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::create_directories(empty);
        gdi::FontCache::Get().SetDirectory(empty.string());
        ::testing::internal::CaptureStderr();
        font = CreateFont(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
        SelectObject(dc, font);
    }
    void TearDown() override
    {
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        gdi::FontCache::Get().SetDirectory("");
        std::filesystem::remove_all(empty);
        GdiTest::TearDown();
    }

    std::filesystem::path empty;
    HFONT font;
};

} // namespace

TEST_F(MissingFontTest, TextDrawsNothingButMeasuresLikeTheFont)
{
    EXPECT_TRUE(TextOut(dc, 2, 2, "Tarvolin", 8));
    RECT box { 0, 0, 40, 30 };
    EXPECT_GT(DrawText(dc, "two\nlines", -1, &box, 0), 0);
    std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(Changed().empty());
    // Said once, with the package to install.
    EXPECT_NE(said.find("not found"), std::string::npos) << said;
    EXPECT_NE(said.find("fonts-liberation2"), std::string::npos) << said;
    EXPECT_EQ(said.find("not found"), said.rfind("not found")) << said;

    TEXTMETRIC tm;
    ASSERT_TRUE(GetTextMetrics(dc, &tm));
    EXPECT_GT(tm.tmAveCharWidth, 0);
    EXPECT_GT(tm.tmHeight, 0);
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint(dc, "abcd", 4, &size));
    EXPECT_EQ(size.cx, 4 * tm.tmAveCharWidth);
    EXPECT_EQ(size.cy, tm.tmHeight);
    // DrawText measures its lines the same way, so layouts keep their size.
    RECT calc { 0, 0, 0, 0 };
    EXPECT_EQ(DrawText(dc, "ab\nabcd", -1, &calc, DT_CALCRECT), 2 * tm.tmHeight);
    EXPECT_EQ(calc.right, 4 * tm.tmAveCharWidth);
    EXPECT_EQ(calc.bottom, 2 * tm.tmHeight);
    // A cell height asks for a size all the same.
    HFONT byCell = CreateFont(16, 0, 0, 0, FW_NORMAL, 0, 0, 0, 0, 0, 0, 0, 0, "Helv");
    EXPECT_TRUE(byCell);
    DeleteObject(byCell);
}

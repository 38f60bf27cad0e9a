// A plain surface with a DC on it, for drawing tests without windows.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/gdi/surface.h"

#include <gtest/gtest.h>

#include <vector>

// Holds a surface and one DC that draws on it. A test draws through dc and then reads the
// surface's pixels, where whatever is not BACK counts as drawn.
class GdiTest : public ::testing::Test {
protected:
    // Drawing in this very colour would go unnoticed by Changed and ChangedBox.
    static constexpr uint32_t BACK = 0x123456;

    void SetUp() override { Reset(40, 30); }
    void TearDown() override { DeleteDC(dc); }

    // Starts over with a new surface and DC, so settings and selected objects of the old DC are
    // gone. An empty clip list stands for the whole surface.
    void Reset(int w, int h, POINT origin = {}, std::vector<RECT> clip = {})
    {
        if (dc)
            DeleteDC(dc);
        surface.Resize(0, 0);
        surface.Resize(w, h);
        std::fill(surface.pixels.begin(), surface.pixels.end(), BACK);
        if (clip.empty())
            clip.push_back(RECT { 0, 0, w, h });
        dc = gdi::CreateSurfaceDC(&surface, origin, clip);
    }

    // The pixels that differ from the background, as "x,y" pairs.
    std::vector<std::pair<int, int>> Changed() const
    {
        std::vector<std::pair<int, int>> out;
        for (int y = 0; y < surface.height; ++y)
            for (int x = 0; x < surface.width; ++x)
                if (surface.At(x, y) != BACK)
                    out.emplace_back(x, y);
        return out;
    }

    // The bounding box of the pixels that differ from the background.
    RECT ChangedBox() const
    {
        // The box starts inside out, so the first pixel sets all sides. With nothing changed it
        // stays that way: { 40, 30, -1, -1 } on a 40 × 30 surface.
        RECT box { surface.width, surface.height, -1, -1 };
        for (auto [x, y] : Changed()) {
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x + 1);
            box.bottom = std::max(box.bottom, y + 1);
        }
        return box;
    }

    // The DC is given this member's address, so TearDown deletes the DC while the surface still
    // exists.
    gdi::Surface surface;
    HDC dc;
};

// EXPECT_EQ on rectangles needs this comparison, and the operator below makes its messages
// readable.
inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
inline std::ostream& operator<<(std::ostream& os, const RECT& r)
{
    return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}

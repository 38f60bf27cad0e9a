// tarvolin-contact-sheet OUTPUT.png: one picture showing every compiled
// picture of the program and of the system module, each at 1x and 4x on a
// checkered ground (the checks show through transparent pixels), with its
// name, for review.
#include "platform/gdi/gdi.h"
#include "platform/gdi/png.h"
#include "platform/gdi/surface.h"
#include "platform/resource/resource.h"
#include "res/program_instance.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int MARGIN = 8;
constexpr int LABEL = 16;
constexpr int COLUMNS = 6;

// Points into a module's picture table and does not own the picture.
struct Entry {
    const resource::Picture* picture;
    std::string label;
};

// Clipped to the surface, so a rectangle reaching past an edge fills just the part inside.
void Fill(gdi::Surface& s, int x0, int y0, int w, int h, uint32_t c)
{
    for (int y = std::max(0, y0); y < std::min(s.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(s.width, x0 + w); ++x)
            s.pixels[size_t(y) * size_t(s.width) + size_t(x)] = c;
}

void Draw(gdi::Surface& s, const resource::Picture& p, int x0, int y0, int scale)
{
    for (int y = 0; y < p.height * scale; ++y)
        for (int x = 0; x < p.width * scale; ++x) {
            // Counted in sheet pixels, not picture pixels, so the squares are 4 pixels wide at
            // either scale.
            bool check = ((x / 4) + (y / 4)) % 2 == 0;
            // At scale 4 the sheet columns 0 to 3 all read picture column 0.
            uint32_t c = resource::PictureTransparent(p, x / scale, y / scale)
                ? (check ? 0xFF80FFu : 0xC040C0u)
                : resource::PicturePixel(p, x / scale, y / scale);
            Fill(s, x0 + x, y0 + y, 1, 1, c);
        }
}

} // namespace

// Exits with 2 for wrong arguments, 1 if the file cannot be written, 0 otherwise.
int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvolin-contact-sheet OUTPUT.png\n");
        return 2;
    }
    std::vector<Entry> entries;
    // Indexed by the picture's kind, which therefore has to lie between 0 and 3.
    const char* kinds[] = { "", "icon", "cursor", "bitmap" };
    for (const resource::Module* m : { &res::tarvolinModule, &resource::SystemModule() })
        for (int i = 0; i < m->pictureCount; ++i) {
            const resource::Picture& p = m->pictures[i];
            // Pictures without a name are labelled with their number.
            std::string name = p.name ? p.name : std::to_string(p.id);
            entries.push_back(
                { &p, name + " (" + kinds[p.kind] + (m == &res::tarvolinModule ? "" : ", system") + ")" });
        }

    int cellW = 0, cellH = 0;
    for (const Entry& e : entries) {
        // Both copies stand side by side, 1 + 4 widths, with a margin before, between and after. A
        // 32 x 32 picture needs 184 x 160, and the minimum below widens the cell to 200.
        cellW = std::max(cellW, e.picture->width * 5 + 3 * MARGIN);
        cellH = std::max(cellH, e.picture->height * 4 + LABEL + 2 * MARGIN);
    }
    cellW = std::max(cellW, 200);
    // Rounds up: 13 pictures make 18 / 6 = 3 rows.
    int rows = int(entries.size() + COLUMNS - 1) / COLUMNS;
    gdi::Surface sheet;
    sheet.Resize(cellW * COLUMNS, cellH * rows);
    Fill(sheet, 0, 0, sheet.width, sheet.height, 0xFFFFFF);

    RECT all { 0, 0, sheet.width, sheet.height };
    HDC dc = gdi::CreateSurfaceDC(&sheet, POINT {}, { all });
    // Without a device context the sheet is still drawn and saved, only without labels.
    if (dc) {
        SelectObject(dc, GetStockObject(ANSI_VAR_FONT));
        SetBkMode(dc, TRANSPARENT);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
        const resource::Picture& p = *entries[i].picture;
        // Fills row by row: entry 7 goes to column 1 of row 1, counted from 0.
        int x0 = int(i % COLUMNS) * cellW + MARGIN;
        int y0 = int(i / COLUMNS) * cellH + MARGIN;
        if (dc)
            TextOut(dc, x0, y0, entries[i].label.c_str(), int(entries[i].label.size()));
        Draw(sheet, p, x0, y0 + LABEL, 1);
        Draw(sheet, p, x0 + p.width + MARGIN, y0 + LABEL, 4);
    }
    if (dc)
        DeleteDC(dc);
    if (!gdi::SavePng(sheet, argv[1])) {
        std::fprintf(stderr, "%s: cannot write\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu pictures\n", argv[1], entries.size());
    return 0;
}

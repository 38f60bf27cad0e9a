/*
 * Scales an icon image to a square by averaging boxes of source pixels, with the mask decided by
 * majority in each box. ExtractIconImage joins this to the reader: it reads the icon from the host
 * file and hands back the fitted copy.
 */
#include "platform/shell/icon_fit.h"
#include "platform/shell/shell.h"

#include <cstdint>

namespace shell {

gdi::IconImage FitIconImage(const gdi::IconImage& image, int side)
{
    int w = image.width, h = image.height;
    size_t count = size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0);
    // An empty image, or one whose buffers disagree with its dimensions, comes back as it is,
    // which also rules out a division by zero below.
    if (side < 1 || count == 0 || image.color.size() != count || image.mask.size() != count || (w == side && h == side))
        return image;
    gdi::IconImage out;
    out.width = side;
    out.height = side;
    out.color.assign(size_t(side) * side, 0);
    out.mask.assign(size_t(side) * side, 0);
    // From 48 to 32, target row 0 covers source row 0 and target row 1 covers rows 1 and 2.
    for (int ty = 0; ty < side; ty++) {
        // The source rows [y0, y1) and columns [x0, x1); at least one each when enlarging.
        int y0 = ty * h / side, y1 = (ty + 1) * h / side;
        if (y1 <= y0)
            y1 = y0 + 1;
        for (int tx = 0; tx < side; tx++) {
            int x0 = tx * w / side, x1 = (tx + 1) * w / side;
            if (x1 <= x0)
                x1 = x0 + 1;
            // Sums of red, green, blue and counts, for opaque [0] and masked [1] pixels.
            uint64_t sum[2][3] = {};
            uint32_t n[2] = {};
            for (int y = y0; y < y1; y++)
                for (int x = x0; x < x1; x++) {
                    size_t i = size_t(y) * size_t(w) + size_t(x);
                    int m = image.mask[i] ? 1 : 0;
                    uint32_t c = image.color[i];
                    sum[m][0] += (c >> 16) & 0xFF;
                    sum[m][1] += (c >> 8) & 0xFF;
                    sum[m][2] += c & 0xFF;
                    n[m]++;
                }
            // A tie counts as opaque. The box holds at least one pixel and m names the larger
            // group, so n[m] is not zero.
            int m = n[1] > n[0] ? 1 : 0;
            uint32_t r = uint32_t(sum[m][0] / n[m]), g = uint32_t(sum[m][1] / n[m]), b = uint32_t(sum[m][2] / n[m]);
            size_t at = size_t(ty) * size_t(side) + size_t(tx);
            out.mask[at] = uint8_t(m);
            out.color[at] = (r << 16) | (g << 8) | b;
        }
    }
    // The hot spot scales with the picture: 24 of 48 becomes 16 of 32.
    out.hotX = image.hotX * side / w;
    out.hotY = image.hotY * side / h;
    return out;
}

IconResult ExtractIconImage(const std::string& hostPath, unsigned index, gdi::IconImage* image)
{
    gdi::IconImage read;
    IconResult result = ReadIconFromFile(hostPath, index, &read);
    // The caller's image is written on success alone.
    if (result == IconResult::ICON)
        *image = FitIconImage(read);
    return result;
}

} // namespace shell

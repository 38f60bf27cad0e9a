// Host cursors made once and kept: the system shapes, and image cursors
// found again by their pixels (the caller's buffers may move or go).
#pragma once

#include "platform/host/backend.h"

#include <cstdint>
#include <vector>

struct SDL_Cursor;

namespace host::sdl {

class CursorCache {
public:
    CursorCache() = default;
    ~CursorCache();
    CursorCache(const CursorCache&) = delete;
    CursorCache& operator=(const CursorCache&) = delete;

    SDL_Cursor* System(SystemCursor shape);
    // Null when the host cannot make the cursor.
    SDL_Cursor* Image(const CursorImage& image, int scale);
    size_t ImageCount() const { return images.size(); }

private:
    struct Entry {
        int width, height, hotX, hotY, scale;
        std::vector<uint32_t> color;
        std::vector<uint8_t> mask;
        SDL_Cursor* cursor;
    };
    SDL_Cursor* system[4] = {};
    std::vector<Entry> images;
};

} // namespace host::sdl

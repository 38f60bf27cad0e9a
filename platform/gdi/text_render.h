// The text drawing that TextOut and DrawText share.
#pragma once

#include "platform/gdi/device_context.h"
#include "platform/gdi/font_face.h"

#include <string_view>
#include <vector>

namespace gdi {

// The face of the DC's font, or null when no font file is available.
FontFace* FaceOf(DeviceContext& dc);

// Without a font file, measurements still come out plausible, so layouts
// that divide by character sizes keep working; nothing is drawn.
TEXTMETRIC FallbackMetrics(const FontData& font);
// The width of a run and the height of a line, with or without a face.
int RunWidth(DeviceContext& dc, FontFace* face, const char* text, int count);
int LineHeight(DeviceContext& dc, FontFace* face);

// Draws a run whose cell box has its top-left corner at surface (x, y), in
// the DC's text colour, over an opaque box in the background colour when
// the mode asks for it. The characters at the indices in underlined get
// an underline. Nothing is looked up unless the box meets the clip.
void RenderRun(DeviceContext& dc, FontFace* face, int x, int y, const char* text, int count,
    const std::vector<int>* underlined = nullptr);

// The same for Unicode characters, with a box for each the font lacks.
int CharactersWidth(FontFace* face, std::u32string_view text);
void RenderCharacters(DeviceContext& dc, FontFace* face, int x, int y, std::u32string_view text);

} // namespace gdi

/*
 * Turns a message box style into buttons, default and icon, and turns measured text into
 * rectangles, without touching a window or device context. The caller first gets the button list,
 * measures the wrapped text and the button faces, and passes those sizes in. Text and icon, groove
 * and button row are then stacked downwards in client coordinates. Once the box has closed, the
 * same button list decides what a cancelled result means. No state is kept between calls.
 */
#include "platform/bwcc/message_box_layout.h"

#include <algorithm>

namespace bwcc {

MessageBoxButtons ButtonsForStyle(UINT style)
{
    MessageBoxButtons b;
    switch (style & MB_TYPEMASK) {
    case MB_OKCANCEL:
        b.ids = { IDOK, IDCANCEL };
        break;
    case MB_ABORTRETRYIGNORE:
        b.ids = { IDABORT, IDRETRY, IDIGNORE };
        break;
    case MB_YESNOCANCEL:
        b.ids = { IDYES, IDNO, IDCANCEL };
        break;
    case MB_YESNO:
        b.ids = { IDYES, IDNO };
        break;
    case MB_RETRYCANCEL:
        b.ids = { IDRETRY, IDCANCEL };
        break;
    case MB_OK:
    default:
        b.ids = { IDOK };
        break;
    }
    // The default field counts from 0 after the shift. A number past the row falls back to the
    // first button: the third button asked of OK/Cancel gives 2, which is not below 2, so 0.
    int def = int((style & MB_DEFMASK) >> 8);
    b.defaultIndex = def < int(b.ids.size()) ? def : 0;
    b.hasCancel = std::find(b.ids.begin(), b.ids.end(), int(IDCANCEL)) != b.ids.end();
    return b;
}

int UnansweredResult(const MessageBoxButtons& buttons)
{
    auto has = [&](int id) { return std::find(buttons.ids.begin(), buttons.ids.end(), id) != buttons.ids.end(); };
    if (buttons.hasCancel || buttons.ids.empty())
        return IDCANCEL;
    if (buttons.ids.size() == 1)
        return buttons.ids.front();
    return has(IDNO) ? IDNO : IDCANCEL;
}

LPCSTR IconForStyle(UINT style)
{
    switch (style & MB_ICONMASK) {
    case MB_ICONHAND:
        return IDI_HAND;
    case MB_ICONQUESTION:
        return IDI_QUESTION;
    case MB_ICONEXCLAMATION:
        return IDI_EXCLAMATION;
    case MB_ICONASTERISK:
        return IDI_ASTERISK;
    default:
        return nullptr;
    }
}

MessageBoxLayout LayOutMessageBox(
    int textWidth, int lineCount, int lineHeight, SIZE buttonSize, int buttonCount, bool hasIcon)
{
    const int margin = 16;
    const int iconSize = 32;
    const int gap = 12;
    MessageBoxLayout l;
    // Text starts at 16 without an icon and at 16 + 32 + 16 = 64 with one.
    int textLeft = margin + (hasIcon ? iconSize + margin : 0);
    // An empty text still takes the height of one line.
    int textHeight = std::max(1, lineCount) * lineHeight;
    int contentHeight = std::max(textHeight, hasIcon ? iconSize : 0);
    int top = margin;
    if (hasIcon)
        l.icon = RECT { margin, top + (contentHeight - iconSize) / 2, margin + iconSize,
            top + (contentHeight - iconSize) / 2 + iconSize };
    // The shorter of text and icon is centred against the taller: one line of 16 beside an icon
    // runs from 24 to 40.
    l.text = RECT { textLeft, top + (contentHeight - textHeight) / 2, textLeft + textWidth,
        top + (contentHeight - textHeight) / 2 + textHeight };
    int rowWidth = buttonCount * buttonSize.cx + std::max(0, buttonCount - 1) * gap;
    // The widest need wins: three buttons 64 wide make a row of 216, and 248 with margins, which
    // beats the minimum of 180.
    int width = std::max({ l.text.right + margin, rowWidth + 2 * margin, 180 });
    int grooveY = top + contentHeight + margin;
    l.groove = RECT { 0, grooveY, width, grooveY + 2 };
    int buttonTop = grooveY + 2 + gap / 2 + 2;
    int x = (width - rowWidth) / 2;
    for (int i = 0; i < buttonCount; ++i) {
        l.buttons.push_back(RECT { x, buttonTop, x + buttonSize.cx, buttonTop + buttonSize.cy });
        x += buttonSize.cx + gap;
    }
    // The text block is centred when the buttons make the box wider.
    if (l.text.right + margin < width && !hasIcon) {
        // Text from 16 to 76 in a box 180 wide shifts by 44, which leaves 60 on both sides.
        int shift = (width - margin - l.text.right) / 2;
        l.text.left += shift;
        l.text.right += shift;
    }
    l.client = SIZE { width, buttonTop + buttonSize.cy + gap };
    return l;
}

} // namespace bwcc

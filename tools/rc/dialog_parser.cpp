/*
 * Turns the tokens of one dialog statement into a Dialog with its list of controls. ParseDialog
 * reads the rectangle, then the option statements, settles the style, and reads controls until the
 * block closes. The helpers share one token stream and consume it as they go, so the order of the
 * calls is the grammar itself and cannot be changed freely. Ranges are checked while values are
 * still long, before they are narrowed to the int fields. Input that does not fit is reported
 * through the stream's Fail.
 */
#include "tools/rc/dialog_parser.h"

#include "platform/base/constants.h"
#include "platform/base/types.h"

#include <strings.h>

namespace rc {

namespace {

    // The three control forms start from these bits, so a script need not write them.
    constexpr uint32_t CHILD_VISIBLE = WS_CHILD | WS_VISIBLE;

    // Accepts what fits in a signed 16-bit number: 32767 passes, 32768 is refused. `what` names
    // the value in the message.
    int Coordinate(TokenStream& ts, const char* what)
    {
        long v = ts.Expression(what);
        if (v < -32768 || v > 32767)
            ts.Fail(std::string(what) + " outside -32768 to 32767");
        return int(v);
    }

    // No comma is consumed after the height, so the caller can decide whether one may follow, as
    // OptionalStyle does.
    void Rectangle(TokenStream& ts, int* x, int* y, int* cx, int* cy)
    {
        *x = Coordinate(ts, "x");
        ts.ExpectPunct(",", "after x");
        *y = Coordinate(ts, "y");
        ts.ExpectPunct(",", "after y");
        *cx = Coordinate(ts, "width");
        ts.ExpectPunct(",", "after the width");
        *cy = Coordinate(ts, "height");
    }

    // Both 65535 and -1 come out as -1. The folding comes before the range check, so the ids
    // returned run from -1 to 65534, and 65536 is refused.
    int ControlId(TokenStream& ts)
    {
        long id = ts.Expression("control id");
        if (id == 0xFFFF)
            id = -1;
        if (id < -1 || id > 0xFFFF)
            ts.Fail("control id " + std::to_string(id) + " outside -1 to 65535");
        return int(id);
    }

    // A control's text: a string, or a name such as an icon's.
    std::string ControlText(TokenStream& ts)
    {
        const Token& t = ts.Peek();
        if (t.kind == TOKEN_STRING || t.kind == TOKEN_IDENT)
            return ts.Next().text;
        // A numeric name is kept as text in decimal: 101 and 0x65 both become "#101", the same
        // text the quoted string "#101" would give.
        if (t.kind == TOKEN_NUMBER)
            return "#" + std::to_string(ts.Next().number);
        ts.Fail("expected the control's text");
    }

    // A quoted class is passed on unchecked, so a script can name a class of its own. A bare word
    // must be one of the known names; case is ignored and the table's spelling returned, so
    // `button` gives "BUTTON".
    std::string ClassName(TokenStream& ts)
    {
        const Token& t = ts.Peek();
        if (t.kind == TOKEN_STRING)
            return ts.Next().text;
        static const char* const known[] = { "BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX" };
        if (t.kind == TOKEN_IDENT)
            for (const char* k : known)
                if (strcasecmp(t.text.c_str(), k) == 0) {
                    // Consumed only after a match, so that the message below can still quote the
                    // token.
                    ts.Next();
                    return k;
                }
        ts.Fail("expected a control class, found '" + t.text + "'");
    }

    // Without a comma the base style stands alone; with one, the expression starts from the base
    // instead of replacing it.
    uint32_t OptionalStyle(TokenStream& ts, uint32_t base)
    {
        if (!ts.AcceptPunct(","))
            return base;
        return uint32_t(ts.StyleExpression(base));
    }

    // Short forms: (text,) id, x, y, cx, cy (, style), with their class and
    // base style.
    Control ShortForm(TokenStream& ts, bool hasText, const char* className, uint32_t base)
    {
        // `PUSHBUTTON "OK", 1, 10, 20, 50, 14` gives text "OK", id 1, position 10, 20, size 50 by
        // 14 and the style WS_TABSTOP | WS_CHILD | WS_VISIBLE. With hasText false, as for
        // EDITTEXT, the statement starts at the id and the text keeps its default.
        Control c;
        c.className = className;
        if (hasText) {
            c.text = ControlText(ts);
            ts.ExpectPunct(",", "after the control's text");
        }
        c.id = ControlId(ts);
        ts.ExpectPunct(",", "after the control id");
        Rectangle(ts, &c.x, &c.y, &c.cx, &c.cy);
        c.style = OptionalStyle(ts, base | CHILD_VISIBLE);
        return c;
    }

    // ICON text, id, x, y [, cx, cy [, style]]: the size is the icon's own.
    Control IconForm(TokenStream& ts)
    {
        Control c;
        c.className = "STATIC";
        c.text = ControlText(ts);
        ts.ExpectPunct(",", "after the icon's name");
        c.id = ControlId(ts);
        ts.ExpectPunct(",", "after the control id");
        c.x = Coordinate(ts, "x");
        ts.ExpectPunct(",", "after x");
        c.y = Coordinate(ts, "y");
        // 0x3 is SS_ICON. The style is set before the optional part, so a statement that ends
        // after y has it too. A style can be given only after a size.
        c.style = 0x3 | CHILD_VISIBLE;
        if (ts.AcceptPunct(",")) {
            c.cx = Coordinate(ts, "width");
            ts.ExpectPunct(",", "after the width");
            c.cy = Coordinate(ts, "height");
            c.style = OptionalStyle(ts, c.style);
        }
        return c;
    }

    // CONTROL text, id, class, style, x, y, cx, cy: the style adds to
    // WS_CHILD | WS_VISIBLE (NOT WS_VISIBLE takes it away).
    Control GenericForm(TokenStream& ts)
    {
        Control c;
        c.text = ControlText(ts);
        ts.ExpectPunct(",", "after the control's text");
        c.id = ControlId(ts);
        ts.ExpectPunct(",", "after the control id");
        c.className = ClassName(ts);
        ts.ExpectPunct(",", "after the control class");
        c.style = uint32_t(ts.StyleExpression(CHILD_VISIBLE));
        ts.ExpectPunct(",", "after the style");
        Rectangle(ts, &c.x, &c.y, &c.cx, &c.cy);
        return c;
    }

    // The keyword picks the form, the window class and the base style. The low digits are the type
    // values from the constants table: 0x0, 0x1 and 0x2 align a STATIC left, centre and right,
    // while for a BUTTON 0x1 is the default push button, 0x2 a check box and 0x7 a group box.
    Control ControlStatement(TokenStream& ts)
    {
        if (ts.AcceptWord("CONTROL"))
            return GenericForm(ts);
        if (ts.AcceptWord("LTEXT"))
            return ShortForm(ts, true, "STATIC", 0x0 | WS_GROUP);
        if (ts.AcceptWord("CTEXT"))
            return ShortForm(ts, true, "STATIC", 0x1 | WS_GROUP);
        if (ts.AcceptWord("RTEXT"))
            return ShortForm(ts, true, "STATIC", 0x2 | WS_GROUP);
        if (ts.AcceptWord("ICON"))
            return IconForm(ts);
        if (ts.AcceptWord("EDITTEXT"))
            return ShortForm(ts, false, "EDIT", WS_BORDER | WS_TABSTOP);
        if (ts.AcceptWord("PUSHBUTTON"))
            return ShortForm(ts, true, "BUTTON", 0x0 | WS_TABSTOP);
        if (ts.AcceptWord("DEFPUSHBUTTON"))
            return ShortForm(ts, true, "BUTTON", 0x1 | WS_TABSTOP);
        if (ts.AcceptWord("CHECKBOX"))
            return ShortForm(ts, true, "BUTTON", 0x2 | WS_TABSTOP);
        if (ts.AcceptWord("GROUPBOX"))
            return ShortForm(ts, true, "BUTTON", 0x7);
        // Tested before the unknown-word message, because the end token has no text to quote.
        if (ts.AtEnd())
            ts.Fail("dialog not closed");
        ts.Fail("unknown control '" + ts.Peek().text + "'");
    }

} // namespace

Dialog ParseDialog(TokenStream& ts, const ResName& name)
{
    Dialog d;
    d.name = name;
    Rectangle(ts, &d.x, &d.y, &d.cx, &d.cy);
    bool hasStyle = false, hasCaption = false, hasFont = false;
    // Options may come in any order and may repeat; a later one overwrites the earlier value. The
    // first token that starts no option ends the loop.
    for (;;) {
        if (ts.AcceptWord("STYLE")) {
            d.style = uint32_t(ts.Expression("style"));
            hasStyle = true;
        } else if (ts.AcceptWord("CAPTION")) {
            d.caption = ts.ExpectString("the caption");
            hasCaption = true;
        } else if (ts.AcceptWord("CLASS")) {
            d.className = ts.Peek().kind == TOKEN_IDENT ? ts.Next().text : ts.ExpectString("the dialog class");
        } else if (ts.AcceptWord("FONT")) {
            long size = ts.Expression("point size");
            if (size < 1 || size > 72)
                ts.Fail("font size " + std::to_string(size) + " outside 1 to 72");
            d.pointSize = int(size);
            ts.ExpectPunct(",", "after the font size");
            d.faceName = ts.ExpectString("the font face");
            hasFont = true;
        } else if (ts.AcceptWord("MENU")) {
            if (ts.Peek().kind != TOKEN_IDENT && ts.Peek().kind != TOKEN_STRING)
                ts.Fail("expected the menu's name");
            d.menu = ts.Next().text;
        } else {
            break;
        }
    }
    // As the classic compiler does: a default style, WS_CAPTION with a
    // caption, DS_SETFONT with a font.
    if (!hasStyle)
        d.style = WS_POPUP | WS_BORDER | WS_SYSMENU;
    // Added after the loop so that a STYLE written below the CAPTION cannot wipe the bit: CAPTION
    // followed by STYLE WS_POPUP still gives WS_POPUP | WS_CAPTION. The font bit works the same
    // way.
    if (hasCaption)
        d.style |= WS_CAPTION;
    if (hasFont)
        d.style |= DS_SETFONT;
    // A word at this point is taken for a misspelt option and quoted; anything else is reported as
    // a missing opening.
    if (!ts.AcceptBegin())
        ts.Fail(ts.Peek().kind == TOKEN_IDENT ? "unknown dialog statement '" + ts.Peek().text + "'"
                                              : std::string("expected '{' or BEGIN to open the dialog"));
    // The end is tested first, so a dialog without controls is valid. Controls keep the script's
    // order.
    while (!ts.AcceptEnd())
        d.controls.push_back(ControlStatement(ts));
    return d;
}

} // namespace rc

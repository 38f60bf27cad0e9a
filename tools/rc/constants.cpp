/*
 * Maps the symbolic names a resource script may write in an expression to their numbers. One
 * lookup function searches a read-only table that is built on first use and then shared by later
 * calls. Values the platform headers define are taken from there, and the remaining ones are
 * written out as numbers. Matching is exact and case-sensitive, and a name not in the table is
 * reported to the caller as a plain false, without an error message.
 */
#include "tools/rc/constants.h"

#include "platform/base/constants.h"
#include "platform/base/types.h"

#include <map>

namespace rc {

namespace {

    // The map is returned by reference so that separate calls reach the same object.
    // LookupConstant relies on this when it compares an iterator from one call with end() from
    // another.
    const std::map<std::string, long>& Table()
    {
        // Being a local static, the map is filled once, when the function first runs. If a name
        // were entered twice, the first entry would stay and the second be dropped without notice.
        // The low SS_ and BS_ numbers are alternatives, not independent bits: SS_CENTER 0x1 |
        // SS_RIGHT 0x2 gives 0x3, which is SS_ICON.
        static const std::map<std::string, long> table = {
            { "WM_USER", WM_USER },
            { "WS_OVERLAPPED", WS_OVERLAPPED },
            { "WS_POPUP", WS_POPUP },
            { "WS_CHILD", WS_CHILD },
            { "WS_MINIMIZE", WS_MINIMIZE },
            { "WS_VISIBLE", WS_VISIBLE },
            { "WS_DISABLED", WS_DISABLED },
            { "WS_CLIPSIBLINGS", WS_CLIPSIBLINGS },
            { "WS_CLIPCHILDREN", WS_CLIPCHILDREN },
            { "WS_MAXIMIZE", WS_MAXIMIZE },
            { "WS_CAPTION", WS_CAPTION },
            { "WS_BORDER", WS_BORDER },
            { "WS_DLGFRAME", WS_DLGFRAME },
            { "WS_VSCROLL", WS_VSCROLL },
            { "WS_HSCROLL", WS_HSCROLL },
            { "WS_SYSMENU", WS_SYSMENU },
            { "WS_THICKFRAME", WS_THICKFRAME },
            { "WS_GROUP", WS_GROUP },
            { "WS_TABSTOP", WS_TABSTOP },
            { "WS_MINIMIZEBOX", WS_MINIMIZEBOX },
            { "WS_MAXIMIZEBOX", WS_MAXIMIZEBOX },
            { "WS_OVERLAPPEDWINDOW", WS_OVERLAPPEDWINDOW },
            { "DS_ABSALIGN", 0x01 },
            { "DS_SYSMODAL", 0x02 },
            { "DS_LOCALEDIT", 0x20 },
            { "DS_SETFONT", DS_SETFONT },
            { "DS_MODALFRAME", DS_MODALFRAME },
            { "DS_NOIDLEMSG", 0x100 },
            { "SS_LEFT", 0x0 },
            { "SS_CENTER", 0x1 },
            { "SS_RIGHT", 0x2 },
            { "SS_ICON", 0x3 },
            { "SS_BLACKRECT", 0x4 },
            { "SS_GRAYRECT", 0x5 },
            { "SS_WHITERECT", 0x6 },
            { "SS_BLACKFRAME", 0x7 },
            { "SS_GRAYFRAME", 0x8 },
            { "SS_WHITEFRAME", 0x9 },
            { "SS_SIMPLE", 0xB },
            { "SS_LEFTNOWORDWRAP", 0xC },
            { "SS_NOPREFIX", 0x80 },
            { "ES_LEFT", 0x0 },
            { "ES_CENTER", 0x1 },
            { "ES_RIGHT", 0x2 },
            { "ES_MULTILINE", 0x4 },
            { "ES_UPPERCASE", 0x8 },
            { "ES_LOWERCASE", 0x10 },
            { "ES_PASSWORD", 0x20 },
            { "ES_AUTOVSCROLL", 0x40 },
            { "ES_AUTOHSCROLL", 0x80 },
            { "ES_NOHIDESEL", 0x100 },
            { "ES_OEMCONVERT", 0x400 },
            { "ES_READONLY", 0x800 },
            { "ES_WANTRETURN", 0x1000 },
            { "BS_PUSHBUTTON", 0x0 },
            { "BS_DEFPUSHBUTTON", 0x1 },
            { "BS_CHECKBOX", 0x2 },
            { "BS_AUTOCHECKBOX", 0x3 },
            { "BS_RADIOBUTTON", 0x4 },
            { "BS_3STATE", 0x5 },
            { "BS_AUTO3STATE", 0x6 },
            { "BS_GROUPBOX", 0x7 },
            { "BS_USERBUTTON", 0x8 },
            { "BS_AUTORADIOBUTTON", 0x9 },
            { "BS_OWNERDRAW", 0xB },
            { "BS_LEFTTEXT", 0x20 },
            { "IDOK", IDOK },
            { "IDCANCEL", IDCANCEL },
            { "IDABORT", IDABORT },
            { "IDRETRY", IDRETRY },
            { "IDIGNORE", IDIGNORE },
            { "IDYES", IDYES },
            { "IDNO", IDNO },
            { "VK_BACK", VK_BACK },
            { "VK_TAB", VK_TAB },
            { "VK_RETURN", VK_RETURN },
            { "VK_SHIFT", VK_SHIFT },
            { "VK_CONTROL", VK_CONTROL },
            { "VK_MENU", VK_MENU },
            { "VK_ESCAPE", VK_ESCAPE },
            { "VK_SPACE", VK_SPACE },
            { "VK_PRIOR", VK_PRIOR },
            { "VK_NEXT", VK_NEXT },
            { "VK_END", VK_END },
            { "VK_HOME", VK_HOME },
            { "VK_LEFT", VK_LEFT },
            { "VK_UP", VK_UP },
            { "VK_RIGHT", VK_RIGHT },
            { "VK_DOWN", VK_DOWN },
            { "VK_INSERT", VK_INSERT },
            { "VK_DELETE", VK_DELETE },
            { "VK_F1", VK_F1 },
            { "VK_F2", VK_F2 },
            { "VK_F3", VK_F3 },
            { "VK_F4", VK_F4 },
            { "VK_F5", VK_F5 },
            { "VK_F6", VK_F6 },
            { "VK_F7", VK_F7 },
            { "VK_F8", VK_F8 },
            { "VK_F9", VK_F9 },
            { "VK_F10", VK_F10 },
            { "VK_F11", VK_F11 },
            { "VK_F12", VK_F12 },
        };
        return table;
    }

} // namespace

// Writes `*value` only when the name is found, so after false the caller's variable still holds
// what it held before. `value` must point to a real variable, since it is written without a null
// check.
bool LookupConstant(const std::string& name, long* value)
{
    // The result is told apart by the iterator and not by the number, because 0 is a valid value,
    // as with SS_LEFT or BS_PUSHBUTTON.
    auto it = Table().find(name);
    if (it == Table().end())
        return false;
    *value = it->second;
    return true;
}

} // namespace rc

// The resource service: modules of compiled resources and their look-ups.
// The resource compiler (tools/rc) turns a resource script and its pictures
// into one constant resource::Module; a program registers its module and
// passes the instance it gets back to the window manager's load calls
// (LoadIcon, LoadMenu ... in platform/win/user.h). The null instance stands
// for the system module (the platform's own pictures).
#pragma once

#include "platform/base/constants.h"
#include "platform/base/types.h"

#include <cstdint>

namespace resource {

// Every resource is named by a string or by a number. A named resource has
// id 0; a numbered one has a null name.

struct DialogControl {
    int id = 0; // -1 for the controls the script numbers -1 (0xFFFF)
    const char* className = ""; // "STATIC", "EDIT", "BUTTON", "BorBtn", ...
    const char* text = ""; // for SS_ICON statics: the icon's resource name
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
};

struct DialogTemplate {
    const char* name = nullptr;
    int id = 0;
    DWORD style = 0;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    const char* caption = "";
    const char* className = ""; // "" for the standard dialog class
    const char* menu = ""; // "" for none
    int pointSize = 0; // 0: no font of its own (the system font)
    const char* faceName = "";
    const DialogControl* controls = nullptr;
    int controlCount = 0;
};

// Menu items in script order. A popup (MF_POPUP) holds the items that
// follow it with a greater depth; the menu bar's items have depth 0.
struct MenuItem {
    int depth = 0;
    UINT flags = 0; // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_DISABLED, MF_CHECKED, MF_HELP
    UINT id = 0; // 0 for popups and separators
    const char* text = ""; // "\t" already a tab, "&" marks the access letter
};

struct MenuTemplate {
    const char* name = nullptr;
    int id = 0;
    const MenuItem* items = nullptr;
    int itemCount = 0;
};

struct AccelTable {
    const char* name = nullptr;
    int id = 0;
    const ACCEL* entries = nullptr;
    int count = 0;
};

enum PictureKind : int { PICTURE_ICON = 1, PICTURE_CURSOR = 2, PICTURE_BITMAP = 3 };

// A picture as palette indices, rows top to bottom. Palette entries are
// 0x00RRGGBB; the entry numbered `transparent` (or none, -1) is see-through.
struct Picture {
    const char* name = nullptr;
    int id = 0;
    int kind = PICTURE_ICON;
    int width = 0;
    int height = 0;
    int hotX = 0; // cursors only
    int hotY = 0;
    const uint32_t* palette = nullptr;
    int paletteSize = 0;
    int transparent = -1;
    const uint8_t* indices = nullptr;
};

struct Module {
    const char* moduleName = "";
    const Picture* pictures = nullptr;
    int pictureCount = 0;
    const MenuTemplate* menus = nullptr;
    int menuCount = 0;
    const AccelTable* accelerators = nullptr;
    int acceleratorCount = 0;
    const DialogTemplate* dialogs = nullptr;
    int dialogCount = 0;
};

// Registers a module and returns its instance; the same module twice gives
// the same instance. The module must live for the whole run.
HINSTANCE RegisterModule(const Module* module);
// The module of an instance; the null instance answers with the system
// module; an unknown instance gives null.
const Module* FindModule(HINSTANCE instance);
const Module& SystemModule();

// Whether a resource's name or number is the one asked for: strings compare
// without regard to case, "#123" asks for number 123, MAKEINTRESOURCE(n)
// for number n.
bool NameMatches(const char* name, int id, LPCSTR nameOrId);

const Picture* FindPicture(HINSTANCE instance, int kind, LPCSTR nameOrId);
const MenuTemplate* FindMenu(HINSTANCE instance, LPCSTR nameOrId);
const AccelTable* FindAccelerators(HINSTANCE instance, LPCSTR nameOrId);
const DialogTemplate* FindDialog(HINSTANCE instance, LPCSTR nameOrId);

// A picture's pixel as 0x00RRGGBB, and whether it is see-through.
uint32_t PicturePixel(const Picture& picture, int x, int y);
bool PictureTransparent(const Picture& picture, int x, int y);

// Names of the system module's pictures. Icons by number (LoadIcon with the
// null instance): IDI_APPLICATION, IDI_HAND (stop), IDI_QUESTION,
// IDI_EXCLAMATION, IDI_ASTERISK. Bitmaps by name: the button faces of the
// custom push buttons, a glyph and its word on the light grey face colour.
constexpr const char* FACE_OK = "FACE_OK";
constexpr const char* FACE_CANCEL = "FACE_CANCEL";
constexpr const char* FACE_YES = "FACE_YES";
constexpr const char* FACE_NO = "FACE_NO";
constexpr const char* FACE_RETRY = "FACE_RETRY";

} // namespace resource

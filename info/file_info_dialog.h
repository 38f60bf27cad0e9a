// Dialog 503: a file's name, type, size, date and attributes, with its
// icon. The attribute boxes only display; the template keeps them disabled.
#pragma once

#include "info/info_formats.h"
#include "platform/owl/dialog.h"

#include <cstdint>

class TIconButton;

// Attribute flag indices, in the order of check boxes 206 to 209.
enum : int { ATTRIB_READONLY = 0, ATTRIB_ARCHIVE = 1, ATTRIB_HIDDEN = 2, ATTRIB_SYSTEM = 3 };

class TFileInfoDialog : public TDialog {
public:
    // attribs: four flags, 1 set and 0 clear, in the order above.
    TFileInfoDialog(TWindowsObject* parent, int resourceId, LPCSTR name, int64_t size, LPCSTR dateText, HICON icon,
        const int16_t* attribs);

    // The four flags of a DOS attribute byte.
    static void AttribFlags(BYTE attrib, int16_t (&flags)[4]);

    void WMInitDialog(TMessage& msg);

    char name[13] = {};
    int64_t size;
    char dateText[DATE_TEXT_SIZE] = {};
    int16_t attribs[4] = {};
    TIconButton* iconButton; // a child: the dialog owns it
};

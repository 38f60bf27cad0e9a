// "BorBtn": push buttons with the chiselled look. The standard ids (OK,
// Cancel, Yes, No, Retry) show their pictures from the system module and
// fall back to their word; BBS_BITMAP buttons show bitmap id + 1000 of the
// dialog's module and take its size. Behaviour (press, release, keys,
// default button, notifications) is the standard button's.
#include "platform/bwcc/bwcc.h"
#include "platform/bwcc/bwcc_look.h"
#include "platform/dialogs/controls.h"
#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/paint_tools.h"
#include "platform/gdi/gdi.h"
#include "platform/resource/resource.h"
#include "platform/win/user.h"

#include <string>
#include <unordered_map>

namespace bwcc {

namespace {

    // Draws picture buttons and leaves everything but painting and the life of the picture to
    // dialogs::ButtonProc. WM_CREATE loads a button's bitmap into a map keyed by the window's
    // handle value, WM_PAINT draws from that entry, and WM_NCDESTROY deletes the bitmap and the
    // entry. The pressed and focus flags are kept by the standard procedure, so Paint asks for
    // them with BM_GETSTATE instead of holding a copy. A button without a picture draws a word or
    // its own text.
    struct Face {
        HBITMAP bitmap;
        int width = 0;
        int height = 0;
    };

    std::unordered_map<uint32_t, Face>& Faces()
    {
        static std::unordered_map<uint32_t, Face> faces;
        return faces;
    }

    DWORD StyleOf(HWND hwnd) { return DWORD(GetWindowLong(hwnd, GWL_STYLE)); }

    Face LoadFace(HWND hwnd)
    {
        Face face;
        int id = GetDlgCtrlID(hwnd);
        if (StyleOf(hwnd) & BBS_BITMAP) {
            HINSTANCE instance = dialogs::DialogInstance(dialogs::DialogOf(hwnd));
            // MAKEINTRESOURCE keeps only the low 16 bits of the sum, so ids from 64536 up would
            // wrap round to small resource numbers.
            face.bitmap = LoadBitmap(instance, MAKEINTRESOURCE(id + 1000));
        } else if (LPCSTR name = FaceName(id)) {
            face.bitmap = LoadBitmap(HINSTANCE(), name);
        }
        BITMAP bm;
        if (face.bitmap && GetObject(face.bitmap, sizeof bm, &bm)) {
            face.width = bm.bmWidth;
            face.height = bm.bmHeight;
        } else {
            face.bitmap = HBITMAP();
        }
        return face;
    }

    // Copies the picture through a memory DC. The clip keeps a picture larger than the button off
    // the frame, and SaveDC/RestoreDC undoes that clip so the focus rectangle drawn afterwards is
    // not cut by it. The old bitmap goes back into the memory DC before the DC is deleted.
    void Blit(HDC dc, const Face& face, int x, int y, const RECT& clip)
    {
        HDC mem = CreateCompatibleDC(dc);
        HGDIOBJ old = SelectObject(mem, face.bitmap);
        int save = SaveDC(dc);
        IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
        BitBlt(dc, x, y, face.width, face.height, mem, 0, 0, SRCCOPY);
        RestoreDC(dc, save);
        SelectObject(mem, old);
        DeleteDC(mem);
    }

    std::string Label(HWND hwnd)
    {
        // The word of a known id wins over the window's text: an IDOK button with another caption
        // still draws "OK" when its picture is missing.
        if (const char* word = FaceWord(GetDlgCtrlID(hwnd)))
            return word;
        return dialogs::StripAccessMarks(dialogs::WindowText(hwnd));
    }

    void Paint(HWND hwnd)
    {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT rc;
        GetClientRect(hwnd, &rc);
        LRESULT state = SendMessage(hwnd, BM_GETSTATE, 0, 0);
        bool pressed = (state & BST_PUSHED) != 0;
        bool focused = (state & BST_FOCUS) != 0;
        bool isDefault = dialogs::ShowsAsDefault(hwnd);
        // The lookup adds an empty face if the window has no entry, and an empty face simply takes
        // the paths without a picture.
        const Face& face = Faces()[hwnd.value];
        int shift = pressed ? 1 : 0;

        // A bitmap button gets no frame, bevel or focus rectangle. Its picture moving one pixel
        // right and down is the only sign of a press.
        if (StyleOf(hwnd) & BBS_BITMAP) {
            dialogs::FillSolid(dc, rc, win::LOOK_FACE);
            if (face.bitmap)
                Blit(dc, face, shift, shift, rc);
            EndPaint(hwnd, &ps);
            return;
        }

        dialogs::FillSolid(dc, rc, win::LOOK_FACE);
        RECT r = rc;
        dialogs::DrawFrame(dc, r, win::LOOK_DARK);
        if (isDefault) {
            r = RECT { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 };
            dialogs::DrawFrame(dc, r, win::LOOK_DARK);
        }
        r = RECT { r.left + 1, r.top + 1, r.right - 1, r.bottom - 1 };
        if (pressed)
            dialogs::DrawBevel(dc, r, win::LOOK_SHADOW, win::LOOK_FACE, 1);
        else
            dialogs::DrawBevel(dc, r, win::LOOK_LIGHT, win::LOOK_SHADOW, 2);
        RECT inner { r.left + 2, r.top + 2, r.right - 2, r.bottom - 2 };
        if (face.bitmap) {
            // Centres the picture. A plain button 64 wide has inner from 3 to 61, so a picture 40
            // wide starts at 3 + (58 - 40) / 2 = 12, or at 13 while pressed.
            int x = inner.left + (inner.right - inner.left - face.width) / 2 + shift;
            int y = inner.top + (inner.bottom - inner.top - face.height) / 2 + shift;
            Blit(dc, face, x, y, inner);
        } else {
            HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
            std::string text = Label(hwnd);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, IsWindowEnabled(hwnd) ? win::LOOK_DARK : win::LOOK_SHADOW);
            SetTextAlign(dc, TA_LEFT | TA_TOP);
            int w = dialogs::TextWidth(dc, text);
            int h = dialogs::LineHeight(dc);
            TextOut(dc, inner.left + (inner.right - inner.left - w) / 2 + shift,
                inner.top + (inner.bottom - inner.top - h) / 2 + shift, text.c_str(), int(text.size()));
            SelectObject(dc, oldFont);
        }
        if (focused) {
            RECT f { inner.left + 1, inner.top + 1, inner.right - 1, inner.bottom - 1 };
            DrawFocusRect(dc, &f);
        }
        EndPaint(hwnd, &ps);
    }

} // namespace

// Abort and Ignore have a word in FaceWord but no picture here, so those buttons are drawn as
// text.
LPCSTR FaceName(int id)
{
    switch (id) {
    case IDOK:
        return resource::FACE_OK;
    case IDCANCEL:
        return resource::FACE_CANCEL;
    case IDYES:
        return resource::FACE_YES;
    case IDNO:
        return resource::FACE_NO;
    case IDRETRY:
        return resource::FACE_RETRY;
    default:
        return nullptr;
    }
}

const char* FaceWord(int id)
{
    switch (id) {
    case IDOK:
        return "OK";
    case IDCANCEL:
        return "Cancel";
    case IDYES:
        return "Yes";
    case IDNO:
        return "No";
    case IDRETRY:
        return "Retry";
    case IDABORT:
        return "Abort";
    case IDIGNORE:
        return "Ignore";
    default:
        return nullptr;
    }
}

LRESULT ButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_NCCREATE:
        Faces().erase(hwnd.value); // a stale entry of an earlier window
        break;
    case WM_CREATE: {
        Face face = LoadFace(hwnd);
        Faces()[hwnd.value] = face;
        if ((StyleOf(hwnd) & BBS_BITMAP) && face.bitmap) {
            // A bitmap button is as large as its picture.
            RECT r;
            // GetWindowRect answers in screen coordinates but MoveWindow places a child in its
            // parent's, hence the conversion. The corner stays where it was and only the size
            // changes.
            GetWindowRect(hwnd, &r);
            POINT at { r.left, r.top };
            ScreenToClient(GetParent(hwnd), &at);
            MoveWindow(hwnd, at.x, at.y, face.width, face.height, FALSE);
        }
        return dialogs::ButtonProc(hwnd, msg, wParam, lParam);
    }
    // The map owns the bitmap, so it is deleted here, once. The message then goes on to the
    // standard procedure, which drops its own state for the window.
    case WM_NCDESTROY: {
        auto it = Faces().find(hwnd.value);
        if (it != Faces().end()) {
            if (it->second.bitmap)
                DeleteObject(it->second.bitmap);
            Faces().erase(it);
        }
        break;
    }
    case WM_PAINT:
        Paint(hwnd);
        return 0;
    default:
        break;
    }
    return dialogs::ButtonProc(hwnd, msg, wParam, lParam);
}

} // namespace bwcc

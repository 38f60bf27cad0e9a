// TWindow: an overlapped, pop-up or child window with its creation
// attributes, its class (registered on first use from GetWindowClass), the
// paint cycle calling Paint, and an optional scroller that moves the drawing
// origin by its position.
#pragma once

#include "platform/owl/windows_object.h"
#include "platform/win/user.h"

#include <memory>
#include <string>

class TScroller;

struct TWindowAttr {
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    LPCSTR Menu = nullptr; // a resource name or MAKEINTRESOURCE number
    int Id = 0; // child windows: the control id
    void* Param = nullptr;
};

class TWindow : public TWindowsObject {
public:
    TWindow(TWindowsObject* parent, LPCSTR title, TModule* module = nullptr);
    ~TWindow() override;

    TWindowAttr Attr;
    std::unique_ptr<TScroller> Scroller;

    bool Create() override;
    void SetupWindow() override;
    int GetId() const override { return Attr.Id; }

    virtual const char* GetClassName() { return "OWLWindow31"; }
    // Fills the class record; called once, when the class is registered.
    virtual void GetWindowClass(WNDCLASS& wc);
    // Draws the client area inside the paint cycle (background erased; for
    // a window with a scroller, the origin moved by the scroll position).
    virtual void Paint(HDC dc, PAINTSTRUCT& ps) { }
    // Assigns the menu by resource name (loaded when the window is made).
    void AssignMenu(LPCSTR menuName);

    void Dispatch(TMessage& msg) override;
    void WMPaint(TMessage& msg);
    void WMVScroll(TMessage& msg);
    void WMHScroll(TMessage& msg);

private:
    std::string menuName; // keeps a named menu's text alive
};

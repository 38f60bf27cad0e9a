// A plain top-level window for dialog tests: it owns the dialogs and logs
// the focus messages it gets.
#pragma once

#include "platform/resource/resource.h"
#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <string>
#include <vector>

namespace test {

class OwnerWindow {
public:
    explicit OwnerWindow(support::TestHarness& h, int x = 100, int y = 80, int w = 500, int h2 = 400);
    HWND hwnd;
    // WM_SETFOCUS and WM_KILLFOCUS as they came.
    static std::vector<UINT>& FocusLog();
};

// A dialog template assembled in code; the controls stay with it.
struct TemplateBuilder {
    resource::DialogTemplate t;
    std::vector<resource::DialogControl> controls;
    std::vector<std::string> texts;

    TemplateBuilder(const char* caption, int x, int y, int cx, int cy, const char* cls = "",
        DWORD style = WS_POPUP | WS_CAPTION | DS_MODALFRAME);
    TemplateBuilder& Add(int id, const char* cls, const char* text, DWORD style, int x, int y, int cx, int cy);
    const resource::DialogTemplate* Get();
};

} // namespace test

// A main window for the non-client tests: the program's menu on a logging
// window, and points on the bar and in the open popup.
#pragma once

#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <vector>

#include <gtest/gtest.h>

namespace menutest {

struct Logged {
    HWND hwnd;
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Messages of interest to every window of the class "MenuTestWindow".
std::vector<Logged>& Log();
std::vector<Logged> Only(UINT msg);
// The ids of the WM_COMMAND messages logged.
std::vector<int> Commands();

void RegisterTestClass();
// The menu of the program: File, Sort, Options and Help (MF_HELP).
HMENU BuildMainMenu();
HWND CreateMain(HMENU menu, int width = 600, int height = 405);
HWND CreateChild(HWND parent, DWORD style, int x, int y, int w, int h);

// The centre of a title of the bar, in the owner's client coordinates.
POINT TitlePoint(HWND owner, int index);
RECT TitleRect(HWND owner, int index); // window coordinates
// The centre of an item of the open popup, in the owner's client coordinates.
POINT ItemPoint(int index);

void Click(support::TestHarness& h, HWND hwnd, POINT pt);

// A test with the main window made, active and focused, and the log empty.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestClass();
        main = CreateMain(BuildMainMenu());
        ASSERT_TRUE(main);
        h.Activate(main);
        SetFocus(main);
        h.Pump();
        Log().clear();
    }

    support::TestHarness h;
    HWND main;
};

} // namespace menutest

// A fixture for dialog tests: an application on a module's resources with
// its main window shown, active and focused, to parent dialogs that the
// harness answers. Header only: its users link the class library.
#pragma once

#include "platform/bwcc/bwcc.h"
#include "platform/owl/owl.h"
#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

namespace support {

class DialogOwnerTest : public ::testing::Test {
protected:
    // customControls: register the custom controls first, as the program does.
    explicit DialogOwnerTest(HINSTANCE module, bool customControls = true)
        : app("Tarvolin", module, HINSTANCE(), "", SW_SHOW)
        , customControls(customControls)
    {
    }

    void SetUp() override
    {
        if (customControls)
            BWCCGetVersion();
        main = new TWindow(nullptr, "Tarvolin");
        app.MainWindow = app.MakeWindow(main);
        main->Show(SW_SHOW);
        h.Activate(main->HWindow);
        SetFocus(main->HWindow);
        h.Pump();
    }

    TestHarness h;
    TApplication app;
    TWindow* main = nullptr;

private:
    bool customControls;
};

} // namespace support

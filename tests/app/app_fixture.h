// A running program on the headless back end: temporary folders as drives
// and as the configuration folder, the real resources, the application
// object set up as its Run would, pumped by the harness.
#pragma once

#include "app/filer_app.h"
#include "app/filer_window.h"
#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"
#include "res/program_instance.h"
#include "tests/support/pane_path_of.h"
#include "tests/support/temp_drives.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drives = std::make_unique<support::TempDrives>();
        root = drives->Base();
        std::filesystem::create_directories(drives->ConfigFolder());
        harness = std::make_unique<support::TestHarness>();
    }
    void TearDown() override
    {
        app.reset();
        harness.reset();
        drives.reset();
    }

    // Starts the program as its entry does, without entering the loop.
    TFilerWindow* Start()
    {
        app = std::make_unique<TFilerApp>("Tarvolin", res::ProgramInstance(), HINSTANCE(), "", SW_SHOWNORMAL);
        app->InitApplication();
        app->InitInstance();
        harness->Pump();
        main = static_cast<TFilerWindow*>(app->MainWindow);
        return main;
    }

    void WriteSettings(const std::string& bytes)
    {
        std::ofstream out(root / "config" / "tarvolin" / "tarvolin.ini", std::ios::binary);
        out << bytes;
    }
    void MakeFile(const std::string& rel, size_t size = 0) { drives->MakeFile(rel, std::string(size, 'x')); }
    void MakeFolder(const std::string& rel) { drives->MakeFolder(rel); }

    RECT ChildRect(TWindowsObject* child)
    {
        RECT r;
        GetWindowRect(child->HWindow, &r);
        POINT tl { r.left, r.top };
        POINT br { r.right, r.bottom };
        ScreenToClient(main->HWindow, &tl);
        ScreenToClient(main->HWindow, &br);
        return RECT { tl.x, tl.y, br.x, br.y };
    }
    // Resizes the main window so that its client area is w x h.
    void SetClientSize(int w, int h)
    {
        RECT outer, client;
        GetWindowRect(main->HWindow, &outer);
        GetClientRect(main->HWindow, &client);
        int dw = (outer.right - outer.left) - client.right;
        int dh = (outer.bottom - outer.top) - client.bottom;
        MoveWindow(main->HWindow, outer.left, outer.top, w + dw, h + dh, TRUE);
        harness->Pump();
    }
    UINT MenuState(UINT id) { return GetMenuState(GetMenu(main->HWindow), id, MF_BYCOMMAND); }

    std::unique_ptr<support::TempDrives> drives;
    std::filesystem::path root; // drives->Base(): c/ is drive C:
    std::unique_ptr<support::TestHarness> harness;
    std::unique_ptr<TFilerApp> app;
    TFilerWindow* main = nullptr;
};

// The program, with what it would start recorded instead of started.
class RecordedStartsTest : public AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        kernel::SetSpawnHook([this](const kernel::ExecPlan& plan) {
            starts.push_back(plan);
            return UINT(WINEXEC_STARTED);
        });
    }
    void TearDown() override
    {
        kernel::SetSpawnHook(nullptr);
        AppTest::TearDown();
    }

    std::vector<kernel::ExecPlan> starts;
};

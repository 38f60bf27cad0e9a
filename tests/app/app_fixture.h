// A running program on the headless back end: temporary folders as drives
// and as the configuration folder, the real resources, the application
// object set up as its Run would, pumped by the harness.
#pragma once

#include "app/filer_app.h"
#include "app/filer_window.h"
#include "platform/dos/dos.h"
#include "platform/host/headless/harness.h"
#include "res/program_instance.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

class AppTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = std::filesystem::temp_directory_path()
            / ("tarvolin-app-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "config" / "tarvolin");
        std::filesystem::create_directories(root / "c");
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        setenv("HOME", root.c_str(), 1);
        DosClearDrives();
        DosMapDrive('C', (root / "c").string(), DRIVE_FIXED);
        harness = std::make_unique<host::Harness>();
    }
    void TearDown() override
    {
        app.reset();
        harness.reset();
        std::filesystem::remove_all(root);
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
    void MakeFile(const std::string& rel, size_t size = 0)
    {
        std::filesystem::create_directories((root / "c" / rel).parent_path());
        std::ofstream out(root / "c" / rel, std::ios::binary);
        out << std::string(size, 'x');
    }
    void MakeFolder(const std::string& rel) { std::filesystem::create_directories(root / "c" / rel); }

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

    std::filesystem::path root;
    std::unique_ptr<host::Harness> harness;
    std::unique_ptr<TFilerApp> app;
    TFilerWindow* main = nullptr;
};

// Temporary folders as drives, a headless window system with an owner
// window for the message boxes, and helpers that build host trees and
// answer the boxes while recording what they said.
#pragma once

#include "platform/bwcc/bwcc.h"
#include "platform/dos/dos.h"
#include "platform/win/user.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

// One message box as it was shown.
struct ShownBox {
    std::string caption;
    std::string text;
    UINT buttons = 0; // which of IDOK, IDYES, IDNO it carried, as bits 1 << id
    bool operator==(const ShownBox&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownBox& b)
{
    return out << "[" << b.caption << "] \"" << b.text << "\" buttons " << b.buttons;
}

// What a message box shows: its caption, its text (the one static child
// with text) and its buttons.
inline ShownBox CaptureBox(HWND box)
{
    ShownBox b;
    char text[1024] = {};
    GetWindowText(box, text, sizeof text);
    b.caption = text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char t[1024] = {};
        GetWindowText(child, t, sizeof t);
        int id = GetDlgCtrlID(child);
        if (id == IDOK || id == IDYES || id == IDNO || id == IDCANCEL)
            b.buttons |= 1u << id;
        else if (t[0])
            b.text = t;
    }
    return b;
}

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = fs::temp_directory_path()
            / ("tarvolin-fileops-" + std::to_string(::getpid()) + "-"
                + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "config");
        fs::create_directories(root / "c");
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        DosClearDrives();
        DosMapDrive('C', (root / "c").string(), DRIVE_FIXED);
        harness = std::make_unique<support::TestHarness>();
        BWCCGetVersion();
        WNDCLASS wc;
        wc.lpfnWndProc = DefWindowProc;
        wc.lpszClassName = "OpOwner";
        RegisterClass(&wc);
        owner = CreateWindow("OpOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300, HWND(), HMENU(),
            HINSTANCE(), nullptr);
        harness->Activate(owner);
        harness->Pump();
    }
    void TearDown() override
    {
        harness.reset();
        DosClearDrives();
        std::error_code ec;
        // Read-only folders left by a test must not keep it from cleaning up.
        for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
             it != fs::recursive_directory_iterator(); it.increment(ec))
            if (!it->is_symlink())
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }

    // Host paths below the temporary root.
    fs::path Host(const std::string& rel) const { return root / rel; }
    void File(const std::string& rel, const std::string& content = "")
    {
        fs::create_directories(Host(rel).parent_path());
        std::ofstream out(Host(rel), std::ios::binary);
        out << content;
    }
    void Folder(const std::string& rel) { fs::create_directories(Host(rel)); }
    std::string Read(const std::string& rel) const
    {
        std::ifstream in(Host(rel), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void MapDrive(char letter, const std::string& rel, int type = DRIVE_FIXED)
    {
        fs::create_directories(Host(rel));
        DosMapDrive(letter, Host(rel).string(), type);
    }

    // The next box is answered with id and recorded.
    void Answer(int id)
    {
        harness->QueueModal([this, id](HWND box) {
            shown.push_back(CaptureBox(box));
            support::Harness::Press(box, id);
        });
    }

    fs::path root;
    std::unique_ptr<support::TestHarness> harness;
    HWND owner;
    std::vector<ShownBox> shown;
};

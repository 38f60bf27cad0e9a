// Temporary folders as drives (support::TempDrives), a headless window
// system with an owner window for the message boxes, and helpers that build
// host trees and answer the boxes while recording what they said.
#pragma once

#include "platform/bwcc/bwcc.h"
#include "platform/dos/dos.h"
#include "platform/win/user.h"
#include "tests/support/temp_drives.h"
#include "tests/support/test_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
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

// What a message box or a confirmation shows: its caption, its text (the
// one static child with text) and its buttons, Retry included.
inline ShownBox RecordBox(HWND box)
{
    ShownBox b;
    char text[1024] = {};
    GetWindowText(box, text, sizeof text);
    b.caption = text;
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        int id = GetDlgCtrlID(child);
        GetWindowText(child, text, sizeof text);
        if (id == IDOK || id == IDYES || id == IDNO || id == IDCANCEL || id == IDRETRY)
            b.buttons |= 1u << id;
        else if (text[0])
            b.text = text;
    }
    return b;
}

// The same without Retry among the buttons.
inline ShownBox CaptureBox(HWND box)
{
    ShownBox b = RecordBox(box);
    b.buttons &= ~(1u << IDRETRY);
    return b;
}

class DriveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        drives = std::make_unique<support::TempDrives>();
        root = drives->Base();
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
        drives.reset();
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

    std::unique_ptr<support::TempDrives> drives;
    fs::path root; // drives->Base(): c/ is drive C:, config/ the configuration, home/ HOME
    std::unique_ptr<support::TestHarness> harness;
    HWND owner;
    std::vector<ShownBox> shown;
};

// The real main window over temporary drives, for the move and delete
// commands: choosing entries by name, answering every box and dialog in
// turn while recording what each said.
#pragma once

#include "box_recorder.h"
#include "tests/app/app_fixture.h"

#include <cstring>
#include <vector>

class OpAppTest : public AppTest {
protected:
    // Sets the flag of the named entry; fails the test when there is none.
    void Choose(EntryList& list, const char* name, EntryFlag FileEntry::*flag = &FileEntry::selected)
    {
        list.Rewind();
        while (FileEntry* e = list.Next())
            if (std::strcmp(e->name, name) == 0) {
                if (flag == &FileEntry::grabbed)
                    list.Grab(e, 1);
                else
                    list.Select(e, 1);
                return;
            }
        ADD_FAILURE() << "no entry " << name;
    }
    std::vector<std::string> Names(EntryList& list, EntryFlag FileEntry::*flag = nullptr)
    {
        std::vector<std::string> names;
        list.Rewind();
        while (FileEntry* e = list.Next())
            if (!flag || e->*flag)
                names.push_back(e->name);
        return names;
    }
    // Both pane paths, read again.
    void ShowPanes(const char* upper, const char* lower)
    {
        main->config.path1 = support::PanePathOf(upper);
        main->config.path2 = support::PanePathOf(lower);
        SendMessage(main->HWindow, WM_REFRESH, 0, 0);
    }
    // The next modal window is recorded (a confirmation also with its
    // from, to and count fields, with the busy flag and the cursor), then
    // answered with id.
    void Answer(int id)
    {
        harness->QueueModal([this, id](HWND box) {
            ShownBox b = RecordBox(box);
            if (b.caption == "Confirm Operation") {
                char text[DOS_MAXPATH];
                const char* sep = "";
                b.text.clear();
                for (int item : { 214, 215, 216, 217, 218 })
                    if (GetDlgItem(box, item)) {
                        GetDlgItemText(box, item, text, sizeof text);
                        b.text = b.text + sep + text;
                        sep = "|";
                    }
            }
            shown.push_back(b);
            busyAtBox.push_back(main->busy);
            waitAtBox.push_back(GetCursor() == main->waitCursor);
            support::Harness::Press(box, id);
        });
    }
    static std::string Slurp(const std::filesystem::path& p)
    {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::vector<ShownBox> shown;
    // The busy flag, and whether the hourglass showed, at each box.
    std::vector<int> busyAtBox;
    std::vector<bool> waitAtBox;
};

constexpr UINT OK_CANCEL = (1u << IDOK) | (1u << IDCANCEL);

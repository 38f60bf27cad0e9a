// The compiled menu and accelerator table against the values the program
// relies on.
#include "res/program_instance.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Compares the program's menu and accelerators with literal tables, then checks how modules are
// registered and found. The menu is a flat array in which depth carries the tree: an item at depth
// 1 belongs to the nearest popup above it, so order matters as much as content. Popups and
// separators have id 0. The accelerators send the ids of menu items, so a changed id has to change
// in both tables.
struct ItemRow {
    int depth;
    UINT flags;
    UINT id;
    std::string text;
};

TEST(ProgramMenu, EveryItemInOrder)
{
    const std::vector<ItemRow> expected = {
        { 0, MF_POPUP, 0, "&File" },
        { 1, MF_GRAYED, 101, "&Info\tCtrl+I" },
        { 1, MF_GRAYED, 102, "&Rename\tCtrl R" },
        { 1, MF_GRAYED, 103, "&Delete\tDel" },
        { 1, MF_SEPARATOR, 0, "" },
        { 1, 0, 24340, "E&xit" },
        { 0, MF_POPUP, 0, "&Sort" },
        { 1, MF_CHECKED, 109, "by &Name" },
        { 1, 0, 110, "by &Type" },
        { 1, 0, 111, "by &Size" },
        { 0, MF_POPUP, 0, "&Options" },
        { 1, MF_CHECKED, 112, "Confirm &Deletions" },
        { 1, MF_CHECKED, 113, "Confirm &Copies" },
        { 1, MF_SEPARATOR, 0, "" },
        { 1, 0, 114, "&Save Config" },
        { 0, MF_POPUP | MF_HELP, 0, "&Help" },
        { 1, 0, 119, "&Help\tF1" },
        { 1, MF_SEPARATOR, 0, "" },
        { 1, 0, 120, "&About" },
    };
    const resource::MenuTemplate* menu = resource::FindMenu(res::ProgramInstance(), "MENU_1");
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->itemCount, int(expected.size()));
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        const resource::MenuItem& item = menu->items[i];
        EXPECT_EQ(item.depth, expected[i].depth);
        EXPECT_EQ(item.flags, expected[i].flags);
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(std::string(item.text), expected[i].text);
    }
}

TEST(ProgramMenu, NamesCompareWithoutCase)
{
    HINSTANCE inst = res::ProgramInstance();
    EXPECT_EQ(resource::FindMenu(inst, "menu_1"), resource::FindMenu(inst, "MENU_1"));
    EXPECT_EQ(resource::FindMenu(inst, "MENU_2"), nullptr);
    EXPECT_EQ(resource::FindMenu(inst, MAKEINTRESOURCE(1)), nullptr);
}

TEST(ProgramAccelerators, FourEntriesInOrder)
{
    struct Row {
        BYTE fVirt;
        WORD key;
        WORD cmd;
    };
    const Row expected[] = {
        { 0, 18, 102 },
        { FVIRTKEY, VK_DELETE, 103 },
        { 0, 9, 101 },
        { FVIRTKEY, VK_F1, 119 },
    };
    const resource::AccelTable* table = resource::FindAccelerators(res::ProgramInstance(), "ACCEL");
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count, 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(table->entries[i].fVirt, expected[i].fVirt) << i;
        EXPECT_EQ(table->entries[i].key, expected[i].key) << i;
        EXPECT_EQ(table->entries[i].cmd, expected[i].cmd) << i;
    }
}

TEST(ProgramModule, RegistersOnce)
{
    HINSTANCE inst = res::ProgramInstance();
    EXPECT_TRUE(inst);
    // ProgramInstance has registered this module already, so registering it again must return the
    // same handle and not a second one.
    EXPECT_EQ(resource::RegisterModule(&res::tarvolinModule), inst);
    EXPECT_EQ(resource::FindModule(inst), &res::tarvolinModule);
    EXPECT_EQ(resource::FindModule(HINSTANCE()), &resource::SystemModule());
    // Only the null handle leads to the system module. An unknown one finds nothing, and a menu
    // lookup through it gives null as well.
    EXPECT_EQ(resource::FindModule(HINSTANCE(0xABCDEF)), nullptr);
    EXPECT_EQ(resource::FindMenu(HINSTANCE(0xABCDEF), "MENU_1"), nullptr);
}

} // namespace

/*
 * Checks the edit control's text model directly, with no window or messages. Each test builds a
 * fresh EditModel, drives it through typing, caret moves or selection calls, and compares text,
 * caret and anchor. The caret is the end that moves and the anchor the end that stays, so the two
 * are equal when nothing is selected.
 */
#include "platform/dialogs/edit_model.h"

#include <gtest/gtest.h>

using dialogs::EditModel;

TEST(EditModel, TypingStopsAtTheLimit)
{
    EditModel m;
    m.SetLimit(12);
    // Thirteen letters go in against a limit of twelve, so the last one is dropped.
    for (char c : std::string("ABCDEFGHIJKLM"))
        m.Insert(c);
    EXPECT_EQ(m.Text(), "ABCDEFGHIJKL");
    EXPECT_FALSE(m.Insert('Z'));
    // Replacing a selection frees its room first.
    m.SetSel(0, 3);
    // Three of the twelve characters are replaced by one, which leaves ten.
    EXPECT_TRUE(m.Insert('x'));
    EXPECT_EQ(m.Text(), "xDEFGHIJKL");
}

TEST(EditModel, KeysEditAroundTheCaret)
{
    struct Case {
        const char* name;
        void (*act)(EditModel&);
        const char* text;
        int caret;
        int anchor;
    };
    const Case cases[] = {
        { "backspace", [](EditModel& m) { m.Backspace(); }, "abcd", 4, 4 },
        { "home delete",
            [](EditModel& m) {
                m.Home(false);
                m.Delete();
            },
            "bcde", 0, 0 },
        { "left twice, backspace",
            [](EditModel& m) {
                // From 5 the caret moves to 3, so Backspace takes the "c" before it and ends at 2.
                m.Left(false);
                m.Left(false);
                m.Backspace();
            },
            "abde", 2, 2 },
        { "shift+home selects",
            [](EditModel& m) {
                m.Left(false);
                m.Home(true);
            },
            "abcde", 0, 4 },
        { "selection deleted",
            [](EditModel& m) {
                m.Home(false);
                m.Right(true);
                m.Right(true);
                m.Delete();
            },
            "cde", 0, 0 },
        { "left collapses a selection",
            [](EditModel& m) {
                m.SelectAll();
                // With a selection, Left goes to its start instead of one step back from the
                // caret, which would give 4.
                m.Left(false);
            },
            "abcde", 0, 0 },
        { "right at the end stays", [](EditModel& m) { m.Right(false); }, "abcde", 5, 5 },
        { "delete at the end does nothing", [](EditModel& m) { m.Delete(); }, "abcde", 5, 5 },
        { "typing over all",
            [](EditModel& m) {
                m.SelectAll();
                m.Insert('Q');
            },
            "Q", 1, 1 },
    };
    for (const Case& c : cases) {
        EditModel m;
        // Every case starts with the caret behind the last letter, at 5, and nothing selected.
        m.Insert(std::string("abcde"));
        c.act(m);
        EXPECT_EQ(m.Text(), c.text) << c.name;
        EXPECT_EQ(m.Caret(), c.caret) << c.name;
        EXPECT_EQ(m.Anchor(), c.anchor) << c.name;
    }
}

TEST(EditModel, SetTextIgnoresTheLimitAndSelectionClamps)
{
    EditModel m;
    m.SetLimit(3);
    m.SetText("longer than three");
    EXPECT_EQ(m.Text(), "longer than three");
    m.SetSel(2, 999);
    EXPECT_EQ(m.SelStart(), 2);
    // The end is cut from 999 to the text's length, 17.
    EXPECT_EQ(m.SelEnd(), 17);
    // A start of -1 removes the selection, whatever the end is.
    m.SetSel(-1, 0);
    EXPECT_FALSE(m.HasSelection());
}

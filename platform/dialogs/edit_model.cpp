/*
 * Edits one line of text held with a caret and an anchor, the selection being what lies between
 * them. Each change keeps both within 0 and the text size, and typing or deleting leaves them
 * equal. The limit binds Insert alone, so text set whole may be longer.
 */
#include "platform/dialogs/edit_model.h"

#include "platform/dialogs/controls.h"

namespace dialogs {

void EditModel::SetText(const std::string& t)
{
    text = t;
    caret = anchor = 0;
}

void EditModel::SetLimit(int n) { limit = n > 0 ? n : EDIT_DEFAULT_LIMIT; }

void EditModel::SetSel(int start, int end)
{
    int n = int(text.size());
    if (start < 0) {
        anchor = caret;
        return;
    }
    if (end < 0 || end > n)
        end = n;
    if (start > n)
        start = n;
    anchor = start;
    caret = end;
}

void EditModel::EraseSelection()
{
    int s = SelStart(), e = SelEnd();
    text.erase(size_t(s), size_t(e - s));
    caret = anchor = s;
}

bool EditModel::Insert(char c) { return Insert(std::string(1, c)); }

bool EditModel::Insert(const std::string& s)
{
    // Counts what is left once the selection goes: with 10 characters, 4 selected and a limit of
    // 10, up to 4 fit. The test precedes the erasing, so a refusal keeps the selection.
    int remaining = int(text.size()) - (SelEnd() - SelStart());
    if (remaining + int(s.size()) > limit)
        return false;
    EraseSelection();
    text.insert(size_t(caret), s);
    caret += int(s.size());
    anchor = caret;
    return true;
}

bool EditModel::Backspace()
{
    if (HasSelection()) {
        EraseSelection();
        return true;
    }
    if (caret == 0)
        return false;
    text.erase(size_t(caret - 1), 1);
    anchor = --caret;
    return true;
}

bool EditModel::Delete()
{
    if (HasSelection()) {
        EraseSelection();
        return true;
    }
    if (caret >= int(text.size()))
        return false;
    text.erase(size_t(caret), 1);
    return true;
}

void EditModel::MoveTo(int pos, bool extend)
{
    int n = int(text.size());
    caret = pos < 0 ? 0 : (pos > n ? n : pos);
    if (!extend)
        anchor = caret;
}

void EditModel::Left(bool extend)
{
    // A plain arrow first collapses the selection to its near end: with 2 to 5 selected, Left goes
    // to 2 and Right to 5.
    if (!extend && HasSelection())
        MoveTo(SelStart(), false);
    else
        MoveTo(caret - 1, extend);
}

void EditModel::Right(bool extend)
{
    if (!extend && HasSelection())
        MoveTo(SelEnd(), false);
    else
        MoveTo(caret + 1, extend);
}

} // namespace dialogs

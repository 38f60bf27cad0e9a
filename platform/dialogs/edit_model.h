// The text, caret and selection of a single-line edit field, apart from its
// window, with the limit on typed text. Positions are character indices;
// the selection runs between the anchor and the caret.
#pragma once

#include <string>

namespace dialogs {

class EditModel {
public:
    const std::string& Text() const { return text; }
    int Caret() const { return caret; }
    int Anchor() const { return anchor; }
    int SelStart() const { return caret < anchor ? caret : anchor; }
    int SelEnd() const { return caret < anchor ? anchor : caret; }
    bool HasSelection() const { return caret != anchor; }
    int Limit() const { return limit; }

    // Replaces the text (not bound by the limit); caret and anchor at 0.
    void SetText(const std::string& t);
    // A limit of 0 or less restores the default.
    void SetLimit(int n);
    // start < 0 removes the selection; end < 0 or past the text means the end.
    void SetSel(int start, int end);
    void SelectAll() { SetSel(0, -1); }

    // Typing: replaces the selection; false when the limit refuses it.
    bool Insert(char c);
    bool Insert(const std::string& s);
    // Backspace and Delete: the selection, or one character.
    bool Backspace();
    bool Delete();
    // Caret moves; with extend the anchor stays, so the selection grows.
    void MoveTo(int pos, bool extend);
    void Left(bool extend);
    void Right(bool extend);
    void Home(bool extend) { MoveTo(0, extend); }
    void End(bool extend) { MoveTo(int(text.size()), extend); }

private:
    void EraseSelection();
    std::string text;
    int caret = 0;
    int anchor = 0;
    int limit = 30000;
};

} // namespace dialogs

/*
 * Walks a token stream once from start to end and fills a Script with menus, accelerator tables,
 * dialogs and pictures. Run takes #define and #include lines itself and passes the rest to
 * Statement, which reads a name, a type word and memory options, then hands the body to the reader
 * for that type. The readers share the cursor in ts and the growing script, and each starts where
 * the one before stopped. A fault throws, so the caller gets a Script only when the whole source
 * has parsed.
 */
#include "tools/rc/script_parser.h"

#include "tools/rc/define_header.h"
#include "tools/rc/dialog_parser.h"
#include "tools/rc/token_stream.h"
#include "tools/rc/xpm_reader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <strings.h>

namespace rc {

namespace {

    // Words that may stand between a resource's type and its body. They are accepted and dropped,
    // so nothing of them reaches the Script.
    const char* const MEMORY_OPTIONS[]
        = { "PRELOAD", "LOADONCALL", "MOVEABLE", "FIXED", "DISCARDABLE", "PURE", "IMPURE", "SHARED", "NONSHARED" };

    // Two names clash only if both are numbers with the same id, or both are texts that agree in
    // any letter case. "Main" equals "MAIN", but the quoted name "1" differs from the number 1.
    bool SameName(const ResName& a, const ResName& b)
    {
        if (a.name.empty() != b.name.empty())
            return false;
        return a.name.empty() ? a.id == b.id : strcasecmp(a.name.c_str(), b.name.c_str()) == 0;
    }

    class ScriptParser {
    public:
        ScriptParser(const std::string& file, const std::string& source)
            : ts(file, Tokenize(file, source))
        {
            // The script itself is the first input; headers and pictures follow in the order they
            // are read.
            script.inputs.push_back(file);
        }

        Script Run()
        {
            while (!ts.AtEnd()) {
                // A #define counts from this point on, so a statement sees only the names defined
                // above it.
                if (ts.Peek().kind == TOKEN_DEFINE) {
                    ts.Define();
                    continue;
                }
                if (ts.Peek().kind == TOKEN_INCLUDE) {
                    Include();
                    continue;
                }
                if (ts.Peek().kind == TOKEN_PRAGMA_ONCE)
                    ts.Fail("#pragma once belongs in a header");
                Statement();
            }
            // script is a member, so a plain return would copy it. The move takes its contents
            // away, which makes a parser good for one Run.
            return std::move(script);
        }

    private:
        // Tells a number from a name. A word that has a #define counts as a number; any other
        // word, or a non-empty string, is a name with id 0. After #define ABOUT 100, the line
        // ABOUT DIALOG gives id 100; without the #define the dialog is named "ABOUT".
        ResName Name()
        {
            const Token& t = ts.Peek();
            if (t.kind == TOKEN_NUMBER || (t.kind == TOKEN_IDENT && ts.IsDefined(t.text))) {
                long id = ts.Expression("resource number");
                // Named resources carry id 0, so a numbered one has to start at 1.
                if (id < 1 || id > 0xFFFF)
                    ts.Fail("resource number " + std::to_string(id) + " outside 1 to 65535");
                return ResName { "", int(id) };
            }
            // A stray END or BEGIN is a block closed or opened one time too many.
            if (ts.IsWord("END") || ts.IsWord("BEGIN") || ts.IsPunct("{") || ts.IsPunct("}"))
                ts.Fail("'" + t.text + "' outside a resource");
            if (t.kind == TOKEN_STRING && t.text.empty())
                ts.Fail("empty resource name");
            if (t.kind == TOKEN_IDENT || t.kind == TOKEN_STRING)
                return ResName { ts.Next().text, 0 };
            ts.Fail("expected a resource name or number");
        }

        // Goes over the list again until a whole pass accepts nothing, so the options may come in
        // any order, be repeated or be absent.
        void SkipMemoryOptions()
        {
            for (bool more = true; more;) {
                more = false;
                for (const char* o : MEMORY_OPTIONS)
                    if (ts.AcceptWord(o))
                        more = true;
            }
        }

        // Must run before the new resource is appended, or the resource would be found to clash
        // with itself. The line passed in is that of the resource's name, since the cursor has
        // moved on by then.
        template <typename List> void CheckUnique(const List& list, const ResName& name, int line, const char* type)
        {
            for (const auto& r : list)
                if (SameName(r.name, name))
                    ts.FailAt(line, std::string(type) + " '" + name.Text() + "' defined twice");
        }

        void Statement()
        {
            int line = ts.Line();
            ResName name = Name();
            // A reference into the stream's token list, which Next does not change, so type.text
            // and type.line still hold in the error at the bottom.
            const Token& type = ts.Peek();
            if (type.kind != TOKEN_IDENT)
                ts.Fail("expected a resource type after '" + name.Text() + "'");
            // The comparison uses an upper-case copy, so menu, Menu and MENU are one type, while
            // the error message keeps the script's own spelling.
            std::string word = type.text;
            for (char& c : word)
                c = char(std::toupper(static_cast<unsigned char>(c)));
            ts.Next();
            SkipMemoryOptions();
            if (word == "MENU") {
                CheckUnique(script.menus, name, line, "menu");
                // The menu is appended empty and filled through a pointer. The pointer stays valid
                // because MenuBody adds to the menu's items and not to script.menus.
                script.menus.push_back(Menu { name, {} });
                MenuBody(&script.menus.back(), 0);
            } else if (word == "ACCELERATORS") {
                CheckUnique(script.accelerators, name, line, "accelerator table");
                script.accelerators.push_back(Accelerators { name, {} });
                AcceleratorBody(&script.accelerators.back());
            } else if (word == "DIALOG") {
                CheckUnique(script.dialogs, name, line, "dialog");
                script.dialogs.push_back(ParseDialog(ts, name));
            } else if (word == "ICON" || word == "CURSOR" || word == "BITMAP") {
                // The three picture types share one list, so the kind is part of the identity:
                // icon 1 and cursor 1 may both exist, two icons numbered 1 may not.
                int kind = word == "ICON" ? KIND_ICON : word == "CURSOR" ? KIND_CURSOR : KIND_BITMAP;
                for (const Image& i : script.images)
                    if (i.kind == kind && SameName(i.name, name))
                        ts.FailAt(line, "picture '" + name.Text() + "' defined twice");
                Picture(name, kind);
            } else {
                ts.FailAt(type.line, "unknown resource type '" + type.text + "'");
            }
        }

        // Collects option bits until it meets a word it does not know, which it leaves for
        // MenuBody to judge. The comma before an option may be left out. CHECKED, GRAYED gives
        // 0x0008 | 0x0001 = 0x0009.
        void MenuOptions(MenuEntry* item)
        {
            for (;;) {
                ts.AcceptPunct(",");
                if (ts.AcceptWord("GRAYED"))
                    item->flags |= 0x0001;
                else if (ts.AcceptWord("INACTIVE"))
                    item->flags |= 0x0002;
                else if (ts.AcceptWord("CHECKED"))
                    item->flags |= 0x0008;
                else if (ts.AcceptWord("MENUBARBREAK"))
                    item->flags |= 0x0020;
                else if (ts.AcceptWord("MENUBREAK"))
                    item->flags |= 0x0040;
                else if (ts.AcceptWord("HELP"))
                    item->flags |= 0x4000;
                else
                    return;
            }
        }

        // Stores the menu tree as a flat list in script order, each entry with its depth. A popup
        // File holding Open and Exit, followed by an item Help, gives depths 0, 1, 1, 0, so the
        // children of a popup are the deeper entries directly after it. Each call consumes its own
        // opening and closing mark.
        void MenuBody(Menu* menu, int depth)
        {
            if (!ts.AcceptBegin())
                ts.Fail("expected '{' or BEGIN to open the menu");
            for (;;) {
                if (ts.AcceptEnd())
                    return;
                if (ts.AcceptWord("MENUITEM")) {
                    MenuEntry item;
                    item.depth = depth;
                    if (ts.AcceptWord("SEPARATOR")) {
                        // A separator has no text, command or options; its id stays 0.
                        item.flags = 0x0800;
                    } else {
                        item.text = ts.ExpectString("the menu item's text");
                        ts.ExpectPunct(",", "before the menu item's command");
                        long id = ts.Expression("command");
                        if (id < 0 || id > 0xFFFF)
                            ts.Fail("command " + std::to_string(id) + " outside 0 to 65535");
                        item.id = unsigned(id);
                        MenuOptions(&item);
                    }
                    menu->items.push_back(item);
                } else if (ts.AcceptWord("POPUP")) {
                    MenuEntry item;
                    item.depth = depth;
                    item.flags = 0x0010;
                    item.text = ts.ExpectString("the popup's text");
                    MenuOptions(&item);
                    // The popup goes in before the recursion, because its children have to follow
                    // it in the list.
                    menu->items.push_back(item);
                    MenuBody(menu, depth + 1);
                } else if (ts.AtEnd()) {
                    ts.Fail("menu not closed");
                } else {
                    ts.Fail("expected MENUITEM, POPUP or the end of the menu, found '" + ts.Peek().text + "'");
                }
            }
        }

        // Reads entries made of a key, a command and options. The options may come in any order,
        // so the rules that depend on VIRTKEY are checked only after the last one.
        void AcceleratorBody(Accelerators* table)
        {
            if (!ts.AcceptBegin())
                ts.Fail("expected '{' or BEGIN to open the accelerator table");
            while (!ts.AcceptEnd()) {
                if (ts.AtEnd())
                    ts.Fail("accelerator table not closed");
                int line = ts.Line();
                AccelEntry e;
                std::string keyText;
                bool isString = false, isVkName = false;
                if (ts.Peek().kind == TOKEN_STRING) {
                    keyText = ts.Next().text;
                    isString = true;
                    if (keyText.size() == 2 && keyText[0] == '^') {
                        // Both "^A" and "^a" become 'A' - '@' = 1. The allowed range '@' to '_'
                        // yields the codes 0 to 31.
                        char c = char(std::toupper(static_cast<unsigned char>(keyText[1])));
                        if (c < '@' || c > '_')
                            ts.FailAt(line, "bad control character \"" + keyText + "\"");
                        e.key = unsigned(c - '@');
                    } else if (keyText.size() == 1) {
                        e.key = static_cast<unsigned char>(keyText[0]);
                    } else {
                        ts.FailAt(line, "an accelerator string is one character or ^ and a letter");
                    }
                } else {
                    // Must be worked out before Expression moves past the name. The prefix test is
                    // case-sensitive and looks at the first token of the key only.
                    isVkName = ts.Peek().kind == TOKEN_IDENT && ts.Peek().text.rfind("VK_", 0) == 0;
                    keyText = ts.Peek().text;
                    long key = ts.Expression("key");
                    if (key < 0 || key > 0xFFFF)
                        ts.FailAt(line, "key outside 0 to 65535");
                    e.key = unsigned(key);
                }
                ts.ExpectPunct(",", "before the accelerator's command");
                long cmd = ts.Expression("command");
                if (cmd < 0 || cmd > 0xFFFF)
                    ts.FailAt(line, "command outside 0 to 65535");
                e.cmd = unsigned(cmd);
                bool virtKey = false, ascii = false, modifiers = false;
                // Here a comma is required before each option and must be followed by one, unlike
                // in MenuOptions.
                while (ts.AcceptPunct(",")) {
                    if (ts.AcceptWord("VIRTKEY"))
                        virtKey = true;
                    else if (ts.AcceptWord("ASCII"))
                        ascii = true;
                    else if (ts.AcceptWord("NOINVERT"))
                        e.fVirt |= 0x02;
                    else if (ts.AcceptWord("SHIFT"))
                        e.fVirt |= 0x04, modifiers = true;
                    else if (ts.AcceptWord("CONTROL"))
                        e.fVirt |= 0x08, modifiers = true;
                    else if (ts.AcceptWord("ALT"))
                        e.fVirt |= 0x10, modifiers = true;
                    else
                        ts.Fail("unknown accelerator option '" + ts.Peek().text + "'");
                }
                if (virtKey && ascii)
                    ts.FailAt(line, "an accelerator is ASCII or VIRTKEY, not both");
                if (isVkName && !virtKey)
                    ts.FailAt(line, "virtual key '" + keyText + "' needs VIRTKEY");
                if (modifiers && !virtKey)
                    ts.FailAt(line, "SHIFT, CONTROL and ALT need VIRTKEY");
                if (virtKey) {
                    if (isString && keyText[0] == '^')
                        ts.FailAt(line, "a control character cannot be a VIRTKEY");
                    // With VIRTKEY a letter is stored as its capital: "a" becomes 65. Without it,
                    // "a" stays 97.
                    if (isString)
                        e.key = unsigned(std::toupper(int(e.key)));
                    e.fVirt |= 0x01;
                }
                table->entries.push_back(e);
            }
        }

        // A header of #define lines, found beside the script.
        void Include()
        {
            int line = ts.Line();
            std::string rel = ts.Next().text;
            // The name is resolved against the script's folder, so the result does not depend on
            // where in the tree the script was named from.
            std::string path = (std::filesystem::path(ts.File()).parent_path() / rel).string();
            ReadDefineHeader(path, line, ts);
            script.inputs.push_back(path);
        }

        void Picture(const ResName& name, int kind)
        {
            int line = ts.Line();
            std::string rel = ts.ExpectString("the picture's file");
            std::filesystem::path path = std::filesystem::path(ts.File()).parent_path() / rel;
            std::ifstream in(path, std::ios::binary);
            if (!in)
                ts.FailAt(line, "cannot read picture '" + path.string() + "'");
            // An empty file leaves this text empty, which ReadXpm then refuses as not being a
            // picture.
            std::stringstream text;
            text << in.rdbuf();
            Image image;
            image.name = name;
            // Has to be set before ReadXpm, which applies its cursor and bitmap rules by kind.
            image.kind = kind;
            // The image keeps the script's own spelling of the file, while inputs gets the path
            // that was opened.
            image.file = rel;
            ReadXpm(path.string(), text.str(), &image);
            script.inputs.push_back(path.string());
            script.images.push_back(std::move(image));
        }

        TokenStream ts;
        Script script;
    };

} // namespace

Script ParseScript(const std::string& file, const std::string& source) { return ScriptParser(file, source).Run(); }

} // namespace rc

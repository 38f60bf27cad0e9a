// A script includes a header of #define lines, the numbers the program's
// code shares with its resources; anything else in the header stops the
// compiler at the header's line.
#include "tools/rc/script_parser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Gives each test its own folder for headers. The script t.rc is not written to disk: ParseScript
// gets its text directly, and its path serves to find quoted headers beside it and to name it in
// messages.
class DefineHeader : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "rc_header_XXXXXX").string();
        // The name is completed in place, so dir is taken from pattern only after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    rc::Script Parse(const std::string& source) { return rc::ParseScript((dir / "t.rc").string(), source); }
    // The message of the fault, or a fixed text when the script parses, so a fault that goes
    // unnoticed shows up as a plain difference between strings.
    std::string ErrorOf(const std::string& source)
    {
        try {
            Parse(source);
        } catch (const rc::RcError& e) {
            return e.Text();
        }
        return "(no error)";
    }

    fs::path dir;
};

TEST_F(DefineHeader, ItsNamesServeTheScriptAndItIsAnInput)
{
    // BASE is not defined here: the script defines it before the include, which checks that a
    // header sees the names already known. The comment over two lines and the one after a value
    // must both be skipped.
    Write("ids.h",
        "// shared numbers\n"
        "#pragma once\n"
        "\n"
        "/* the first\n   command */\n"
        "#define CM_FIRST 101 // trailing comment\n"
        "#define CM_SECOND (CM_FIRST + 1)\n"
        "#define WM_MINE (WM_USER + 3)\n"
        "#define CM_BASED BASE + 1\n");
    rc::Script s = Parse("#define BASE 200\n"
                         "#include \"ids.h\"\n"
                         "M MENU\nBEGIN\n"
                         "  MENUITEM \"&One\", CM_FIRST\n"
                         "  MENUITEM \"&Two\", CM_SECOND\n"
                         "  MENUITEM \"&Mine\", WM_MINE\n"
                         "  MENUITEM \"&Based\", CM_BASED\n"
                         "END\n");
    ASSERT_EQ(s.menus.size(), 1u);
    ASSERT_EQ(s.menus[0].items.size(), 4u);
    EXPECT_EQ(s.menus[0].items[0].id, 101u);
    // CM_SECOND is worked out from the header's own CM_FIRST: 101 + 1.
    EXPECT_EQ(s.menus[0].items[1].id, 102u);
    // WM_USER is 0x400, so adding 3 gives 0x403.
    EXPECT_EQ(s.menus[0].items[2].id, 0x403u);
    EXPECT_EQ(s.menus[0].items[3].id, 201u);
    // The header counts as an input next to the script, so a build can tell when it changes.
    ASSERT_EQ(s.inputs.size(), 2u);
    EXPECT_EQ(s.inputs[1], (dir / "ids.h").string());
}

TEST_F(DefineHeader, AnythingButDefinesStopsAtTheHeadersLine)
{
    struct Case {
        const char* header;
        int line;
        const char* message;
    };
    const Case cases[] = {
        { "#define A 1\nenum { B = 2 };\n", 2, "a header holds only #define lines" },
        { "#define A 1\n\n#include \"other.h\"\n", 3, "a header holds only #define lines" },
        { "M MENU\nBEGIN\nEND\n", 1, "a header holds only #define lines" },
        { "#define A 1\nconstexpr int B = 2;\n", 2, "a header holds only #define lines" },
        { "#ifndef IDS_H\n", 1, "unknown directive '#ifndef'" },
        { "#pragma pack\n", 1, "unknown #pragma 'pack'" },
        { "#define A\n", 1, "#define A needs a value" },
        { "#define A UNKNOWN_NAME\n", 1, "unknown constant 'UNKNOWN_NAME'" },
    };
    for (const Case& c : cases) {
        Write("bad.h", c.header);
        std::string where = (dir / "bad.h").string() + ":" + std::to_string(c.line) + ": ";
        EXPECT_EQ(ErrorOf("#include \"bad.h\"\n"), where + c.message) << c.header;
    }
}

TEST_F(DefineHeader, TheIncludeLineItselfIsChecked)
{
    std::string script = (dir / "t.rc").string();
    struct Case {
        const char* source;
        std::string message;
    };
    const Case cases[] = {
        { "\n#include \"missing.h\"\n", script + ":2: cannot read header '" + (dir / "missing.h").string() + "'" },
        { "#include <ids.h>\n", script + ":1: #include needs a file name in quotes" },
        { "#include \"\"\n", script + ":1: #include needs a file name in quotes" },
        { "#include \"ids.h\" M\n", script + ":1: unexpected text after #include" },
        { "#pragma once\n", script + ":1: #pragma once belongs in a header" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.source), c.message) << c.source;
}

} // namespace

/*
 * Turns a Script into the text of a C++ source. WriteSource sets the order: the four Write
 * functions first put their tables into an unnamed namespace, then the module is written, pointing
 * at those tables by name. Each Write function emits numbered arrays such as menu0 and menu1, and
 * after them one table that refers to them by the same numbers. The values are positional, so
 * their order here must match the members of the resource structs.
 */
#include "tools/rc/source_writer.h"

#include <cstdio>
#include <sstream>

namespace rc {

namespace {

    // Makes a C++ string literal that yields the same bytes. Control characters, bytes from 0x7F
    // up and '?' become octal escapes; escaping '?' keeps two of them in a row from starting a
    // trigraph.
    std::string Quote(const std::string& s)
    {
        std::string out = "\"";
        // The unsigned type matters: as a negative char, a byte such as 0xE9 would fail the range
        // test meant for it and print wrongly as octal.
        for (unsigned char c : s) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += char(c);
            } else if (c == '\t') {
                out += "\\t";
            } else if (c == '\n') {
                out += "\\n";
            } else if (c < 0x20 || c >= 0x7F || c == '?') {
                char buf[8];
                // Three digits are the most an octal escape can take, so a digit after it stays
                // separate: byte 1 followed by '2' is written \0012 and read back as two
                // characters. A hex escape would swallow the digit.
                std::snprintf(buf, sizeof buf, "\\%03o", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
        return out + "\"";
    }

    // A numbered resource gets a null name, and its id is written in the next field; a named one
    // has its text here and id 0 there.
    std::string NameField(const ResName& n) { return n.name.empty() ? "nullptr" : Quote(n.name); }

    std::string Hex(uint32_t v)
    {
        char buf[16];
        std::snprintf(buf, sizeof buf, "0x%08X", v);
        return buf;
    }

    void WritePictures(std::ostream& o, const Script& s)
    {
        for (size_t i = 0; i < s.images.size(); ++i) {
            const Image& im = s.images[i];
            o << "// " << im.name.Text() << ": " << im.file << "\n";
            o << "const uint32_t palette" << i << "[] = {";
            for (uint32_t c : im.palette)
                o << " " << Hex(c) << ",";
            o << " };\n";
            o << "const uint8_t pixels" << i << "[] = {";
            // Breaks the line at the start of each pixel row: with width 16, before pixels 0, 16
            // and 32. ReadXpm admits no width below 1, so the remainder is defined.
            for (size_t p = 0; p < im.indices.size(); ++p)
                o << (p % size_t(im.width) == 0 ? "\n    " : "") << int(im.indices[p]) << ",";
            o << "\n};\n";
        }
        // With no pictures no table is written at all; WriteSource then puts nullptr in the
        // module. The other Write functions do the same.
        if (s.images.empty())
            return;
        o << "const resource::Picture pictures[] = {\n";
        for (size_t i = 0; i < s.images.size(); ++i) {
            const Image& im = s.images[i];
            o << "    { " << NameField(im.name) << ", " << im.name.id << ", " << im.kind << ", " << im.width << ", "
              << im.height << ", " << im.hotX << ", " << im.hotY << ", palette" << i << ", " << im.palette.size()
              << ", " << im.transparent << ", pixels" << i << " },\n";
        }
        o << "};\n\n";
    }

    void WriteMenus(std::ostream& o, const Script& s)
    {
        for (size_t i = 0; i < s.menus.size(); ++i) {
            o << "const resource::MenuItem menu" << i << "[] = {\n";
            for (const MenuEntry& e : s.menus[i].items)
                o << "    { " << e.depth << ", " << e.flags << ", " << e.id << ", " << Quote(e.text) << " },\n";
            // C++ has no arrays of zero length, so an empty menu gets one blank entry. The count
            // written in the menus table still comes from the list and is 0. Pictures need no such
            // filler, as ReadXpm demands at least one colour and one pixel.
            if (s.menus[i].items.empty())
                o << "    {},\n";
            o << "};\n";
        }
        if (s.menus.empty())
            return;
        o << "const resource::MenuTemplate menus[] = {\n";
        // The entry for menu i names the array menu0, menu1 and so on written above, so both loops
        // must number the list alike.
        for (size_t i = 0; i < s.menus.size(); ++i)
            o << "    { " << NameField(s.menus[i].name) << ", " << s.menus[i].name.id << ", menu" << i << ", "
              << s.menus[i].items.size() << " },\n";
        o << "};\n\n";
    }

    void WriteAccelerators(std::ostream& o, const Script& s)
    {
        for (size_t i = 0; i < s.accelerators.size(); ++i) {
            o << "const ACCEL accel" << i << "[] = {\n";
            for (const AccelEntry& e : s.accelerators[i].entries)
                o << "    { " << e.fVirt << ", " << e.key << ", " << e.cmd << " },\n";
            if (s.accelerators[i].entries.empty())
                o << "    {},\n";
            o << "};\n";
        }
        if (s.accelerators.empty())
            return;
        o << "const resource::AccelTable accelerators[] = {\n";
        for (size_t i = 0; i < s.accelerators.size(); ++i)
            o << "    { " << NameField(s.accelerators[i].name) << ", " << s.accelerators[i].name.id << ", accel" << i
              << ", " << s.accelerators[i].entries.size() << " },\n";
        o << "};\n\n";
    }

    void WriteDialogs(std::ostream& o, const Script& s)
    {
        for (size_t i = 0; i < s.dialogs.size(); ++i) {
            o << "const resource::DialogControl controls" << i << "[] = {\n";
            // Styles are written in hex and positions in decimal; the field order is that of
            // DialogControl.
            for (const Control& c : s.dialogs[i].controls)
                o << "    { " << c.id << ", " << Quote(c.className) << ", " << Quote(c.text) << ", " << Hex(c.style)
                  << ", " << c.x << ", " << c.y << ", " << c.cx << ", " << c.cy << " },\n";
            if (s.dialogs[i].controls.empty())
                o << "    {},\n";
            o << "};\n";
        }
        if (s.dialogs.empty())
            return;
        o << "const resource::DialogTemplate dialogs[] = {\n";
        for (size_t i = 0; i < s.dialogs.size(); ++i) {
            const Dialog& d = s.dialogs[i];
            o << "    { " << NameField(d.name) << ", " << d.name.id << ", " << Hex(d.style) << ", " << d.x << ", "
              << d.y << ", " << d.cx << ", " << d.cy << ", " << Quote(d.caption) << ", " << Quote(d.className) << ", "
              << Quote(d.menu) << ", " << d.pointSize << ", " << Quote(d.faceName) << ", controls" << i << ", "
              << d.controls.size() << " },\n";
        }
        o << "};\n\n";
    }

} // namespace

std::string WriteSource(const Script& s, const std::string& symbol, const std::string& scriptName)
{
    std::ostringstream o;
    o << "// Compiled by tarvolin-rc from " << scriptName << "; not to be edited.\n";
    o << "#include \"platform/resource/resource.h\"\n\n";
    o << "namespace {\n\n";
    WritePictures(o, s);
    WriteMenus(o, s);
    WriteAccelerators(o, s);
    WriteDialogs(o, s);
    o << "} // namespace\n\n";

    // Splits at the last "::": "a::b::name" gives the namespace a::b and the name name. A symbol
    // without "::" stays global.
    std::string name = symbol;
    std::string ns;
    size_t colon = symbol.rfind("::");
    if (colon != std::string::npos) {
        ns = symbol.substr(0, colon);
        name = symbol.substr(colon + 2);
    }
    if (!ns.empty())
        o << "namespace " << ns << " {\n";
    // A const object at namespace scope is local to its source file by default. Declaring it
    // extern first gives it external linkage, so other sources can refer to it.
    o << "extern const resource::Module " << name << ";\n";
    o << "const resource::Module " << name << " = {\n";
    o << "    " << Quote(scriptName) << ",\n";
    // These tests must agree with the early returns in the Write functions, or the module would
    // name a table that was not written.
    o << "    " << (s.images.empty() ? "nullptr" : "pictures") << ", " << s.images.size() << ",\n";
    o << "    " << (s.menus.empty() ? "nullptr" : "menus") << ", " << s.menus.size() << ",\n";
    o << "    " << (s.accelerators.empty() ? "nullptr" : "accelerators") << ", " << s.accelerators.size() << ",\n";
    o << "    " << (s.dialogs.empty() ? "nullptr" : "dialogs") << ", " << s.dialogs.size() << ",\n";
    o << "};\n";
    if (!ns.empty())
        o << "} // namespace " << ns << "\n";
    return o.str();
}

} // namespace rc

/*
 * Turns the settings into a fixed 606-byte image and back, and moves that image to and from the
 * settings file. Both directions use the same offsets, words at 0, 2 and 4 and paths at 6 and 306,
 * so a change to one side needs the same change to the other.
 */
#include "app/filer_config.h"

#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"

#include <cstdio>
#include <cstring>

namespace {

void PutWord(uint8_t* p, int16_t v)
{
    // Low byte first whatever the host's own order: 258 is stored as 2, 1.
    p[0] = uint8_t(uint16_t(v) & 0xFF);
    p[1] = uint8_t(uint16_t(v) >> 8);
}

int16_t GetWord(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }

// A path field as the panes rely on it: its text up to the NUL, the last of
// its 300 bytes counted as one.
PanePath PathField(const uint8_t* field)
{
    const char* text = reinterpret_cast<const char*>(field);
    // The count stops at 299, so a field without a NUL is not read past its end.
    return PanePath::Parse(std::string_view(text, strnlen(text, PANE_PATH_SIZE - 1))).value_or(PanePath::Root('C'));
}

} // namespace

void FilerConfig::ToBytes(uint8_t* out) const
{
    PutWord(out, confirmDelete);
    PutWord(out + 2, confirmCopy);
    PutWord(out + 4, int16_t(sortOrder));
    char field[PANE_PATH_SIZE];
    path1.CopyTo(field);
    std::memcpy(out + 6, field, PANE_PATH_SIZE);
    path2.CopyTo(field);
    std::memcpy(out + 306, field, PANE_PATH_SIZE);
}

void FilerConfig::FromBytes(const uint8_t* in)
{
    confirmDelete = GetWord(in);
    confirmCopy = GetWord(in + 2);
    sortOrder = SortOrder(GetWord(in + 4));
    path1 = PathField(in + 6);
    path2 = PathField(in + 306);
}

void ConfigFileName(char* out, size_t size)
{
    char dir[150] = {};
    UINT n = GetWindowsDirectory(dir, sizeof dir);
    // The call returns 0 on failure and the size needed when the buffer is too small; both leave a
    // name in the current drive's root.
    if (n == 0 || n >= sizeof dir)
        dir[0] = 0;
    size_t len = std::strlen(dir);
    // A root already ends in a backslash: do not double it.
    const char* name = (len > 0 && dir[len - 1] == '\\') ? "tarvolin.ini" : "\\tarvolin.ini";
    std::snprintf(out, size, "%s%s", dir, name);
}

void LoadConfig(FilerConfig* config)
{
    char name[DOS_MAXPATH];
    ConfigFileName(name, sizeof name);
    int fd = DosOpen(name, DOS_O_RDONLY | DOS_O_BINARY, 0);
    if (fd >= 0) {
        uint8_t image[CONFIG_FILE_SIZE];
        // Filled from the present settings first, so a file of only 4 bytes replaces the two
        // confirmation flags and nothing else.
        config->ToBytes(image);
        size_t got = 0;
        while (got < CONFIG_FILE_SIZE) {
            long n = DosRead(fd, image + got, CONFIG_FILE_SIZE - got);
            if (n <= 0)
                break;
            got += size_t(n);
        }
        DosClose(fd);
        config->FromBytes(image);
    }
}

void SaveConfig(const FilerConfig& config)
{
    uint8_t image[CONFIG_FILE_SIZE];
    config.ToBytes(image);
    ReplaceWindowsFile("tarvolin.ini", image, CONFIG_FILE_SIZE);
}

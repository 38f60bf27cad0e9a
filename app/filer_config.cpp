#include "app/filer_config.h"

#include "platform/dos/dos.h"
#include "platform/kernel/kernel.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

void PutWord(uint8_t* p, int16_t v)
{
    p[0] = uint8_t(uint16_t(v) & 0xFF);
    p[1] = uint8_t(uint16_t(v) >> 8);
}

int16_t GetWord(const uint8_t* p) { return int16_t(uint16_t(p[0] | (p[1] << 8))); }

const char DEFAULT_PATH[] = "C:\\*.*";

} // namespace

void FilerConfig::ToBytes(uint8_t* out) const
{
    PutWord(out, confirmDelete);
    PutWord(out + 2, confirmCopy);
    PutWord(out + 4, int16_t(sortOrder));
    std::memcpy(out + 6, path1, PANE_PATH_SIZE);
    std::memcpy(out + 306, path2, PANE_PATH_SIZE);
}

void FilerConfig::FromBytes(const uint8_t* in)
{
    confirmDelete = GetWord(in);
    confirmCopy = GetWord(in + 2);
    sortOrder = SortOrder(GetWord(in + 4));
    std::memcpy(path1, in + 6, PANE_PATH_SIZE);
    std::memcpy(path2, in + 306, PANE_PATH_SIZE);
}

void SanitizePanePath(char* path)
{
    path[PANE_PATH_SIZE - 1] = 0;
    size_t len = std::strlen(path);
    if (len == 0)
        return;
    bool wellFormed = len >= 6 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':' && path[2] == '\\'
        && std::strcmp(path + len - 4, "\\*.*") == 0 && std::strchr(path, '*') == path + len - 3
        && !std::strchr(path, '?');
    if (!wellFormed) {
        std::memset(path, 0, PANE_PATH_SIZE);
        std::strcpy(path, DEFAULT_PATH);
        return;
    }
    path[0] = char(std::toupper(static_cast<unsigned char>(path[0])));
}

void ConfigFileName(char* out, size_t size)
{
    char dir[150] = {};
    UINT n = GetWindowsDirectory(dir, sizeof dir);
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
    SanitizePanePath(config->path1);
    SanitizePanePath(config->path2);
}

void SaveConfig(const FilerConfig& config)
{
    uint8_t image[CONFIG_FILE_SIZE];
    config.ToBytes(image);
    ReplaceWindowsFile("tarvolin.ini", image, CONFIG_FILE_SIZE);
}

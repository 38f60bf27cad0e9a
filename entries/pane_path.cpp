/*
 * Keeps a pane's path as one string that is either empty or a folder followed by the pattern.
 * Parse checks foreign text and Open sends its result back through Parse, while Root and Back
 * build the form directly. The other methods rely on that form and cut by fixed lengths without
 * checking again.
 */
#include "entries/pane_path.h"

#include "platform/dos/dos.h"

#include <cctype>
#include <cstring>

static_assert(PANE_PATH_SIZE == size_t(DOS_MAXPATH), "a pane path goes into the DOS path buffers");

namespace {

constexpr std::string_view PATTERN = "*.*";

bool IsLetter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }

char Upper(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }

void Fill(char (&buffer)[PANE_PATH_SIZE], std::string_view text)
{
    // Zeroing first supplies the NUL, since the text is always shorter than the buffer.
    std::memset(buffer, 0, PANE_PATH_SIZE);
    std::memcpy(buffer, text.data(), text.size());
}

} // namespace

PanePath PanePath::Root(char letter)
{
    if (!IsLetter(letter))
        return PanePath();
    return PanePath(std::string { Upper(letter), ':', '\\' } + std::string(PATTERN));
}

std::optional<PanePath> PanePath::Parse(std::string_view text)
{
    if (text.empty())
        return PanePath();
    size_t len = text.size();
    // The shortest path is a root, "C:\*.*", with 6 characters; there the backslash after the
    // colon is also the pattern's. Requiring the first '*' at len - 3 keeps wildcards out of the
    // folder part.
    bool wellFormed = len >= 6 && len < PANE_PATH_SIZE && IsLetter(text[0]) && text.substr(1, 2) == ":\\"
        && text.substr(len - 4) == "\\*.*" && text.find('*') == len - 3 && text.find('?') == std::string_view::npos
        && text.find('\0') == std::string_view::npos;
    if (!wellFormed)
        return std::nullopt;
    std::string path(text);
    path[0] = Upper(path[0]);
    return PanePath(std::move(path));
}

std::string_view PanePath::Folder() const
{
    return std::string_view(text).substr(0, text.empty() ? 0 : text.size() - PATTERN.size());
}

std::string PanePath::Of(std::string_view name) const
{
    std::string path(Folder());
    path += name;
    return path;
}

std::string PanePath::Directory() const
{
    std::string_view folder = Folder();
    return std::string(folder.substr(0, folder.empty() ? 0 : folder.size() - 1));
}

int PanePath::Drive() const { return text.empty() ? 0 : text[0] - 'A' + 1; }

bool PanePath::Open(std::string_view name)
{
    if (text.empty() || name.empty())
        return false;
    // Parse turns down a name with a wildcard or one that makes the path too long, and this path
    // is assigned only after it succeeds.
    std::optional<PanePath> opened = Parse(Of(name) + "\\" + std::string(PATTERN));
    if (!opened)
        return false;
    *this = std::move(*opened);
    return true;
}

void PanePath::Back()
{
    if (text.empty())
        return;
    // The last folder's name ends just before the folder's backslash; the
    // path is cut after the backslash before that name. A root has none
    // there and becomes the drives view.
    size_t cut = text.find_last_of('\\', text.size() - PATTERN.size() - 2);
    text = cut == std::string::npos || cut == 0 ? std::string() : text.substr(0, cut + 1) + std::string(PATTERN);
}

void PanePath::CopyTo(char (&buffer)[PANE_PATH_SIZE]) const { Fill(buffer, text); }

void PanePath::FolderTo(char (&buffer)[PANE_PATH_SIZE]) const { Fill(buffer, Folder()); }

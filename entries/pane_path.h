// A pane's path: the drives view (empty), or a folder of a drive followed by
// the search pattern "*.*" ("C:\DOS\*.*", a root "C:\*.*"). The folder keeps
// its backslash, so a name appended to it names an entry of the folder. The
// main window owns one for each pane in its settings; the pane, its toolbar
// and its caption bar point to it, and the pane and the toolbar change it in
// place through Open, Back and Root. Its text always has this form, with an
// upper-case drive letter, and always fits a 300-character buffer with its
// NUL, as the settings record and the steps of the file operations hold it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

constexpr size_t PANE_PATH_SIZE = 300; // with the NUL

class PanePath {
public:
    // The drives view.
    PanePath() = default;
    // The root of the drive of a letter, in either case; the drives view for
    // a character that is no letter.
    static PanePath Root(char letter);
    // The path a text of the pane-path form names: empty, or a letter, ":\",
    // and a folder path ending in "\*.*", the pattern's '*' the only
    // wildcard. None for any other text, or one too long for the buffers.
    static std::optional<PanePath> Parse(std::string_view text);

    bool IsDrives() const { return text.empty(); }
    // The whole path, pattern included.
    const std::string& Text() const { return text; }
    size_t Length() const { return text.size(); }
    // The folder with its backslash ("C:\DOS\", "C:\"); empty for the
    // drives view.
    std::string_view Folder() const;
    // The folder followed by name: the path of an entry of the folder.
    std::string Of(std::string_view name) const;
    // The folder without its backslash, as a current directory ("C:\DOS",
    // the bare drive "C:" for a root).
    std::string Directory() const;
    // The drive, 1 for A; 0 for the drives view.
    int Drive() const;
    // Its letter, 'A' for A; 0 for the drives view.
    char Letter() const { return text.empty() ? 0 : text[0]; }

    // The folder name of this one, opened; false, the path unchanged, for
    // an empty name or one that would not give a pane path that fits.
    bool Open(std::string_view name);
    // One folder level up; a drive's root becomes the drives view, which
    // stays as it is.
    void Back();

    // The text, and the folder, into a buffer of PANE_PATH_SIZE characters,
    // the bytes after the NUL zero.
    void CopyTo(char (&buffer)[PANE_PATH_SIZE]) const;
    void FolderTo(char (&buffer)[PANE_PATH_SIZE]) const;

    bool operator==(const PanePath&) const = default;

private:
    explicit PanePath(std::string text)
        : text(std::move(text))
    {
    }

    std::string text;
};

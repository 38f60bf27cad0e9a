// The copy steps: one file, one folder tree, one drive's root. Each returns
// 0 to go on with the next entry and -1 to stop the whole operation, and
// reports its own failure before it returns -1. The folder paths end with a
// backslash (sourceDir is a drive's root for CopyDrive's entries) and are
// 300-character buffers; a step measures what it would append to them, and
// gives them back as they were. What a step acts on goes through folders
// held open from the first folder of the walk down, never by a path.
#pragma once

#include "fileops/file_op_context.h"
#include "platform/base/types.h"
#include "platform/dos/dos.h"

class HeldFolder;

// The copy buffer, obtained for each file and released after it.
constexpr unsigned long COPY_BUFFER_SIZE = 65534;

// Copies sourceDir+name into destDir under the source's host name, with its
// date, attributes and permission bits; a link is copied as a link. *copied
// (when given) is true only for a complete copy: every byte read and
// written, the destination closed without error, and not the source itself.
int CopyOneFile(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx, bool* copied = nullptr);
// Copies the folder sourceDir+name with its whole tree into destDir.
int CopyTree(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx);
// Copies the content of drive name's root straight into destDir.
int CopyDrive(LPCSTR name, LPSTR destDir, const FileOpContext& ctx);

// What the copy of one entry leaves for a move, which deletes its source
// only after a complete copy of an unchanged source.
struct CopiedSource {
    bool copied = false;
    bool stamped = false; // a file: stamp is what its open saw of it
    DosFileStamp stamp;
    DosEntryId id; // a link or FIFO: the entry as it was copied
};
// The copy of the file, link or special entry a walk's search reports,
// into the held folder destFolder (destDir is its path, for the messages).
// No progress step of its own: its caller takes one.
int CopyFoundFile(
    const FindData& found, int destFolder, LPCSTR destDir, const FileOpContext& ctx, CopiedSource* result);

// The first steps of a folder's copy (or move): the found folder held
// (holdFlags as DosOpenFoundFolder's), never into itself, and its new
// folder made in destFolder and held; madeName gets its 8.3 name.
enum class FolderEntry { Entered, Unreadable, Kept, IntoItself, NotMade };
FolderEntry EnterFolderCopy(const FindData& found, int destFolder, int holdFlags, HeldFolder* source, HeldFolder* made,
    char (&madeName)[DOS_MAXNAME]);
// The message of a failed entry, "Cannot open source file : %s" with name
// for an unreadable folder and the mkdir message for the others; -1.
int FolderNotEntered(FolderEntry why, LPCSTR name, const FileOpContext& ctx);
// The one entry name of the held folder, as a walk's search would report it.
bool FindEntryIn(int folder, LPCSTR name, FindData* rec);

// The steps of the delete, also the second half of every move: one file
// (with the read-only and write-protect questions), a folder tree (its
// content first, each folder removed right after it), a drive's root.
// Each returns 0 to go on and -1 to stop the whole operation, after it has
// said why. A link is removed as a link: never followed, never walked. A
// tree is walked through folders held open from its first folder down;
// the walk stays on its own mount and never enters the home, configuration
// or another drive's folder, nor one that holds them.
#pragma once

#include "fileops/file_op_context.h"
#include "platform/dos/dos.h"

// folder ends with a backslash and is read, not changed.
int DeleteOneFile(LPCSTR name, LPCSTR folder, const FileOpContext& ctx);
// folder: a DOS_MAXPATH buffer ending with a backslash, lengthened while
// the tree goes and holding its former text again on return.
int DeleteTree(LPCSTR name, LPSTR folder, const FileOpContext& ctx);
// name: a drive letter. Everything in the drive's root goes; the root
// stays. Refused, before anything changes, unless the drive may be emptied
// (see drive_guard.h).
int DeleteDrive(LPCSTR name, const FileOpContext& ctx);

// DeleteOneFile for the entry a walk's search reports (a file, a link or a
// FIFO, socket or device), named name in messages (null: its 8.3 name,
// made only when a message needs it); floppy: it lies on
// drive A or B. The read-only question is asked of the entry as it is
// then, and only that entry is changed after Yes.
int DeleteFoundFile(const FindData& found, LPCSTR name, bool floppy, const FileOpContext& ctx);
// The message of a folder that cannot be deleted; -1.
int CannotDeleteFolder(HWND owner);

// The steps of the delete, also the second half of every move: one file
// (with the read-only and write-protect questions), a folder tree (its
// content first, each folder removed right after it), a drive's root.
// Each returns 0 to go on and -1 to stop the whole operation, after it has
// said why. A link is removed as a link: never followed, never walked.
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

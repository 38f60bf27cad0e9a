// The steps of the move: always a copy followed by deleting the source,
// file by file, so that one drive never holds more than one extra file.
// A source is deleted only after a complete copy; a link is copied as a
// link and then the link itself is removed. Each returns 0 to go on and
// -1 to stop the whole move, after it has said why.
#pragma once

#include "fileops/file_op_context.h"
#include "platform/dos/dos.h"

// Whether the folder destDir (ending with a backslash) is the folder or
// drive root folder, or lies below it, by device and inode.
bool MovesIntoItself(LPCSTR destDir, LPCSTR folder);
// One file (or link) of sourceDir into destDir; both end with a backslash.
int MoveOneFile(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx);
// A folder of sourceDir made anew in destDir, its content moved, the
// emptied source removed. Both are DOS_MAXPATH buffers, lengthened while
// the tree moves and holding their former text again on return.
int MoveTree(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx);
// Everything in a drive's root into destDir; the root stays, emptied.
// Refused, before anything changes, unless the drive may be emptied (see
// drive_guard.h).
int MoveDrive(LPCSTR name, LPSTR destDir, const FileOpContext& ctx);

// The copy steps: one file, one folder tree, one drive's root. Each returns
// 0 to go on with the next entry and -1 to stop the whole operation, and
// reports its own failure before it returns -1. The folder paths end with a
// backslash (sourceDir is a drive's root for CopyDrive's entries) and are
// 300-character buffers; a step lengthens them while it works and gives
// them back as they were.
#pragma once

#include "fileops/file_op_context.h"
#include "platform/base/types.h"
#include "platform/dos/dos.h"

// The copy buffer, obtained for each file and released after it.
constexpr unsigned long COPY_BUFFER_SIZE = 65534;

// Copies sourceDir+name into destDir under the source's host name, with its
// date, attributes and permission bits; a link is copied as a link. *copied
// (when given) is true only for a complete copy: every byte read and
// written, the destination closed without error, and not the source itself.
int CopyOneFile(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx, bool* copied = nullptr);
// CopyOneFile for the entry a walk's search record reports, with the
// attributes the search gave, opened through the search. destFolder: destDir
// held open (DosOpenFolder), or -1.
int CopyFoundFile(
    const FindData& found, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx, bool* copied, int destFolder = -1);
// Copies the folder sourceDir+name with its whole tree into destDir.
int CopyTree(LPCSTR name, LPSTR sourceDir, LPSTR destDir, const FileOpContext& ctx);
// Copies the content of drive name's root straight into destDir.
int CopyDrive(LPCSTR name, LPSTR destDir, const FileOpContext& ctx);

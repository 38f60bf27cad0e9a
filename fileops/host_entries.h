// What the copy asks of the host beyond the DOS view's calls: the host
// permission bits, kept as cp keeps them, and links made as links.
#pragma once

#include "platform/base/types.h"
#include "platform/dos/dos.h"

// Gives the made file or folder the source's permission bits, less the
// umask, as cp does for the entries it makes. plainNewFile: madePath is a
// file just created with the usual bits (0666 less the umask).
void KeepHostMode(LPCSTR sourcePath, LPCSTR madePath, bool plainNewFile = false);

// The DOS path of the entry of destDir (ending with a backslash) that
// carries the host name of sourcePath; false when there is none.
bool EntryNamedLike(LPCSTR sourcePath, LPCSTR destDir, char (&out)[DOS_MAXPATH]);

// Both lead to one host entry, links followed all the way.
bool SameTarget(LPCSTR dosA, LPCSTR dosB);

// Puts a copy of the link sourcePath, reading as it reads, in the place of
// the entry madePath (a file or a link, never a folder) in one rename.
// 0, or -1 when the link could not be made; madePath is then unchanged.
int MakeLinkCopy(LPCSTR sourcePath, LPCSTR madePath);
// Whether madePath may be replaced by a link: a file that is not read-only,
// or a link; never a folder.
bool ReplaceableByLink(LPCSTR madePath);

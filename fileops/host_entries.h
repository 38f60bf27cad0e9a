// What the copy asks of the host beyond the DOS view's calls: whether two
// DOS paths name one entry or one lies inside the other (by device and
// inode, as two drives may map the same folders), the DOS name of the entry
// a *From service made, the host permission bits, and links made as links.
#pragma once

#include "platform/base/types.h"

#include <string>

// The host paths of a DOS path and of the folder holding it; false when the
// path does not resolve.
bool HostPathOf(LPCSTR dosPath, std::string* hostPath);

// Both name one entry (links followed).
bool SameEntry(LPCSTR dosA, LPCSTR dosB);
// The folder inner is the folder outer or lies somewhere below it.
bool FolderWithin(LPCSTR innerFolder, LPCSTR outerFolder);

// The DOS path of the entry that a *From service made in destDir for the
// source sourcePath (it carries the source's host name): destDir followed by
// the made entry's alias, into out (DOS_MAXPATH). False when it cannot be
// found or does not fit.
bool MadeEntryPath(LPCSTR destDir, LPCSTR sourcePath, LPSTR out);

// Gives the made file or folder the source's permission bits, less the
// umask, as cp does for the entries it makes.
void KeepHostMode(LPCSTR sourcePath, LPCSTR madePath);

// The link sourcePath, as it reads, put in the place of the host entry
// destHost (a file or a link, never a folder) in one rename. 0, or -1 when
// the link could not be made; destHost is then unchanged.
int MakeLinkCopy(LPCSTR sourcePath, const std::string& destHost);

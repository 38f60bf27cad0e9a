// What a copy keeps of an entry beyond its data, for the services that
// make copies (DosKeepFileLike and DosKeepFolderLike are the public ones).
#pragma once

#include <sys/stat.h>

namespace dos {

// The link just made as name in the folder open as dirFd takes the owner
// and times of the link whose lstat is source, where the host allows
// them; an entry that is no link by now is left alone.
void KeepLinkMetadataAt(int dirFd, const char* name, const struct stat& source);

} // namespace dos

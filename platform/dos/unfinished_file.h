// The file a copy is writing, known apart from the rest of the DOS view
// (under a lock of its own) so that the program's end may remove it while
// a worker given up still writes it: a stop's end, which that worker would
// reach too late. Noted when a copy creates or truncates its destination,
// forgotten when that file is closed or removed.
#pragma once

#include <string>
#include <sys/stat.h>

namespace dos {

void NoteUnfinished(int folderFd, const struct stat& folder, const std::string& hostName, const struct stat& file);
void NoteFinished(const struct stat& file);

} // namespace dos

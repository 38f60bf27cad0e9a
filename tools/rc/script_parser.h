// Parses a resource script: MENU, ACCELERATORS, DIALOG, and the ICON,
// CURSOR and BITMAP statements, whose XPM pictures it reads from the
// script's folder, as it reads the headers of #define lines it includes. Faults are RcErrors naming the file and the
// line.
#pragma once

#include "tools/rc/rc_error.h"
#include "tools/rc/script.h"

#include <string>

namespace rc {

// `file` is the script's path as given (used in messages and to find the
// pictures); `source` its text.
Script ParseScript(const std::string& file, const std::string& source);

} // namespace rc

// Packed DOS dates and times from host times, in local time.
#pragma once

#include "platform/base/types.h"

#include <ctime>

namespace dos {

// Clamped to 1980-01-01 00:00:00 .. 2107-12-31 23:59:58; seconds halved.
void PackTime(time_t t, WORD* date, WORD* time);
time_t UnpackTime(WORD date, WORD time);

} // namespace dos

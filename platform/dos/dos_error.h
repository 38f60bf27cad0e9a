// The last DOS error of the file services, and the mapping of host errors.
#pragma once

namespace dos {

// Sets the error returned by DosErrno and returns -1, for "return Fail(...)".
int Fail(int dosError);
// The DOS error for a host errno value.
int FromHost(int hostErrno);
// Fail(FromHost(errno)).
int FailHost();
void ClearError();

} // namespace dos

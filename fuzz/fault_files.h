// A file layer that fails on request: the system calls of the POSIX file layer, wrapped at
// link time (-Wl,--wrap), pass through until armed, and then the chosen one of them fails.
#pragma once

namespace fault {

// The call-th wrapped call from now (0 the next one) fails with error; error 0 makes a read or
// a write move only half its bytes, and any other call pass.
void Arm(int call, int error);
// Stops failing; true when the armed call came.
bool Disarm();

// The errors a file system can give, for the fuzzer to pick from.
int ErrorFromByte(unsigned char byte);

}  // namespace fault

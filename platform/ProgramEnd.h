#pragma once

#include <functional>

// Ends the program at once: no further window code runs. Work beside the
// window ends first, then the clean-up the program installs runs (closing the
// port and the database). Tests install a handler that throws in place of the
// process's end, so that they can see the end and carry on. A status other
// than 0 tells whoever started the program that it could not work.
[[noreturn]] void endProgram(int status = 0);

void setProgramEndCleanup(std::function<void()> cleanup);

// A handler that must not return (it throws); it gets the status. nullptr
// restores the real end.
void setProgramEndHandlerForTests(std::function<void(int)> handler);

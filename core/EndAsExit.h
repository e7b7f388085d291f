#pragma once

#include <cstdint>

// View > Exit's way out, taken wherever the program is when it must end: the
// main window, the login (too many wrong passwords, the start-up window
// closed), a signal, the display gone. Work beside the window ends first (a
// database it closed for a moment is opened again), the settings row is
// written, and the program ends: its clean-up (platform/ProgramEnd.h) closes
// the port once what its reader took is framed, and the database once what
// waits is stored or kept in the journal. Failures are reported under
// `procId`, as boxes or, where boxes go to the log, in the log.
[[noreturn]] void EndAsExit(int16_t procId);

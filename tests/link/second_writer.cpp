// Each case writes a value that one function alone writes, past that
// function: the compiler must refuse it (ctest link_one_writer_*). Without a
// case the file compiles, so that a case fails for its write alone.
#include "core/ReportKind.h"
#include "link/LinkState.h"

void secondWriter()
{
#if defined(DOOR_MODE_ASSIGNED)
    linkState().DoorMode = DoorModeSecure;
#elif defined(LAST_SLOT_COPIED)
    const LinkState other;
    linkState().LastSlot = other.LastSlot;
#elif defined(KEY_MADE_ELSEWHERE)
    linkState().DoorMode.set(DoorModeWriter(), DoorModeSecure);
#elif defined(REPORT_KIND_ASSIGNED)
    ReportKind = 3;
#else
    // What stays open: the writers, reading, and the whole state put back.
    SetDoorMode(DoorModeSecure);
    SetLastSlot(3);
    SetReportKind(3);
    linkState() = LinkState{};
    const int read = linkState().DoorMode + linkState().LastSlot + ReportKind;
    static_cast<void>(read);
#endif
}

#pragma once

#include "app/ProgramLog.h"
#include "app/forms/Reception.h"
#include "core/AppState.h"
#include "core/frmPrint.h"
#include "link/ReceiveLog.h"

// One run of the program, in main()'s scope. What the run holds lives exactly
// as long as this object, none of it in a static, so nothing that holds the
// database or a thread is left for the C++ runtime to destroy after main(),
// nor under an exit() the program did not ask for (after Qt's database module
// is gone): the core's state with the database, the door's rows on their way
// with the journal's thread, the reception with the port's reader. It joins
// the subsystems and installs the program's ends: the clean-up of every end,
// and View > Exit's way out for the end signals and the display gone.
class ProgramRun {
public:
    ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Takes the program folder, shows the start-up window and runs the event
    // loop. Comes back only with the status of a second copy in the same folder.
    int exec();

private:
    // The last to go, so that the end of everything else is in the log file.
    std::unique_ptr<LogFile> m_log;
    AppStateScope m_state;
    ReceiveLogScope m_rows;
    Reception m_reception;
    WindowPrintNotice m_printNotice;
};

// The clean-up of every end of a run: the port closes once what its reader
// took is framed, then the database once what waits is stored or journalled.
void CloseTheRun();

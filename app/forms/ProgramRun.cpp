#include "app/forms/ProgramRun.h"

#include "app/JoinSubsystems.h"
#include "app/forms/JoinSubsystemWindows.h"
#include "app/frmMain.h"
#include "core/EndAsExit.h"
#include "core/MainDatabase.h"
#include "core/Messages.h"
#include "core/OneCopyPerFolder.h"
#include "core/frmSplash.h"
#include "platform/DisplayLoss.h"
#include "platform/EndSignals.h"
#include "platform/ProgramEnd.h"
#include "platform/Prompts.h"
#include "platform/forms/FormRegistry.h"
#include "platform/widgets/WindowServices.h"

#include <QApplication>

namespace {

// Nobody may be at the screen to close a box: what goes wrong goes to the log.
[[noreturn]] void endUnattended()
{
    setPrompts(nullptr);
    EndAsExit(10);
}

}

void CloseTheRun()
{
    guarded(10, [] {
        if (Reception* r = reception())
            r->close();
        // What waits for the database goes in before it closes, or into the journal.
        CloseMainDatabase();
    });
}

ProgramRun::ProgramRun()
{
    JoinSubsystems();
    KeepWhatWaitsInAJournal();
    JoinSubsystemWindows();
    UseWindowServices();
    setPrintNotice(&m_printNotice);
    ProvideMainWindow();
    setProgramEndCleanup(CloseTheRun);
    // A shutdown, a logout or Ctrl-C ends the program as View > Exit does,
    // from the event loop, once work under way is done.
    EndSignals::install([] { return !MainDatabaseAway(); }, [](int) { endUnattended(); });
    // So does the end of the desktop session under the program.
    DisplayLoss::install(endUnattended);
}

int ProgramRun::exec()
{
    // Before anything is read or written: a second copy leaves the folder to the first.
    if (!TakeProgramFolder())
        return ExitStatus::AlreadyRunning;
    m_log = KeepTheLogInTheProgramFolder();
    FormInstance<frmSplash>::get().showModeless(nullptr);
    QApplication::exec();
    // Only a quit asked from outside the program comes back here.
    EndAsExit(10);
}

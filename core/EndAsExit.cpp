#include "core/EndAsExit.h"

#include "core/IniSettings.h"
#include "core/MainDatabase.h"
#include "core/Messages.h"
#include "platform/BackgroundTask.h"
#include "platform/ProgramEnd.h"

void EndAsExit(int16_t procId)
{
    guarded(procId, [] {
        // Work beside the window (a report's fill) is asked to stop and ends
        // first: it may hold the database the settings are written to.
        BackgroundTask::waitForAll();
        // A compaction has its file back by now.
        if (MainDatabaseAway())
            ReopenMainDatabase();
        SaveIniSettings();
    });
    endProgram();
}

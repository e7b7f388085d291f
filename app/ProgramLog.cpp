#include "app/ProgramLog.h"

#include "core/ProgramVersion.h"
#include "platform/Log.h"
#include "platform/LogFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>

void KeepTheLogInTheProgramFolder()
{
    static LogFile log(QDir(ProgramFolder::path()).filePath(QStringLiteral("GT430.log")));
    LogFile::takeMessages(&log);
    // Each run begins a stretch of the log.
    qCInfo(lcGt430).noquote() << QStringLiteral("GT-430 %1 starts in %2")
                                     .arg(programVersionText(), QDir::toNativeSeparators(ProgramFolder::path()));
}

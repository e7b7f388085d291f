/*
 * Makes GT430.log in the program folder the receiver of log messages, then writes a start line
 * naming the version and the folder; the returned pointer keeps the file alive.
 */
#include "app/ProgramLog.h"

#include "core/ProgramVersion.h"
#include "platform/Log.h"
#include "platform/ProgramFolder.h"

#include <QDir>

std::unique_ptr<LogFile> KeepTheLogInTheProgramFolder()
{
    auto log = std::make_unique<LogFile>(QDir(ProgramFolder::path()).filePath(QStringLiteral("GT430.log")));
    LogFile::takeMessages(log.get());
    // Each run begins a stretch of the log.
    qCInfo(lcGt430).noquote() << QStringLiteral("GT-430 %1 starts in %2")
                                     .arg(programVersionText(), QDir::toNativeSeparators(ProgramFolder::path()));
    return log;
}

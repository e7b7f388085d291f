#include "app/ProgramLog.h"

#include "platform/LogFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>

void KeepTheLogInTheProgramFolder()
{
    static LogFile log(QDir(ProgramFolder::path()).filePath(QStringLiteral("GT430.log")));
    LogFile::takeMessages(&log);
}

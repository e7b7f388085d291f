#include "core/ToolCommandLine.h"

#include "core/ProgramVersion.h"

void processToolCommandLine(QCommandLineParser& args, const QCoreApplication& application)
{
    // Set before the options are processed, because the version option answers with the
    // application version.
    QCoreApplication::setApplicationVersion(programVersionText());
    args.addHelpOption();
    args.addVersionOption();
    args.process(application);
}

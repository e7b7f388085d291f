// Lays down a fresh program database, never overwriting one.
//   gt430-newdb FOLDER     creates FOLDER/GT430.mdb unless it is there

#include "app/ProgramSchema.h"
#include "core/MainDatabase.h"
#include "core/ToolCommandLine.h"
#include "platform/AppError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

// Exits with 2 when the number of arguments is wrong and with 1 when creating the database throws
// an AppError. It exits with 0 both when it creates the file and when one is already there.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gt430-newdb"));
    QCommandLineParser args;
    args.setApplicationDescription(
        QStringLiteral("Lays down a fresh GT-430 database, FOLDER/GT430.mdb, unless one is there already."));
    args.addPositionalArgument(QStringLiteral("FOLDER"), QStringLiteral("the program folder"));
    processToolCommandLine(args, app);
    if (args.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: gt430-newdb FOLDER\n");
        return 2;
    }
    // DatabaseFileName is joined onto the folder exactly as it was given, so a relative FOLDER is
    // resolved from the working directory.
    const QString path = QDir(args.positionalArguments().first()).filePath(DatabaseFileName);
    // An existing file is never opened or inspected. Its presence alone ends the run with status
    // 0, so repeated runs leave the first database untouched.
    if (QFileInfo::exists(path)) {
        std::printf("%s is already there; left as it is.\n", qPrintable(path));
        return 0;
    }
    // Only AppError is caught here; its text goes to stderr with exit status 1.
    try {
        CreateProgramDatabase(path);
    } catch (const AppError& error) {
        std::fprintf(stderr, "gt430-newdb: %s\n", error.what());
        return 1;
    }
    std::printf("Created %s\n", qPrintable(path));
    return 0;
}

// gt430-backup: a copy of the program's database taken while the program runs,
// holding every row stored before it began, and the way back from one.
//
//   gt430-backup [--folder DIR] FILE            copies the database into FILE
//                                               (into DIR/GT430-<date>-<time>.mdb
//                                               when FILE is a folder)
//   gt430-backup [--folder DIR] --restore FILE  puts the copy FILE in the
//                                               database's place
//
// DIR is the program folder, by default the one that holds this helper.
// Exits 0 when done, 1 with the reason on stderr, 3 when a restore is refused
// because GT-430 is running in the folder.

#include "app/ProgramSchema.h"
#include "core/DatabaseBackup.h"
#include "core/MainDatabase.h"
#include "core/ToolCommandLine.h"
#include "platform/AppError.h"
#include "platform/ProgramFolder.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

constexpr int ExitError = 1;
constexpr int ExitProgramRuns = 3;

int newestLayout()
{
    const SchemaSteps steps = programSchemaSteps();
    return steps.isEmpty() ? 0 : steps.last().version;
}

}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gt430-backup"));
    QCommandLineParser args;
    args.setApplicationDescription(
        QStringLiteral("Copies the GT-430 database while the program runs, every row stored before the copy\n"
                       "began included, written beside FILE and renamed over it; or puts such a copy back\n"
                       "(--restore), the database before it kept beside it, while the program is not running."));
    args.addPositionalArgument(QStringLiteral("FILE"),
                               QStringLiteral("the copy to write (a folder: GT430-<date>-<time>.mdb in it)"));
    args.addOption({QStringLiteral("folder"),
                    QStringLiteral("the program folder that holds GT430.mdb (default: the folder of this helper)"),
                    QStringLiteral("DIR")});
    args.addOption({QStringLiteral("restore"), QStringLiteral("put the copy FILE in the place of the database")});
    processToolCommandLine(args, app);

    QTextStream err(stderr);
    const QStringList positional = args.positionalArguments();
    if (positional.size() != 1) {
        err << "gt430-backup: give one FILE (--help tells more)" << Qt::endl;
        return ExitError;
    }
    const QString folder =
        QDir(args.isSet(QStringLiteral("folder")) ? args.value(QStringLiteral("folder")) : ProgramFolder::path())
            .absolutePath();
    const QString file = QFileInfo(positional.first()).absoluteFilePath();
    QTextStream out(stdout);
    try {
        QElapsedTimer timer;
        timer.start();
        if (args.isSet(QStringLiteral("restore"))) {
            const QString aside = DatabaseBackup::restore(folder, file, newestLayout());
            out << "Restored " << QDir(folder).filePath(DatabaseFileName) << " from " << file << Qt::endl;
            if (!aside.isEmpty())
                out << "The database before it is kept as " << aside << Qt::endl;
        } else {
            const QString written = DatabaseBackup::backUp(folder, file);
            out << "Copied " << QDir(folder).filePath(DatabaseFileName) << " into " << written << " ("
                << QFileInfo(written).size() << " bytes, " << timer.elapsed() << " ms)" << Qt::endl;
        }
    } catch (const AppError& error) {
        err << "gt430-backup: " << error.description() << Qt::endl;
        return error.number() == Err::Locked && args.isSet(QStringLiteral("restore")) ? ExitProgramRuns : ExitError;
    }
    return 0;
}

#include "platform/db/OnlineCopy.h"

#include "platform/AppError.h"
#include "platform/DurableFile.h"
#include "platform/db/Database.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

// A copy that a rollback journal's writers start again this often is given up.
constexpr int MostRestarts = 100;
// A step that finds the file locked by a writer tries again, this long in all.
constexpr int MostBusyMs = 10000;

class Handle {
public:
    ~Handle()
    {
        if (db)
            sqlite3_close(db);
    }
    sqlite3* db = nullptr;
};

[[noreturn]] void failOn(sqlite3* db, int number, const QString& what)
{
    raiseError(number, QStringLiteral("%1: %2").arg(what, QString::fromUtf8(sqlite3_errmsg(db))));
}

void run(sqlite3* db, const char* sql, int number, const QString& what)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        failOn(db, number, what);
}

QString journalMode(sqlite3* db, const QString& source)
{
    sqlite3_stmt* statement = nullptr;
    QString mode;
    const int prepared = sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr);
    if (prepared == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW)
        mode = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    const int done = sqlite3_finalize(statement);
    if (prepared != SQLITE_OK || done != SQLITE_OK)
        failOn(db, Err::CannotOpenDb, QStringLiteral("Cannot read %1").arg(source));
    return mode.toLower();
}

void copyPages(sqlite3* from, sqlite3* into, const QString& source, const OnlineCopy::Steps& steps)
{
    sqlite3_backup* backup = sqlite3_backup_init(into, "main", from, "main");
    if (!backup)
        failOn(into, Err::PathFileAccess, QStringLiteral("Cannot copy %1").arg(source));
    int restarts = 0;
    int busyMs = 0;
    int remaining = -1;
    int result = SQLITE_OK;
    for (;;) {
        result = sqlite3_backup_step(backup, steps.pages);
        if (result == SQLITE_DONE)
            break;
        if (result == SQLITE_BUSY || result == SQLITE_LOCKED) {
            if (busyMs >= MostBusyMs)
                break;
            sqlite3_sleep(5);
            busyMs += 5;
            continue;
        }
        if (result != SQLITE_OK)
            break;
        busyMs = 0;
        const int now = sqlite3_backup_remaining(backup);
        if (remaining >= 0 && now > remaining && ++restarts > MostRestarts)
            break;
        remaining = now;
        if (steps.between)
            steps.between();
    }
    const int finished = sqlite3_backup_finish(backup);
    if (result == SQLITE_DONE && finished == SQLITE_OK)
        return;
    if (result == SQLITE_DONE)
        result = finished;
    if (result == SQLITE_BUSY || result == SQLITE_LOCKED || result == SQLITE_OK)
        raiseError(Err::Locked,
                   QStringLiteral("%1 changed too often or stayed locked during the copy; try again").arg(source));
    raiseError(result == SQLITE_NOTADB || result == SQLITE_CORRUPT ? Err::CannotOpenDb : Err::PathFileAccess,
               QStringLiteral("Cannot copy %1: %2").arg(source, QString::fromUtf8(sqlite3_errstr(result))));
}

}

void OnlineCopy::copy(const QString& source, const QString& target, const Steps& steps)
{
    if (!QFileInfo(source).isFile())
        raiseError(Err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(source));
    Handle from;
    // Only read: the copy changes nothing of the file, not even its log.
    if (sqlite3_open_v2(QFile::encodeName(source).constData(), &from.db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        failOn(from.db, Err::CannotOpenDb, QStringLiteral("Cannot open %1").arg(source));
    sqlite3_busy_timeout(from.db, 3000);
    // With write-ahead logging a reader never holds a writer up: the whole copy
    // reads the snapshot this transaction sees, and a commit meanwhile neither
    // waits for it nor starts it again.
    const bool pinned = journalMode(from.db, source) == QLatin1String("wal");
    if (pinned) {
        run(from.db, "BEGIN", Err::CannotOpenDb, QStringLiteral("Cannot read %1").arg(source));
        run(from.db, "SELECT count(*) FROM sqlite_master", Err::CannotOpenDb,
            QStringLiteral("Cannot read %1").arg(source));
    }

    QByteArray temporary = QFile::encodeName(target) + ".XXXXXX";
    // mkstemp makes the file for its owner alone; SQLite takes it as an empty database.
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        raiseError(Err::PathFileAccess, QStringLiteral("Cannot create a file beside %1: %2")
                                            .arg(target, QString::fromLocal8Bit(std::strerror(errno))));
    ::close(fd);
    const QString copyPath = QFile::decodeName(temporary);
    try {
        {
            Handle into;
            if (sqlite3_open_v2(temporary.constData(), &into.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                failOn(into.db, Err::PathFileAccess, QStringLiteral("Cannot write %1").arg(copyPath));
            // The copy is new and synced once at the end: nothing to roll back to.
            run(into.db, "PRAGMA journal_mode=OFF", Err::PathFileAccess,
                QStringLiteral("Cannot write %1").arg(copyPath));
            run(into.db, "PRAGMA synchronous=OFF", Err::PathFileAccess,
                QStringLiteral("Cannot write %1").arg(copyPath));
            copyPages(from.db, into.db, source, steps);
            if (sqlite3_close(into.db) != SQLITE_OK)
                failOn(into.db, Err::PathFileAccess, QStringLiteral("Cannot write %1").arg(copyPath));
            into.db = nullptr;
        }
        {
            // The copy takes the source's write-ahead logging with its pages: as
            // a file of its own, with its rollback journal, it opens anywhere, even
            // where nothing may be written beside it.
            Handle into;
            if (sqlite3_open_v2(temporary.constData(), &into.db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                failOn(into.db, Err::PathFileAccess, QStringLiteral("Cannot write %1").arg(copyPath));
            run(into.db, "PRAGMA journal_mode=DELETE", Err::PathFileAccess,
                QStringLiteral("Cannot write %1").arg(copyPath));
        }
        if (pinned)
            sqlite3_exec(from.db, "COMMIT", nullptr, nullptr, nullptr);
        DurableFile::sync(copyPath);
        DurableFile::replace(copyPath, target);
    } catch (const AppError&) {
        Database::removeFiles(copyPath);
        throw;
    }
}

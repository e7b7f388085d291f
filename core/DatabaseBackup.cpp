/*
 * Copies a program database out while the program runs, and puts such a copy back in its place.
 * backUp picks the target name, refuses to overwrite the live file and leaves the copying to
 * OnlineCopy. restore takes the folder's lock and checks the copy, then copies it beside the
 * database under a .restored name. It folds the live database's write-ahead log into the file,
 * moves that file aside under a free name and moves the copy in, undoing the move aside if a later
 * step fails.
 */
#include "core/DatabaseBackup.h"

#include "core/MainDatabase.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/DurableFile.h"
#include "platform/FolderLock.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

QString stamp()
{
    return programClock().now().toString(QStringLiteral("yyyyMMdd-HHmmss"));
}

// A name beside the database that nothing holds yet.
QString freeName(const QDir& folder, const QString& base)
{
    // Tries base.mdb, then base-2.mdb, base-3.mdb and so on: with base.mdb and base-2.mdb taken,
    // it returns base-3.mdb. Two backups stamped in the same second get distinct names this way.
    QString name = folder.filePath(base + QStringLiteral(".mdb"));
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = folder.filePath(QStringLiteral("%1-%2.mdb").arg(base).arg(n));
    return name;
}

// The copy must be a program database the program can open.
void checkCopy(const QString& file, int newestLayout)
{
    if (!QFileInfo(file).isFile())
        raiseError(Err::DbFileNotFound, QStringLiteral("Could not find file '%1'.").arg(file));
    QString verdict;
    // A check that cannot even run becomes the verdict, so every failure ends in the same
    // damaged-copy error.
    try {
        verdict = Database::integrityCheck(file);
    } catch (const AppError& error) {
        verdict = error.description();
    }
    if (verdict != QLatin1String("ok"))
        raiseError(Err::CannotOpenDb, QStringLiteral("The copy %1 is damaged: %2").arg(file, verdict));
    sqlite3* db = nullptr;
    int tables = 0;
    int layout = 0;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db,
                               "SELECT (SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name IN "
                               "('tblIni', 'tblEmployees', 'tblOnline')), (SELECT user_version FROM "
                               "pragma_user_version)",
                               -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            tables = sqlite3_column_int(statement, 0);
            layout = sqlite3_column_int(statement, 1);
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    // A copy that could not be opened or queried keeps tables at 0 and is refused here. The count
    // must be exactly 3, one for each named table.
    if (tables != 3)
        raiseError(Err::CannotOpenDb, QStringLiteral("%1 is no GT-430 database").arg(file));
    if (layout > newestLayout)
        raiseError(Err::UnrecognizedDbFormat,
                   QStringLiteral("%1 is of a newer layout (%2) than this program knows (%3)")
                       .arg(file)
                       .arg(layout)
                       .arg(newestLayout));
}

// What the database's write-ahead log holds goes into the file itself, so the
// file can be moved alone; a journal left beside it would be played into the
// file that takes its place.
void foldTheLog(const QString& path)
{
    if (!QFileInfo::exists(path))
        return;
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Opening is lazy: the first SELECT makes SQLite read the file and recover its log. The
    // TRUNCATE checkpoint then writes the log into the file and empties it.
    if (result == SQLITE_OK)
        result = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master; PRAGMA wal_checkpoint(TRUNCATE);", nullptr,
                              nullptr, nullptr);
    // The message is read before the handle is closed, because closing frees it; with no handle at
    // all, the result code is described instead.
    const QString reason = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    if (sqlite3_close(db) != SQLITE_OK || result != SQLITE_OK)
        raiseError(Err::PathFileAccess, QStringLiteral("Cannot fold the log of %1 into it: %2").arg(path, reason));
    // A log still holding data here would be lost with the move, so it is an error rather than a
    // file to delete.
    for (const char* suffix : {"-wal", "-journal"}) {
        if (QFileInfo(path + QLatin1String(suffix)).size() > 0)
            raiseError(Err::PathFileAccess, QStringLiteral("%1%2 is still there").arg(path, QLatin1String(suffix)));
    }
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

}

QString DatabaseBackup::backUp(const QString& folder, const QString& target, const OnlineCopy::Steps& steps)
{
    const QString database = QDir(folder).filePath(DatabaseFileName);
    QString file = target;
    if (QFileInfo(target).isDir())
        file = freeName(QDir(target), QStringLiteral("GT430-") + stamp());
    // canonicalFilePath is empty for a file that does not exist, hence the exists test. A target
    // that reaches the database through another path or a link is caught too.
    if (QFileInfo(file).exists() && QFileInfo(file).canonicalFilePath() == QFileInfo(database).canonicalFilePath())
        raiseError(Err::PathFileAccess, QStringLiteral("The copy would replace the database itself: %1").arg(file));
    OnlineCopy::copy(database, file, steps);
    return file;
}

QString DatabaseBackup::restore(const QString& folder, const QString& file, int newestLayout)
{
    // Held until the copy is in place: the program cannot start meanwhile.
    FolderLock lock;
    if (!lock.take(folder))
        raiseError(
            Err::Locked,
            QStringLiteral("GT-430 is running in %1: end it before a restore").arg(QDir::toNativeSeparators(folder)));
    // Checked before anything in the folder changes, so a bad copy leaves the folder as it was.
    checkCopy(file, newestLayout);
    const QDir dir(folder);
    const QString database = dir.filePath(DatabaseFileName);
    const QString restored = database + QStringLiteral(".restored");
    OnlineCopy::copy(file, restored);
    QString aside;
    try {
        // Folded before the move aside, so the file kept aside holds every row its log held.
        foldTheLog(database);
        if (QFileInfo::exists(database)) {
            aside = freeName(dir, QStringLiteral("GT430-before-restore-") + stamp());
            DurableFile::replace(database, aside);
        }
        DurableFile::replace(restored, database);
    } catch (const AppError&) {
        // A restore that fails leaves the folder with the database it had.
        if (!aside.isEmpty() && !QFileInfo::exists(database))
            DurableFile::replace(aside, database);
        QFile::remove(restored);
        throw;
    }
    return aside;
}

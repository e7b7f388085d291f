#include "app/ProgramSchema.h"
#include "core/AppState.h"
#include "core/DatabaseBackup.h"
#include "core/MainDatabase.h"
#include "link/ReceiveLog.h"
#include "platform/AppError.h"
#include "platform/FolderLock.h"
#include "platform/db/Database.h"
#include "tests/support/CodeReads.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileMode.h"
#include "tests/support/ReceiveTicks.h"
#include "tests/support/StoredRows.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// A count of rows in a database file, read on a connection of its own.
int countIn(const QString& file, const QString& table)
{
    sqlite3* db = nullptr;
    int count = -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, QStringLiteral("SELECT count(*) FROM %1").arg(table).toUtf8().constData(), -1,
                           &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return count;
}

// Runs statements on a file, then leaves its write-ahead log as a program
// killed in the middle of its run leaves it: the rows are in the log alone.
void writeAndLeaveTheLog(const QString& file, const char* sql)
{
    sqlite3* db = nullptr;
    QCOMPARE(
        sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    QCOMPARE(sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
}

enum class Copy { Sound, Damaged, NoDatabase, OtherProgramsDatabase, NewerLayout, ProgramRuns };

}

Q_DECLARE_METATYPE(Copy)

// A copy of the database taken while the program stores the door's reads
// holds every row stored before it began, and a copy put back replaces the
// database only when it is sound and nobody works in the folder.
class DatabaseBackupTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<QTemporaryDir> elsewhere;

    QString database() const { return env->file(DatabaseFileName); }
    static int newestLayout() { return programSchemaSteps().last().version; }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        elsewhere = std::make_unique<QTemporaryDir>();
    }
    void cleanup()
    {
        CloseMainDatabase();
        env.reset();
        elsewhere.reset();
    }

    // Between every two steps of the copy the program stores a read, through
    // the receive tick as it runs, on its own connection: no read waits, and
    // the copy holds the 400 reads stored before it began, no more and no less.
    // A plain copy of the file misses the newest of them: they are in the
    // write-ahead log.
    void theCopyHoldsEveryRowStoredBeforeItBegan()
    {
        env->openNewDatabase();
        receiveLog().reset();
        ReceiveTicks receive(env->clock);
        for (int i = 1; i <= 400; ++i)
            receive.tick(cardRead(static_cast<quint32>(100000 + i), static_cast<uint8_t>(i)));
        QCOMPARE(StoredRows::count(QStringLiteral("tblOnline")), 400);
        const QString plain = elsewhere->filePath(QStringLiteral("plain.mdb"));
        QVERIFY(QFile::copy(database(), plain));
        QVERIFY(countIn(plain, QStringLiteral("tblOnline")) < 400);

        int during = 0;
        bool everyReadStored = true;
        OnlineCopy::Steps steps;
        steps.pages = 2;
        steps.between = [&] {
            ++during;
            receive.tick(cardRead(static_cast<quint32>(200000 + during), static_cast<uint8_t>(during)));
            everyReadStored = everyReadStored && receiveLog().waiting() == 0;
        };
        const QString target = elsewhere->filePath(QStringLiteral("copy.mdb"));
        QCOMPARE(DatabaseBackup::backUp(env->folder(), target, steps), target);

        QVERIFY2(during >= 20, qPrintable(QString::number(during)));
        QVERIFY(everyReadStored);
        QCOMPARE(StoredRows::count(QStringLiteral("tblOnline")), 400 + during);
        QCOMPARE(Database::integrityCheck(target), QStringLiteral("ok"));
        QCOMPARE(countIn(target, QStringLiteral("tblOnline")), 400);
        QCOMPARE(countIn(target, QStringLiteral("ReadCard_Tbl")), 400);
        QCOMPARE(fileMode(target), 0600);
        // Nothing is left beside the copy, a file of its own without a log.
        QCOMPARE(filesIn(elsewhere->path()).filter(QStringLiteral("copy")), QStringList{QStringLiteral("copy.mdb")});
    }

    // A folder as the target gets a dated file; the database itself is no target.
    void whereTheCopyGoes()
    {
        env->createDatabase();
        QCOMPARE(DatabaseBackup::backUp(env->folder(), elsewhere->path()),
                 elsewhere->filePath(QStringLiteral("GT430-20260302-090000.mdb")));
        QCOMPARE(DatabaseBackup::backUp(env->folder(), elsewhere->path()),
                 elsewhere->filePath(QStringLiteral("GT430-20260302-090000-2.mdb")));
        const QByteArray before = fileBytes(database());
        try {
            DatabaseBackup::backUp(env->folder(), database());
            QFAIL("the database was taken for its own copy");
        } catch (const AppError& error) {
            QCOMPARE(error.number(), Err::PathFileAccess);
        }
        QCOMPARE(fileBytes(database()), before);
    }

    void aCopyIsPutBackOnlyWhenSoundAndNobodyWorksThere_data()
    {
        QTest::addColumn<Copy>("copy");
        QTest::addColumn<int>("refusal");
        QTest::newRow("a sound copy") << Copy::Sound << 0;
        QTest::newRow("a damaged copy") << Copy::Damaged << Err::CannotOpenDb;
        QTest::newRow("no database") << Copy::NoDatabase << Err::CannotOpenDb;
        QTest::newRow("another program's database") << Copy::OtherProgramsDatabase << Err::CannotOpenDb;
        QTest::newRow("a newer layout") << Copy::NewerLayout << Err::UnrecognizedDbFormat;
        QTest::newRow("the program runs in the folder") << Copy::ProgramRuns << Err::Locked;
    }
    void aCopyIsPutBackOnlyWhenSoundAndNobodyWorksThere()
    {
        QFETCH(Copy, copy);
        QFETCH(int, refusal);
        // The copy: a database of two employees.
        const QString file = elsewhere->filePath(QStringLiteral("copy.mdb"));
        CreateProgramDatabase(file);
        writeAndLeaveTheLog(file, "INSERT INTO tblEmployees (Employee_Number, Last_Name) VALUES (1, 'A'), (2, 'B')");
        OnlineCopy::copy(file, file + QStringLiteral(".sound"));
        QVERIFY(Database::removeFiles(file));
        QVERIFY(QFile::rename(file + QStringLiteral(".sound"), file));
        // The database: one employee, in its write-ahead log alone, as a killed program leaves it.
        env->createDatabase();
        writeAndLeaveTheLog(database(), "INSERT INTO tblEmployees (Employee_Number, Last_Name) VALUES (9, 'Z')");
        QVERIFY(QFile::exists(database() + QStringLiteral("-wal")));

        FolderLock program;
        switch (copy) {
        case Copy::Sound: break;
        case Copy::Damaged: {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.seek(f.size() / 2));
            QVERIFY(f.write(QByteArray(2048, '\xff')) == 2048);
            break;
        }
        case Copy::NoDatabase: QVERIFY(writeFile(file, "Name;Number\r\nA;1\r\n")); break;
        case Copy::OtherProgramsDatabase:
            QVERIFY(QFile::remove(file));
            writeAndLeaveTheLog(file, "CREATE TABLE notes (text)");
            QVERIFY(Database::integrityCheck(file) == QLatin1String("ok"));
            break;
        case Copy::NewerLayout:
            writeAndLeaveTheLog(file, QStringLiteral("PRAGMA user_version=%1").arg(newestLayout() + 1).toUtf8());
            break;
        case Copy::ProgramRuns: QVERIFY(program.take(env->folder())); break;
        }
        const QByteArray databaseBefore = fileBytes(database());
        const QByteArray logBefore = fileBytes(database() + QStringLiteral("-wal"));

        int refused = 0;
        QString aside;
        try {
            aside = DatabaseBackup::restore(env->folder(), file, newestLayout());
        } catch (const AppError& error) {
            refused = error.number();
        }
        QCOMPARE(refused, refusal);
        if (refusal != 0) {
            QCOMPARE(fileBytes(database()), databaseBefore);
            QCOMPARE(fileBytes(database() + QStringLiteral("-wal")), logBefore);
            QVERIFY(!QFile::exists(database() + QStringLiteral(".restored")));
            return;
        }
        QCOMPARE(aside, env->file(QStringLiteral("GT430-before-restore-20260302-090000.mdb")));
        QCOMPARE(countIn(database(), QStringLiteral("tblEmployees")), 2);
        // The database before it is whole, with what its log held.
        QCOMPARE(countIn(aside, QStringLiteral("tblEmployees")), 1);
        QCOMPARE(Database::integrityCheck(database()), QStringLiteral("ok"));
        QCOMPARE(fileMode(database()), 0600);
        for (const char* suffix : {"-wal", "-shm", "-journal", ".restored"})
            QVERIFY2(!QFile::exists(database() + QLatin1String(suffix)), suffix);
        // The program opens it.
        OpenMainDatabase();
        QVERIFY(appState().Db);
        QCOMPARE(StoredRows::count(QStringLiteral("tblEmployees")), 2);
    }

    // The helper itself, on the folder it lies in unless told another.
    void theHelperCopiesAndRefusesARestoreWhileTheProgramRuns()
    {
        env->createDatabase();
        const QString helper = QCoreApplication::applicationDirPath() + QStringLiteral("/gt430-backup");
        const QString target = elsewhere->filePath(QStringLiteral("copy.mdb"));
        QProcess run;
        run.start(helper, {QStringLiteral("--folder"), env->folder(), target});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 0);
        QVERIFY(run.readAllStandardOutput().startsWith("Copied " + QFile::encodeName(database()) + " into " +
                                                       QFile::encodeName(target)));
        QCOMPARE(countIn(target, QStringLiteral("tblIni")), 1);

        FolderLock program;
        QVERIFY(program.take(env->folder()));
        run.start(helper, {QStringLiteral("--folder"), env->folder(), QStringLiteral("--restore"), target});
        QVERIFY(run.waitForFinished(60000));
        QCOMPARE(run.exitCode(), 3);
        QCOMPARE(run.readAllStandardError(), "gt430-backup: GT-430 is running in " + QFile::encodeName(env->folder()) +
                                                 ": end it before a restore\n");
    }
};

QTEST_GUILESS_MAIN(DatabaseBackupTest)
#include "tst_databasebackup.moc"

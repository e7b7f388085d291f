#include "app/JoinSubsystems.h"
#include "app/frmMain.h"
#include "core/AppState.h"
#include "core/DatabaseMaintenance.h"
#include "core/IniSettings.h"
#include "core/MainDatabase.h"
#include "link/LinkState.h"
#include "link/ReceiveLog.h"
#include "platform/JournalFile.h"
#include "platform/ProgramFolder.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormTimer.h"
#include "platform/serial/CommPortFactory.h"
#include "tests/support/DatabaseFaults.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/PowerCut.h"
#include "tests/support/StoredRows.h"
#include "tests/support/StreamingDoor.h"
#include "tests/support/WindowTestEnvironment.h"

#include <QTemporaryDir>
#include <QtTest>

// The power goes while the program runs (only what was synced is on the
// disk): every read the program stored, or kept in its journal while the
// database did not take it, and every change a window stored, is there when
// the program starts again, each read once.
class PowerCutTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowTestEnvironment> env;

    // The program is gone, its journal's thread too.
    static void kill()
    {
        resetAppState();
        receiveLog().reset();
        linkState() = LinkState{};
    }

    // The program starts again on what the power cut left in `folder`.
    static void startAgainOn(const QString& folder)
    {
        ProgramFolder::setPathForTests(folder);
        OpenMainDatabase();
        LoadIniSettings();
    }

private slots:
    void init()
    {
        env = std::make_unique<WindowTestEnvironment>();
        KeepWhatWaitsInAJournal();
        env->createDatabase();
    }

    void cleanup()
    {
        CloseMainDatabase();
        env.reset();
    }

    void theReadsAndTheSettingsSurviveAPowerCut()
    {
        setCommPortFactoryForTests(nullptr);
        StreamingDoor door(env->clock.current, env->folder(), 2);
        QVERIFY(door.isOpen());
        QTemporaryDir image;
        {
            PowerCut power(env->folder());
            env->logInAsAdministrator();
            appState().CommPortIndex = 1;
            frmMain& main = FormInstance<frmMain>::get();
            QVERIFY(appState().CommOpened);
            // Shown and committed as they come.
            door.start(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)), 100, 10);
            QVERIFY(runEventLoopUntil(
                [&] { return door.sent() == 10 && StoredRows::count(QStringLiteral("tblOnline")) == 10; }, 20000));
            // A window's change: the folder the picture chooser opens.
            appState().PictureFolder = QStringLiteral("/srv/gt430/pictures");
            SaveIniSettings();
            {
                // Another program holds the database: the reads wait in the journal.
                OtherProgramHoldsTheDatabase other(appState().DbPath);
                door.start(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 10)), 100, 5);
                // On the disk, as the journal's sync left them.
                const auto journalled = [&] {
                    return JournalFile::parse(power.synced(QStringLiteral("GT430.waiting"))).records.size();
                };
                QVERIFY(runEventLoopUntil([&] { return door.sent() == 15 && journalled() == 5; }, 20000));
                power.image(image.path());
                main.ReceiveTimer->setEnabled(false);
                door.stop();
            }
            kill();
        }
        startAgainOn(image.path());
        QCOMPARE(door.sentTimes().size(), 15);
        QCOMPARE(StoredRows::column(QStringLiteral("SELECT Time_CR FROM tblOnline ORDER BY rowid")), door.sentTimes());
        QCOMPARE(StoredRows::column(QStringLiteral("SELECT Date_Time FROM ReadCard_Tbl ORDER BY rowid")),
                 door.sentTimes());
        QCOMPARE(appState().PictureFolder, QStringLiteral("/srv/gt430/pictures"));
        CloseMainDatabase();
    }

    // The compacted copy takes the database's place: a power cut right after
    // finds a whole database with every row.
    void aCompactedDatabaseSurvivesAPowerCut()
    {
        env->logInAsAdministrator();
        Db().execute(QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 0 UNION ALL SELECT x + 1 FROM n WHERE x < 2999) "
                                    "INSERT INTO ReadCard_Tbl (Date_Date, Date_Time, Data) "
                                    "SELECT '2026-03-02', time(x, 'unixepoch'), hex(randomblob(40)) FROM n"));
        Db().execute(QStringLiteral("DELETE FROM ReadCard_Tbl WHERE rowid % 2 = 0"));
        const QString path = appState().DbPath;
        CloseMainDatabase();
        QTemporaryDir image;
        {
            PowerCut power(env->folder());
            DatabaseMaintenance::compactFile(path);
            power.image(image.path());
        }
        const QString imaged = image.filePath(DatabaseFileName);
        QVERIFY(QFile::exists(imaged));
        QCOMPARE(Database::integrityCheck(imaged), QStringLiteral("ok"));
        auto db = Database::open(imaged, {});
        QCOMPARE(db->openSql(QStringLiteral("SELECT count(*) FROM ReadCard_Tbl")).field(0).variant().toInt(), 1500);
    }
};

QTEST_MAIN(PowerCutTest)
#include "tst_powercut.moc"

#include "app/JoinSubsystems.h"
#include "app/ProgramSchema.h"
#include "app/frmMain.h"
#include "core/AppState.h"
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
#include "tests/support/FileSizeLimit.h"
#include "tests/support/StoredRows.h"
#include "tests/support/StreamingDoor.h"
#include "tests/support/WindowTestEnvironment.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

// The disk is full: neither the database nor the journal takes what the door
// sends. The box says so, that the reads wait in memory only and are lost if
// the program ends; once the journal takes them again, a box says that too,
// and an end of the program from then on loses none of them.
class FullDiskTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowTestEnvironment> env;
    std::unique_ptr<SmallFileSystem> disk;

    QString journal() const { return disk->path() + QStringLiteral("/GT430.waiting"); }
    int journalled() const { return static_cast<int>(JournalFile::read(journal()).records.size()); }

    // The program on the door's line, COM2; three reads stored.
    frmMain& startOnTheLine(StreamingDoor& door)
    {
        setCommPortFactoryForTests(nullptr);
        env->logInAsAdministrator();
        appState().CommPortIndex = 1;
        frmMain& main = FormInstance<frmMain>::get();
        if (!appState().CommOpened)
            qFatal("COM2 did not open");
        door.start(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)), 100, 3);
        if (!runEventLoopUntil([&] { return StoredRows::count(QStringLiteral("tblOnline")) == 3; }, 20000))
            qFatal("the first reads were not stored");
        return main;
    }

    // The program is killed: what it holds in memory is gone.
    static void kill(frmMain& main, StreamingDoor& door)
    {
        main.ReceiveTimer->setEnabled(false);
        door.stop();
        resetAppState();
        receiveLog().reset();
        linkState() = LinkState{};
    }

    static QStringList storedTimes()
    {
        return StoredRows::column(QStringLiteral("SELECT Time_CR FROM tblOnline ORDER BY rowid"));
    }

private slots:
    void init()
    {
        env = std::make_unique<WindowTestEnvironment>();
        disk = std::make_unique<SmallFileSystem>();
        KeepWhatWaitsInAJournal();
        ProgramFolder::setPathForTests(disk->path());
        QFile::copy(env->file(QStringLiteral("GT430.mld")), disk->path() + QStringLiteral("/GT430.mld"));
        CreateProgramDatabase(disk->path() + QStringLiteral("/") + DatabaseFileName);
    }

    void cleanup()
    {
        CloseMainDatabase();
        env.reset();
        disk.reset();
    }

    void theBoxSaysWhatKeepsTheReads()
    {
        StreamingDoor door(env->clock.current, disk->path(), 2);
        QVERIFY(door.isOpen());
        frmMain& main = startOnTheLine(door);
        disk->fill();
        door.start(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 3)), 100, 5);
        QVERIFY(runEventLoopUntil([&] { return door.sent() == 8 && !env->prompts.boxes.isEmpty(); }, 20000));
        QStringList lines = env->prompts.boxes.first().text.split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 5);
        QCOMPARE(lines.at(0), QStringLiteral("What the door sends cannot be stored in the database now:"));
        QCOMPARE(lines.at(2), QStringLiteral("Nor can it be kept in the journal:"));
        QCOMPARE(lines.at(3), QStringLiteral("No space left on device"));
        QCOMPARE(lines.at(4), QStringLiteral("It waits in memory only and is lost if GT-430 ends; it is stored as "
                                             "soon as the database takes it again."));
        QVERIFY(runEventLoopUntil([&] { return receiveLog().waiting() == 5; }, 20000));
        QCOMPARE(journalled(), 0);

        // Room again, while the database still refuses what the door sends.
        RefusedCommits refused(Db());
        disk->makeRoom();
        QVERIFY(runEventLoopUntil([&] { return env->prompts.boxes.size() == 2; }, 20000));
        QCOMPARE(env->prompts.boxes.at(1).text, QStringLiteral("What waits for the database is kept in the journal "
                                                               "now: it is no longer lost if GT-430 ends."));
        QVERIFY(runEventLoopUntil([&] { return journalled() == 5; }, 20000));
        runEventLoopFor(500);
        QCOMPARE(env->prompts.boxes.size(), 2);

        kill(main, door);
        OpenMainDatabase();
        QCOMPARE(storedTimes(), door.sentTimes());
    }

    // The database refuses what the door sends and the journal keeps it; then
    // the disk takes nothing more: what the journal took stays there, and a
    // box says that what comes from then on waits in memory only, and is lost
    // when the program is killed.
    void aJournalThatStopsTakingTheReadsIsTold()
    {
        StreamingDoor door(env->clock.current, disk->path(), 2);
        QVERIFY(door.isOpen());
        frmMain& main = startOnTheLine(door);
        RefusedCommits refused(Db());
        door.start(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 3)), 100, 3);
        QVERIFY(runEventLoopUntil([&] { return !env->prompts.boxes.isEmpty() && journalled() == 3; }, 20000));
        QVERIFY2(env->prompts.boxes.first().text.endsWith(
                     QStringLiteral("\rIt is kept and will be stored as soon as the database takes it again.")),
                 qPrintable(env->prompts.boxes.first().text));

        int kept = 0;
        {
            // The disk takes nothing more: no file grows.
            FileSizeLimit full(static_cast<rlim_t>(QFileInfo(journal()).size()));
            door.start(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 6)), 100, 3);
            QVERIFY(runEventLoopUntil([&] { return env->prompts.boxes.size() == 2; }, 20000));
            QCOMPARE(env->prompts.boxes.at(1).text,
                     QStringLiteral("The journal cannot keep what the door sends any more:\rFile too large\r"
                                    "What comes from now on waits in memory only and is lost if GT-430 ends; it is "
                                    "stored as soon as the database takes it again."));
            QVERIFY(runEventLoopUntil([&] { return door.sent() == 9; }, 20000));
            kill(main, door);
            kept = journalled();
        }
        QCOMPARE(kept, 3);
        OpenMainDatabase();
        QCOMPARE(storedTimes(), door.sentTimes().mid(0, 3 + kept));
    }
};

QTEST_MAIN(FullDiskTest)
#include "tst_fulldisk.moc"

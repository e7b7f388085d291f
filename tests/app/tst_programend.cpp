#include "app/JoinSubsystems.h"
#include "app/frmMain.h"
#include "core/AppState.h"
#include "core/MainDatabase.h"
#include "link/LinkState.h"
#include "link/PacketBuilder.h"
#include "link/ReceiveLog.h"
#include "platform/JournalFile.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/FormTimer.h"
#include "platform/serial/CommPortFactory.h"
#include "tests/support/CodeReads.h"
#include "tests/support/DatabaseFaults.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/FileBytes.h"
#include "tests/support/JournalRows.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/PtyPair.h"
#include "tests/support/StoredRows.h"
#include "tests/support/StreamingDoor.h"
#include "tests/support/WindowTestEnvironment.h"

#include <QProcess>
#include <QtTest>
#include <csignal>

namespace {

// The seconds since the program started of its first log line that holds
// `text` (its messages begin with them); -1 when none does.
double secondsInLog(const QString& log, const QString& text)
{
    for (const QString& line : log.split(QLatin1Char('\n'))) {
        if (line.contains(text))
            return line.trimmed().section(QLatin1Char(' '), 0, 0).toDouble();
    }
    return -1;
}

}

// The end of the program with reads waiting for a database another program
// holds: View > Exit, a signal (a shutdown, the end of the session, Ctrl-C) or
// a kill. Every read is stored once, with its own time, by the next start.
class ProgramEndTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowTestEnvironment> env;

    QString journal() const { return env->file(QStringLiteral("GT430.waiting")); }
    int journalled() const { return static_cast<int>(JournalFile::read(journal()).records.size()); }

private slots:
    void init()
    {
        env = std::make_unique<WindowTestEnvironment>();
        KeepWhatWaitsInAJournal();
        env->createDatabase();
    }

    void cleanup() { env.reset(); }

    // View > Exit keeps its box for the settings row the database does not
    // take; after OK the program ends with the reads in the journal.
    void exitWithReadsWaitingKeepsThemForTheNextStart()
    {
        setCommPortFactoryForTests(nullptr);
        StreamingDoor door(env->clock.current, env->folder(), 2);
        QVERIFY(door.isOpen());
        env->logInAsAdministrator();
        appState().CommPortIndex = 1;
        frmMain& main = FormInstance<frmMain>::get();
        QVERIFY(appState().CommOpened);
        {
            OtherProgramHoldsTheDatabase other(appState().DbPath);
            door.start(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)), 120, 5);
            QVERIFY(runEventLoopUntil([&] { return door.sent() == 5 && receiveLog().waiting() == 5; }));
            // One more that the port's reader has taken and no tick has framed yet.
            main.ReceiveTimer->setEnabled(false);
            door.start(QDateTime(QDate(2026, 3, 2), QTime(9, 0, 5)), 0, 1);
            QVERIFY(runEventLoopUntil([&] { return door.sent() == 6; }));
            runEventLoopFor(150);
            QCOMPARE(receiveLog().waiting(), 5);
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^6 rows of the door could not be stored before the "
                                                                   "end .* they wait in the journal")));
            try {
                main.ShowInfo_Click(5);
                QFAIL("the program did not end");
            } catch (const ProgramEnded& end) {
                QCOMPARE(end.status, 0);
            }
            QCOMPARE(env->prompts.texts(), QStringList{QStringLiteral(
                                               "Funcion error#: 979\rCouldn't update; the database is locked.(3260)")});
            QCOMPARE(journalled(), 6);
        }
        // The next start, the database free again.
        resetAppState();
        receiveLog().reset();
        linkState() = LinkState{};
        OpenMainDatabase();
        QCOMPARE(receiveLog().waiting(), 0);
        QCOMPARE(
            StoredRows::rows(QStringLiteral("SELECT Time_CR FROM tblOnline ORDER BY rowid")),
            (QList<QStringList>{{"09:00:00"}, {"09:00:01"}, {"09:00:02"}, {"09:00:03"}, {"09:00:04"}, {"09:00:05"}}));
        QCOMPARE(
            StoredRows::rows(QStringLiteral("SELECT Date_Time FROM ReadCard_Tbl ORDER BY rowid")),
            (QList<QStringList>{{"09:00:00"}, {"09:00:01"}, {"09:00:02"}, {"09:00:03"}, {"09:00:04"}, {"09:00:05"}}));
        CloseMainDatabase();
    }

    // The program itself, on a pseudo-terminal as COM1, ended while another
    // program holds its database and reads wait; then started again without
    // the lock and ended by the same signal. At the login too: the reception
    // runs from the start.
    void aSignalOrAKillWithReadsWaitingLosesNone_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("atTheLogin");
        QTest::newRow("SIGTERM") << int(SIGTERM) << false;
        QTest::newRow("SIGHUP") << int(SIGHUP) << false;
        QTest::newRow("SIGINT") << int(SIGINT) << false;
        QTest::newRow("kill -9") << int(SIGKILL) << false;
        QTest::newRow("SIGTERM at the login") << int(SIGTERM) << true;
    }

    void aSignalOrAKillWithReadsWaitingLosesNone()
    {
        QFETCH(int, signal);
        QFETCH(bool, atTheLogin);
        env->writePasswords(atTheLogin ? QStringLiteral("vantu") : QString(), QString(), QStringLiteral("medek"));
        PtyPair line;
        QVERIFY(line.linkAs(env->folder(), 1));
        const QString path = env->file(DatabaseFileName);
        auto db = Database::open(path, {});
        ProgramProcess program(env->folder());
        // Its log with the seconds since it started.
        program.setEnvironment(QStringLiteral("QT_MESSAGE_PATTERN"), QStringLiteral("%{time process} %{message}"));
        QVERIFY(program.start());
        // Up with its port open: the door's status is stored (what came before the port opened is dropped).
        QVERIFY(sendUntilStored(line, PacketBuilder::doorStatus(DoorModeNormal, false),
                                [&] { return StoredRows::count(*db, QStringLiteral("DoorStatus_Tbl")) == 1; }));

        constexpr int reads = 4;
        QStringList seconds[reads];
        {
            OtherProgramHoldsTheDatabase other(path);
            for (int i = 0; i < reads; ++i) {
                const QTime before = QTime::currentTime();
                QVERIFY(line.write(cardRead(quint32(700 + i), uint8_t(i + 1))));
                // The tick that could not store it puts it into the journal.
                QVERIFY2(waitForOtherProcess([&] { return JournalledCodes(journal()).size() == i + 1; }),
                         qPrintable(program.output()));
                // The port's reader stamped it in between.
                for (QTime t = before; t <= QTime::currentTime(); t = t.addSecs(1))
                    seconds[i] << t.toString(QStringLiteral("HH:mm:ss"));
                seconds[i] << QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            }
            program.send(signal);
            QVERIFY(program.waitForEnd());
        }
        const QString firstRun = program.output();
        if (signal == SIGKILL) {
            QCOMPARE(program.process().exitStatus(), QProcess::CrashExit);
        } else {
            QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
            QCOMPARE(program.process().exitCode(), 0);
            // Nobody was there to close a box: the settings row's failure went to the log.
            const double settingsFailed = secondsInLog(firstRun, QStringLiteral("Funcion error#: 979"));
            const double journalled = secondsInLog(firstRun, QStringLiteral("could not be stored before the end"));
            QVERIFY2(settingsFailed >= 0 && journalled >= 0, qPrintable(firstRun));
            // The settings row waits for the database as a window does (3 s); what
            // waits goes into the journal after a moment's wait, not another 3 s
            // in which the port is shut and the process not yet gone.
            QVERIFY2(journalled - settingsFailed < 2.0, qPrintable(firstRun));
            // The same lines are in the log file, which a program started from the menu keeps.
            const QString logFile = QString::fromUtf8(fileBytes(env->file(QStringLiteral("GT430.log"))));
            QVERIFY2(logFile.contains(QStringLiteral(" info GT-430 1.0.0 starts in ") + env->folder()),
                     qPrintable(logFile));
            QVERIFY2(logFile.contains(QStringLiteral("Funcion error#: 979 | ")), qPrintable(logFile));
        }
        QCOMPARE(StoredRows::count(*db, QStringLiteral("tblOnline")), 0);
        const int waited = journalled();
        QVERIFY(waited >= reads);

        db->execute(QStringLiteral("UPDATE tblIni SET Ini_Spare = 5"));
        QVERIFY(program.start());
        QVERIFY2(waitForOtherProcess([&] { return StoredRows::count(*db, QStringLiteral("tblOnline")) == reads; }),
                 qPrintable(program.output()));
        // The port is open again.
        QVERIFY(sendUntilStored(line, PacketBuilder::doorStatus(DoorModeSecure, false),
                                [&] { return StoredRows::count(*db, QStringLiteral("DoorStatus_Tbl")) == 2; }));
        program.send(signal == SIGKILL ? SIGTERM : signal);
        QVERIFY(program.waitForEnd());
        const QString secondRun = program.output();
        QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
        QVERIFY2(secondRun.contains(QStringLiteral("The %1 rows of the door that waited when GT-430 last ended are "
                                                   "stored from the journal")
                                        .arg(waited)),
                 qPrintable(secondRun));
        // The signal ended it as View > Exit does: the settings row is written back.
        QCOMPARE(StoredRows::column(*db, QStringLiteral("SELECT Ini_Spare FROM tblIni")), QStringList{"0"});
        const QStringList events =
            StoredRows::column(*db, QStringLiteral("SELECT Time_CR FROM tblOnline ORDER BY rowid"));
        const QStringList raw =
            StoredRows::column(*db, QStringLiteral("SELECT Date_Time FROM ReadCard_Tbl ORDER BY rowid"));
        QCOMPARE(events.size(), reads);
        QCOMPARE(raw, events);
        for (int i = 0; i < reads; ++i)
            QVERIFY2(seconds[i].contains(events.at(i)),
                     qPrintable(events.at(i) + QLatin1Char(' ') + seconds[i].join(',')));
        QCOMPARE(StoredRows::column(*db, QStringLiteral("SELECT CardNum FROM tblOnline ORDER BY rowid")),
                 (QStringList{"0000000700", "0000000701", "0000000702", "0000000703"}));
        QCOMPARE(QFileInfo(journal()).size(), 0);
    }
};

QTEST_MAIN(ProgramEndTest)
#include "tst_programend.moc"

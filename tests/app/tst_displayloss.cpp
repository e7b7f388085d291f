#include "core/MainDatabase.h"
#include "link/LinkState.h"
#include "link/PacketBuilder.h"
#include "platform/db/Database.h"
#include "tests/support/CodeReads.h"
#include "tests/support/DisplayServers.h"
#include "tests/support/JournalRows.h"
#include "tests/support/ProgramProcess.h"
#include "tests/support/PtyPair.h"
#include "tests/support/StoredRows.h"
#include "tests/support/WindowTestEnvironment.h"

#include <QtTest>
#include <csignal>

// The desktop session ends under the running program: its X server or its
// Wayland compositor goes away (a logout, a display manager that restarts)
// while the door sends. The program ends as View > Exit ends it, with status
// 0: the settings row is written, every read is stored or in the journal,
// and nothing crashes on the way out. At the login too.
class DisplayLossTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowTestEnvironment> env;

private slots:
    void init()
    {
        env = std::make_unique<WindowTestEnvironment>();
        env->createDatabase();
    }

    void cleanup() { env.reset(); }

    void theEndOfTheSessionEndsAsExit_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<int>("signal");
        QTest::addColumn<bool>("atTheLogin");
        QTest::addColumn<QString>("loggingRules");
        QTest::newRow("the X server ends") << "x11" << int(SIGTERM) << false << "";
        QTest::newRow("the X server is killed") << "x11" << int(SIGKILL) << false << "";
        QTest::newRow("the X server ends at the login") << "x11" << int(SIGTERM) << true << "";
        // Qt's own last words are then not shown.
        QTest::newRow("the X server ends, Qt's warnings off")
            << "x11" << int(SIGTERM) << false << "default.warning=false";
        QTest::newRow("the Wayland compositor ends") << "wayland" << int(SIGTERM) << false << "";
        QTest::newRow("the Wayland compositor ends at the login") << "wayland" << int(SIGTERM) << true << "";
    }

    void theEndOfTheSessionEndsAsExit()
    {
        QFETCH(QString, display);
        QFETCH(int, signal);
        QFETCH(bool, atTheLogin);
        QFETCH(QString, loggingRules);
        env->writePasswords(atTheLogin ? QStringLiteral("vantu") : QString(), QString(), QStringLiteral("medek"));
        PtyPair line;
        QVERIFY(line.linkAs(env->folder(), 1));
        const QString path = env->file(DatabaseFileName);
        auto db = Database::open(path, {});
        db->execute(QStringLiteral("UPDATE tblIni SET Ini_Spare = 5"));

        ProgramProcess program(env->folder());
        Xvfb x11;
        Weston wayland;
        if (display == QLatin1String("x11")) {
            const QString trouble = x11.start();
            if (!trouble.isEmpty())
                QSKIP(qPrintable(QStringLiteral("no X server to test on: ") + trouble));
            program.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            program.setEnvironment(QStringLiteral("DISPLAY"), x11.display());
        } else {
            const QString trouble = wayland.start();
            if (!trouble.isEmpty())
                QSKIP(qPrintable(QStringLiteral("no Wayland to test on: ") + trouble));
            program.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
            program.setEnvironment(QStringLiteral("XDG_RUNTIME_DIR"), wayland.runtimeFolder());
            program.setEnvironment(QStringLiteral("WAYLAND_DISPLAY"), Weston::socketName());
            // A headless weston has no seat for Qt's Wayland text input to ask.
            program.setEnvironment(QStringLiteral("QT_IM_MODULE"), QStringLiteral("compose"));
        }
        if (!loggingRules.isEmpty())
            program.setEnvironment(QStringLiteral("QT_LOGGING_RULES"), loggingRules);
        QVERIFY(program.start());
        // Up with its port open: the door's status is stored.
        QVERIFY2(sendUntilStored(line, PacketBuilder::doorStatus(DoorModeNormal, false),
                                 [&] { return StoredRows::count(*db, QStringLiteral("DoorStatus_Tbl")) == 1; }),
                 qPrintable(program.output()));
        QStringList sent;
        for (int i = 1; i <= 2; ++i) {
            QVERIFY(line.write(cardRead(quint32(800 + i), uint8_t(i))));
            sent << QStringLiteral("00000008%1").arg(i, 2, 10, QLatin1Char('0'));
            QVERIFY2(waitForOtherProcess([&] { return StoredRows::count(*db, QStringLiteral("tblOnline")) == i; }),
                     qPrintable(program.output()));
        }
        // The display goes as the last read comes.
        const QByteArray last = cardRead(803, 3);
        QVERIFY(line.write(last));
        QVERIFY(display == QLatin1String("x11") ? x11.end(signal) : wayland.end(signal));
        QVERIFY(program.waitForEnd());
        const QString log = program.output();
        QVERIFY2(
            program.process().exitStatus() == QProcess::NormalExit && program.process().exitCode() == 0,
            qPrintable(QStringLiteral("%1 %2\n").arg(program.process().exitStatus()).arg(program.process().exitCode()) +
                       log));
        QVERIFY2(log.contains(QStringLiteral("The display is gone")), qPrintable(log));
        // Qt's words were heard; shown only as the rules say.
        if (display == QLatin1String("x11"))
            QCOMPARE(log.contains(QStringLiteral("The X11 connection broke")), loggingRules.isEmpty());
        QCOMPARE(StoredRows::column(*db, QStringLiteral("SELECT Ini_Spare FROM tblIni")), QStringList{"0"});
        // Every read the port's reader took: the last too, unless it is still in the line.
        if (line.waitingAtSlave() == 0)
            sent << QStringLiteral("0000000803");
        else
            QCOMPARE(line.waitingAtSlave(), int(last.size()));
        QStringList kept = StoredRows::column(*db, QStringLiteral("SELECT CardNum FROM tblOnline ORDER BY rowid"));
        kept << JournalledCodes(env->file(QStringLiteral("GT430.waiting")));
        QCOMPARE(kept, sent);
    }
};

QTEST_MAIN(DisplayLossTest)
#include "tst_displayloss.moc"

/*
 * Tests the unit simulator in two ways: as the in-process UnitSimulator class, and as the
 * gt430-simulator program started with QProcess. In the in-process tests, events are pulled from
 * next() until done(). Each chunk is appended to a FakeCommPort and the receiver is ticked. The
 * resulting code reads are collected through a CodeReadSubscription. The program tests read the
 * slave path the simulator prints first, then check how it reads, what it does with its link on
 * signals and termination, and its help text. init gives every test a fresh environment with a new
 * database.
 */
#include "core/AppState.h"
#include "link/CodeReadHandOver.h"
#include "link/LinkState.h"
#include "link/ReceiveDispatcher.h"
#include "link/UnitSimulator.h"
#include "platform/serial/SerialCommPort.h"
#include "tests/support/FakeCommPort.h"
#include "tests/support/TestEnvironment.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <csignal>

// Registers the fault list as a metatype so that QTest can use it as a data column and QFETCH can
// read it.
Q_DECLARE_METATYPE(QList<UnitSimulator::Fault>)

class SimulatorTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

    // Starts the simulator on a pseudo-terminal linked as `link`; the slave it
    // names, empty when it did not start.
    static QString startLinked(QProcess& sim, const QString& link)
    {
        // Only --link is passed, so everything else runs at the simulator's defaults.
        sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/gt430-simulator"),
                  {QStringLiteral("--link"), link});
        // Gives up after 5 s, either if the process never starts or if it never prints its first
        // line, and then returns an empty string.
        if (!sim.waitForStarted(5000) || !sim.waitForReadyRead(5000))
            return {};
        // The first line reads "slave: /dev/pts/N"; mid(7) drops the seven characters of "slave:
        // ".
        return QString::fromUtf8(sim.readLine()).mid(7).trimmed();
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        env->openNewDatabase();
    }
    void cleanup() { env.reset(); }

    void timeline()
    {
        UnitSimulator::Options o;
        o.count = 4;
        o.intervalMs = 1000;
        o.statusEveryMs = 2500;
        UnitSimulator unit(o);
        // Each event is recorded as its time in ms and whether it was a code read (true) or a
        // status (false).
        QList<std::pair<qint64, bool>> seen;
        while (!unit.done()) {
            const auto t = unit.next();
            seen << std::pair{t.atMs, t.codeRead};
        }
        // Four reads at 1000 ms apart fall at 0, 1000, 2000 and 3000, with statuses at 0 and 2500.
        // At time 0 the status comes before the read. No status at 5000 appears, because the run
        // is done after the fourth read.
        QCOMPARE(seen, (QList<std::pair<qint64, bool>>{
                           {0, false}, {0, true}, {1000, true}, {2000, true}, {2500, false}, {3000, true}}));
    }

    // What the simulator marks as framable is exactly what the program accepts.
    void faultsAgainstTheFramer_data()
    {
        QTest::addColumn<QList<UnitSimulator::Fault>>("faults");
        // The number of the 24 reads that must come through intact.
        QTest::addColumn<int>("arriving");
        using F = UnitSimulator::Fault;
        QTest::newRow("every fault") << QList<F>{F::Split,    F::Junk,      F::SyncRun,   F::BadChecksum,
                                                 F::Overlong, F::Truncated, F::FalseSync, F::CutFilled}
                                     << 21;
        QTest::newRow("harmless ones") << QList<F>{F::Split,     F::Junk,      F::SyncRun,
                                                   F::Truncated, F::FalseSync, F::CutFilled}
                                       << 24;
        QTest::newRow("a false sync holding each read") << QList<F>{F::FalseSync} << 24;
        QTest::newRow("a read cut short, filled up by each read") << QList<F>{F::CutFilled} << 24;
        QTest::newRow("a false length before each read") << QList<F>{F::Overlong} << 24;
        // With the bad checksum alone, none of the 24 reads arrive.
        QTest::newRow("the losing one") << QList<F>{F::BadChecksum} << 0;
    }

    void faultsAgainstTheFramer()
    {
        QFETCH(QList<UnitSimulator::Fault>, faults);
        QFETCH(int, arriving);
        UnitSimulator::Options o;
        o.count = 24;
        o.faults = faults;
        // At this setting, every read gets a fault. That is why a bad checksum alone loses all 24.
        o.faultEvery = 1;
        o.pins = {QStringLiteral("1234")};
        UnitSimulator unit(o);
        FakeCommPort port;
        port.open = true;
        CodeReadSubscription monitor;
        int intact = 0;
        QStringList recorded;
        while (!unit.done()) {
            const auto t = unit.next();
            // Counts only code reads the simulator marks intact. This count must match both the
            // expected number and what the receiver recorded, so the framer accepts exactly those
            // reads.
            intact += t.codeRead && t.intact ? 1 : 0;
            for (const QByteArray& chunk : t.chunks) {
                port.waiting += chunk;
                ReceiveTick(port);
            }
            ReceiveTick(port); // a tick with nothing waiting works off what is left
            for (const CodeRead& read : monitor.takeAll())
                recorded << read.Code.trimmed();
        }
        QCOMPARE(intact, arriving);
        QCOMPARE(recorded.size(), intact);
        // No read of a code nobody presented.
        for (const QString& code : recorded)
            QVERIFY2(QStringList({"0000004660", "0001000001", "0000000077", "1234"}).contains(code), qPrintable(code));
        // Passes when no box was shown. Any box that was shown must carry this overflow text.
        for (const auto& box : env->prompts.boxes)
            QCOMPARE(box.text, QStringLiteral("Funcion error#: 863\rOverflow(6)"));
    }

    // The program itself, on a pseudo-terminal of its own, linked as COM1.
    void theSimulatorProgram()
    {
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/gt430-simulator");
        QVERIFY2(QFile::exists(program), qPrintable(program));
        QProcess sim;
        // --link makes COM1 in the test folder point at the simulator's slave, so port number 1
        // resolves to it.
        sim.start(program, {QStringLiteral("--fast"), QStringLiteral("--count"), QStringLiteral("6"),
                            QStringLiteral("--cards"), QStringLiteral("4660,77"), QStringLiteral("--faults"),
                            QStringLiteral("split,junk,ffrun,badsum,falsesync,cutfill"),
                            QStringLiteral("--fault-every"), QStringLiteral("1"), QStringLiteral("--link"),
                            env->file(QStringLiteral("COM1")), QStringLiteral("--mode"), QStringLiteral("secure")});
        QVERIFY(sim.waitForStarted(5000));
        QVERIFY(sim.waitForReadyRead(5000));
        QVERIFY(sim.readLine().startsWith("slave: /dev/pts/"));
        SerialCommPort port;
        port.setCommPort(1);
        port.setPortOpen(true);
        CodeReadSubscription monitor;
        QDeadlineTimer deadline(5000);
        int recorded = 0;
        // Polls in a loop with a 2 ms pause, because no event loop runs here. It stops at five
        // reads or after 5 s.
        while (recorded < 5 && !deadline.hasExpired()) {
            ReceiveTick(port);
            recorded += static_cast<int>(monitor.takeAll().size());
            QThread::msleep(2);
        }
        QCOMPARE(recorded, 5); // the read with the bad checksum is lost
        // The door mode comes from the status the simulator sends under --mode secure.
        QCOMPARE(linkState().DoorMode, DoorModeSecure);
        QVERIFY(env->prompts.boxes.isEmpty());
        sim.kill();
        sim.waitForFinished(5000);
    }

    // Stopped with Ctrl-C or by the system, the simulator takes its link
    // away, so that COM 1 is no longer a line nobody sends on.
    void theLinkGoesWithTheSimulator_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl-C") << int(SIGINT);
        QTest::newRow("terminated") << int(SIGTERM);
    }

    void theLinkGoesWithTheSimulator()
    {
        QFETCH(int, signal);
        const QString link = env->file(QStringLiteral("COM1"));
        QProcess sim;
        const QString slave = startLinked(sim, link);
        QVERIFY(!slave.isEmpty());
        QCOMPARE(QFileInfo(link).symLinkTarget(), slave);
        // The signal is sent directly, so that the Ctrl-C row delivers SIGINT and not only the
        // SIGTERM that QProcess::terminate sends.
        QCOMPARE(::kill(static_cast<pid_t>(sim.processId()), signal), 0);
        QVERIFY(sim.waitForFinished(5000));
        // A crash exit shows the process ended by the signal itself, yet it must still have
        // removed its link.
        QCOMPARE(sim.exitStatus(), QProcess::CrashExit);
        QVERIFY(!QFileInfo(link).isSymLink());
    }

    // A link made anew by another run is not this run's to remove.
    void aLinkMadeAnewStays()
    {
        const QString link = env->file(QStringLiteral("COM1"));
        QProcess sim;
        QVERIFY(!startLinked(sim, link).isEmpty());
        // Replaces the simulator's link with one to /dev/null before stopping the simulator. On
        // exit, the simulator has to leave that new link in place.
        QVERIFY(QFile::remove(link));
        QVERIFY(QFile::link(QStringLiteral("/dev/null"), link));
        sim.terminate();
        QVERIFY(sim.waitForFinished(5000));
        QCOMPARE(QFileInfo(link).symLinkTarget(), QStringLiteral("/dev/null"));
    }

    void helpListsTheOptions()
    {
        QProcess sim;
        sim.start(QCoreApplication::applicationDirPath() + QStringLiteral("/gt430-simulator"),
                  {QStringLiteral("--help")});
        QVERIFY(sim.waitForFinished(5000));
        const QString help = QString::fromUtf8(sim.readAllStandardOutput());
        // Every option named here must appear somewhere in the --help output.
        for (const char* option : {"--device", "--fast", "--faults", "--mode", "--tamper", "--status-every", "--cards",
                                   "--pins", "--result", "--lock-strike"})
            QVERIFY2(help.contains(QLatin1String(option)), option);
    }
};

QTEST_GUILESS_MAIN(SimulatorTest)
#include "tst_simulator.moc"

/*
 * Runs each built program, found beside the test binary, with one row's arguments, in an empty
 * temporary working folder and an environment with no display. It then checks the exit code, the
 * start of standard output and the errors. A run that succeeds must write nothing to standard
 * error, and one that fails must name the trouble there. Afterwards the working folder must still
 * hold no entries, hidden ones included.
 */
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Every program answers --help and --version and ends with 0, and refuses
// what it does not know, naming it, with another status. The program answers
// without a screen, and nothing is written where it was started.
class CommandLinesTest : public QObject {
    Q_OBJECT

private slots:
    void eachProgramAnswersItsCommandLine_data()
    {
        // Each row gives the program file name, the arguments, the expected exit code, the
        // expected start of standard output, and text that standard error must contain; that last
        // column goes unused when the code is 0.
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QByteArray>("errors");
        // The output begins with this (the usage texts go on); the errors hold that.
        // clang-format off
        QTest::newRow("gt430 --version") << "gt430" << QStringList{"--version"} << 0 << QByteArray("gt430 1.0.0\n") << QByteArray();
        QTest::newRow("gt430 -v") << "gt430" << QStringList{"-v"} << 0 << QByteArray("gt430 1.0.0\n") << QByteArray();
        QTest::newRow("gt430 --help") << "gt430" << QStringList{"--help"} << 0 << QByteArray("Usage: gt430 [--help | --version]\n\nGT-430 Access Control:") << QByteArray();
        QTest::newRow("gt430 an option") << "gt430" << QStringList{"--port=COM2"} << 64 << QByteArray() << QByteArray("gt430: unknown argument '--port=COM2': the program takes none but --help and --version.\nUsage: gt430 [--help | --version]\n");
        // A second argument fails the run even after --version, and the stray argument is the one
        // named.
        QTest::newRow("gt430 a file") << "gt430" << QStringList{"--version", "GT430.mdb"} << 64 << QByteArray() << QByteArray("gt430: unknown argument 'GT430.mdb'");
        // Qt's own -platform option is refused like any other unknown argument.
        QTest::newRow("gt430 a Qt option") << "gt430" << QStringList{"-platform", "offscreen"} << 64 << QByteArray() << QByteArray("gt430: unknown argument '-platform'");
        QTest::newRow("gt430-newdb --version") << "gt430-newdb" << QStringList{"--version"} << 0 << QByteArray("gt430-newdb 1.0.0\n") << QByteArray();
        QTest::newRow("gt430-newdb --help") << "gt430-newdb" << QStringList{"--help"} << 0 << QByteArray("Usage: ") << QByteArray();
        // Here, and for the simulator, report and backup programs, an unknown option is named
        // without its dashes and the status is 1.
        QTest::newRow("gt430-newdb an option") << "gt430-newdb" << QStringList{"--force", "here"} << 1 << QByteArray() << QByteArray("gt430-newdb: Unknown option 'force'.\n");
        QTest::newRow("gt430-simulator --version") << "gt430-simulator" << QStringList{"--version"} << 0 << QByteArray("gt430-simulator 1.0.0\n") << QByteArray();
        QTest::newRow("gt430-simulator --help") << "gt430-simulator" << QStringList{"--help"} << 0 << QByteArray("Usage: ") << QByteArray();
        QTest::newRow("gt430-simulator an option") << "gt430-simulator" << QStringList{"--speed", "2"} << 1 << QByteArray() << QByteArray("gt430-simulator: Unknown option 'speed'.\n");
        // A bare argument to the simulator ends with status 2, not 1.
        QTest::newRow("gt430-simulator an argument") << "gt430-simulator" << QStringList{"COM1"} << 2 << QByteArray() << QByteArray("gt430-simulator: unknown argument 'COM1'");
        QTest::newRow("gt430-report --version") << "gt430-report" << QStringList{"--version"} << 0 << QByteArray("gt430-report 1.0.0\n") << QByteArray();
        QTest::newRow("gt430-report --help") << "gt430-report" << QStringList{"--help"} << 0 << QByteArray("Usage: ") << QByteArray();
        // The expected error names --csv, though the row also gives a folder and --kind 0.
        QTest::newRow("gt430-report an option") << "gt430-report" << QStringList{".", "--kind", "0", "--csv", "x"} << 1 << QByteArray() << QByteArray("gt430-report: Unknown option 'csv'.\n");
        QTest::newRow("gt430-backup --version") << "gt430-backup" << QStringList{"--version"} << 0 << QByteArray("gt430-backup 1.0.0\n") << QByteArray();
        QTest::newRow("gt430-backup --help") << "gt430-backup" << QStringList{"--help"} << 0 << QByteArray("Usage: ") << QByteArray();
        QTest::newRow("gt430-backup an option") << "gt430-backup" << QStringList{"--to", "x.mdb"} << 1 << QByteArray() << QByteArray("gt430-backup: Unknown option 'to'.\n");
        // With no arguments at all the backup program fails and asks for one file.
        QTest::newRow("gt430-backup no file") << "gt430-backup" << QStringList{} << 1 << QByteArray() << QByteArray("gt430-backup: give one FILE");
        QTest::newRow("gt430-bench --version") << "gt430-bench" << QStringList{"--version"} << 0 << QByteArray("gt430-bench 1.0.0\n") << QByteArray();
        // This program's help begins with its own usage line, and its refusal below carries no
        // program-name prefix.
        QTest::newRow("gt430-bench --help") << "gt430-bench" << QStringList{"--help"} << 0 << QByteArray("benchmark [--benchmark_list_tests") << QByteArray();
        QTest::newRow("gt430-bench an option") << "gt430-bench" << QStringList{"--fast"} << 1 << QByteArray() << QByteArray("unrecognized command-line flag: --fast\n");
        // clang-format on
    }
    void eachProgramAnswersItsCommandLine()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QByteArray, output);
        QFETCH(QByteArray, errors);
        // Deleted when the test ends; it is checked at the end, so a program that writes into its
        // starting folder fails.
        QTemporaryDir here;
        QProcess run;
        run.setWorkingDirectory(here.path());
        // No screen at all: the answers come before anything needs one.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QLatin1String(name));
        // A session's own folder, which Qt's screenless platform asks for.
        QTemporaryDir session;
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), session.path());
        run.setProcessEnvironment(environment);
        // Programs are looked up beside the test binary, by file name only.
        run.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program, arguments);
        // A program still running after 60 seconds fails the row.
        QVERIFY(run.waitForFinished(60000));
        // A crash gives CrashExit, which fails here before the code is read.
        QCOMPARE(run.exitStatus(), QProcess::NormalExit);
        const QByteArray out = run.readAllStandardOutput();
        const QByteArray err = run.readAllStandardError();
        // When the code is wrong, both streams are printed to show why.
        QVERIFY2(run.exitCode() == status, (out + err).constData());
        // Only a prefix is compared, so rows with an empty expected output accept any standard
        // output.
        QVERIFY2(out.startsWith(output), out.constData());
        if (status == 0)
            QVERIFY2(err.isEmpty(), err.constData());
        else
            QVERIFY2(err.contains(errors), err.constData());
        // Hidden entries count too, so a dot file left in the folder fails the row.
        QCOMPARE(QDir(here.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

// The test itself starts only a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(CommandLinesTest)
#include "tst_commandlines.moc"

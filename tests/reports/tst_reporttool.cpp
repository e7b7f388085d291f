/*
 * Tests the gt430-report command-line tool by running it as a child process against a database
 * built in a test program folder. Each test first fills the database in this process, through
 * fixture helpers, data generators or the serial receive path, and closes it. It then runs the
 * tool and checks four things: the exit status, the single stdout line "rows N fill_ms … output_ms
 * …", the stderr lines the tool prefixes with "gt430-report: ", and the text or PDF file it
 * writes. Some tests build the same report in this process through the report classes and compare
 * the two files byte for byte.
 */
#include "bench/AttendanceYear.h"
#include "bench/IrregularPassages.h"
#include "core/AppState.h"
#include "core/MainDatabase.h"
#include "core/ReportKind.h"
#include "link/CodeReadHandOver.h"
#include "link/PacketBuilder.h"
#include "link/ReceiveDispatcher.h"
#include "platform/serial/SerialCommPort.h"
#include "reports/framework/Report.h"
#include "reports/framework/ReportCatalog.h"
#include "tests/support/FileBytes.h"
#include "tests/support/PdfText.h"
#include "tests/support/PtyPair.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>

namespace {

// Outcome of one tool run; status keeps -1 when the process does not finish in time, so a hung or
// unstarted tool fails every status comparison.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Starts the tool from the test binary's own directory and waits up to 60 seconds; stdout and
// stderr are read only after a finish, so a timeout returns empty streams.
Run report(const QStringList& arguments)
{
    QProcess tool;
    tool.start(QCoreApplication::applicationDirPath() + QStringLiteral("/gt430-report"), arguments);
    Run run;
    // waitForFinished also returns false when the program could not be started, which leaves
    // status at -1 as well.
    if (!tool.waitForFinished(60000))
        return run;
    run.status = tool.exitCode();
    run.out = QString::fromUtf8(tool.readAllStandardOutput());
    run.err = QString::fromUtf8(tool.readAllStandardError());
    return run;
}

// What the tool itself said on stderr (Qt may add warnings of its own).
QStringList toolLines(const QString& err)
{
    // Keeps the prefixed lines in their original order; a Qt warning without the prefix is
    // dropped, so tests can count the tool's own messages exactly.
    QStringList lines;
    for (const QString& line : err.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("gt430-report: ")))
            lines << line;
    return lines;
}

}

// The command-line report, on a real database file in a program folder.
class ReportToolTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

private slots:
    // A fresh environment and database for each test row, so data written by one row never reaches
    // the next.
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        env->createDatabase();
        // Checking for the binary here gives a clear failure when the tool was not built, instead
        // of a bare status of -1 later.
        QVERIFY(QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/gt430-report")));
    }
    void cleanup() { env.reset(); }

    // One row per report kind; some rows add the descending flag so that both sort directions
    // reach the byte comparison.
    void itWritesWhatTheWindowsWrite_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("descending");
        QTest::newRow("on-line events") << ReportKinds::OnLine << false;
        QTest::newRow("absence, descending") << ReportKinds::Absence << true;
        QTest::newRow("details") << ReportKinds::HoursDetails << false;
        QTest::newRow("incomplete hours, descending") << ReportKinds::IncompleteHours << true;
        QTest::newRow("late, descending") << ReportKinds::LateArrival << true;
        QTest::newRow("unauthorized") << ReportKinds::Unauthorized << false;
        QTest::newRow("totals") << ReportKinds::HoursTotal << false;
    }

    void itWritesWhatTheWindowsWrite()
    {
        QFETCH(int, kind);
        QFETCH(bool, descending);
        // The data is written and the database closed before the tool opens the same file from its
        // own process. The shape spans 1 Jan to 29 Feb 2020, a leap year, for 12 employees.
        OpenMainDatabase();
        AttendanceYear::Shape shape;
        shape.employees = 12;
        shape.first = QDate(2020, 1, 1);
        shape.last = QDate(2020, 2, 29);
        AttendanceYear::write(Db(), shape);
        IrregularPassages::write(Db(), shape.employees);
        CloseMainDatabase();

        const QString file = env->file(QStringLiteral("tool.txt"));
        // Employees 2-9 and 6 Jan to 14 Feb cut into both ends of the generated data, so the
        // filters must actually drop rows.
        QStringList arguments{env->folder(),
                              QStringLiteral("--kind"),
                              QString::number(kind),
                              QStringLiteral("--employees"),
                              QStringLiteral("2-9"),
                              QStringLiteral("--dates"),
                              QStringLiteral("2020-01-06..2020-02-14"),
                              QStringLiteral("--save"),
                              file};
        if (descending)
            arguments << QStringLiteral("--descending");
        const Run run = report(arguments);
        QCOMPARE(run.status, 0);
        // The whole stdout must be exactly this one line; group 1 is the row count the tool
        // reports.
        static const QRegularExpression line(QStringLiteral("^rows (\\d+) fill_ms \\d+ output_ms \\d+\\n$"));
        const auto m = line.match(run.out);
        QVERIFY2(m.hasMatch(), qPrintable(run.out));

        // The same filters in this process, through the windows' own code.
        OpenMainDatabase();
        // Sets an 08:00 start and 8 work hours for the in-process fill; the byte comparison below
        // passes only if the tool's output matches a report filled with this schedule.
        appState().DefaultStartTime = QStringLiteral("08:00");
        appState().DefaultWorkHours = 8;
        // Each employee bound is given both as a number and as text, the pair that the "2-9"
        // argument stands for.
        ReportFilters filters;
        filters.fromEmployee = 2;
        filters.toEmployee = 9;
        filters.fromEmployeeText = QStringLiteral("2");
        filters.toEmployeeText = QStringLiteral("9");
        filters.fromDate = QDate(2020, 1, 6);
        filters.toDate = QDate(2020, 2, 14);
        filters.sort = descending ? SortDirection::Descending : SortDirection::Ascending;
        const auto same = makeReport(kind);
        CountingFillShow show;
        QVERIFY(same->fill(filters.withDefaultSchedule(), show));
        const QString here = env->file(QStringLiteral("here.txt"));
        // writeReportFile returns the number of rows it wrote, which must equal the tool's "rows
        // N".
        const int written = writeReportFile(here, same->textFileFor(filters), same->saveQuery(filters));
        QVERIFY(written > 0);
        QCOMPARE(m.captured(1).toInt(), written);
        // Comparing raw bytes also covers column padding and line endings, not only the values.
        QCOMPARE(fileBytes(file), fileBytes(here));
    }

    void itPrintsIntoAPdf()
    {
        // One employee comes in at 08:30 and goes out at 16:00 on Monday 2 March 2020. Against an
        // 08:00 start that makes 30 minutes late, the 0:30 the page must show.
        OpenMainDatabase();
        ReportFixture::addEmployee(4, QStringLiteral("Ann"), QStringLiteral("Lee"));
        ReportFixture::addEvent(4, QStringLiteral("2020-03-02"), QStringLiteral("08:30:00"), 1);
        ReportFixture::addEvent(4, QStringLiteral("2020-03-02"), QStringLiteral("16:00:00"), 2);
        CloseMainDatabase();
        const QString pdf = env->file(QStringLiteral("late.pdf"));
        // Kind 4 with --pdf; the title check below confirms that this kind prints the Late Arrival
        // report.
        const Run run = report({env->folder(), QStringLiteral("--kind"), QStringLiteral("4"), QStringLiteral("--dates"),
                                QStringLiteral("2020-03-01..2020-03-07"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("rows 2 ")));
        const auto pages = pdfPages(pdf);
        QVERIFY(pages);
        QCOMPARE(pages->size(), 1);
        QVERIFY(pages->first().contains(QStringLiteral("Late Arrival Report")));
        // Either spacing is accepted, because the text taken back out of the PDF may or may not
        // keep the double blanks of the layout.
        QVERIFY(pages->first().contains(QStringLiteral("4 Lee Ann Late 0:30 Hours.")) ||
                pages->first().contains(QStringLiteral("4 Lee  Ann Late  0:30 Hours.")));
    }

    // title is the heading printed on the first page; name is the PDF document title. They differ
    // in places, e.g. "Working Hours - Details Report" against "Working Hours Details Report", and
    // "UnAuthorized" against "Unauthorized".
    void itPrintsEveryKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("on-line events") << ReportKinds::OnLine << "On Line Report" << "On Line Report";
        QTest::newRow("absence") << ReportKinds::Absence << "Absence Report" << "Absence Report";
        QTest::newRow("details") << ReportKinds::HoursDetails << "Working Hours - Details Report"
                                 << "Working Hours Details Report";
        QTest::newRow("incomplete hours") << ReportKinds::IncompleteHours << "Incomplete Hours Report"
                                          << "Incomplete Hours Report";
        QTest::newRow("late") << ReportKinds::LateArrival << "Late Arrival Report" << "Late Arrival Report";
        QTest::newRow("unauthorized") << ReportKinds::Unauthorized << "UnAuthorized Report" << "Unauthorized Report";
        QTest::newRow("totals") << ReportKinds::HoursTotal << "Working Hours - Total Report" << "Working Hours Total Report";
        // clang-format on
    }

    void itPrintsEveryKind()
    {
        QFETCH(int, kind);
        QFETCH(QString, title);
        QFETCH(QString, name);
        // Three employees over Monday 2 to Friday 6 March 2020, plus irregular passages. The
        // update moves employee 2's events of 3 March to door 2, so the data includes passes at a
        // second door.
        OpenMainDatabase();
        AttendanceYear::Shape shape;
        shape.employees = 3;
        shape.first = QDate(2020, 3, 2);
        shape.last = QDate(2020, 3, 6);
        AttendanceYear::write(Db(), shape);
        IrregularPassages::write(Db(), shape.employees, 1);
        Db().execute(
            QStringLiteral("UPDATE tblOnline SET iDoor = 2 WHERE Employee_Number = 2 AND Date_CR = '2020-03-03'"));
        CloseMainDatabase();
        const QString pdf = env->file(QStringLiteral("report.pdf"));
        const Run run =
            report({env->folder(), QStringLiteral("--kind"), QString::number(kind), QStringLiteral("--dates"),
                    QStringLiteral("2020-03-01..2020-03-07"), QStringLiteral("--pdf"), pdf});
        QCOMPARE(run.status, 0);
        const auto pages = pdfPages(pdf);
        // Only the first page is read; the test needs a page to exist, not a page count.
        QVERIFY(pages && !pages->isEmpty());
        QVERIFY2(pages->first().contains(title), qPrintable(pages->first()));
        // The PDF is titled, as a print job is named, after the report.
        QCOMPARE(pdfTitle(pdf), name);
    }

    // A day no calendar has fails each working-hours report with the
    // employee and the day named; no file is written.
    void anImpossibleDayFailsTheWorkingHoursReports_data()
    {
        QTest::addColumn<int>("kind");
        QTest::newRow("details") << ReportKinds::HoursDetails;
        QTest::newRow("incomplete hours") << ReportKinds::IncompleteHours;
        QTest::newRow("late arrival") << ReportKinds::LateArrival;
        QTest::newRow("totals") << ReportKinds::HoursTotal;
    }

    // Employee 7 has a valid 28 February and an impossible 30 February, each with an in at 08:00
    // and an out at 16:00. The valid day does not save the run: every working-hours kind must stop
    // on the bad date.
    void anImpossibleDayFailsTheWorkingHoursReports()
    {
        QFETCH(int, kind);
        OpenMainDatabase();
        ReportFixture::addEmployee(7, QStringLiteral("John"), QStringLiteral("Smith"));
        for (const QString& day : {QStringLiteral("2020-02-28"), QStringLiteral("2020-02-30")}) {
            ReportFixture::addEvent(7, day, QStringLiteral("08:00:00"), 1);
            ReportFixture::addEvent(7, day, QStringLiteral("16:00:00"), 2);
        }
        CloseMainDatabase();
        const QString file = env->file(QStringLiteral("hours.txt"));
        const Run run =
            report({env->folder(), QStringLiteral("--kind"), QString::number(kind), QStringLiteral("--dates"),
                    QStringLiteral("2020-02-01..2020-03-31"), QStringLiteral("--save"), file});
        // Status 1 with exactly one tool line, error 1012 naming the date, the employee number and
        // the name; no partial file is left behind.
        QCOMPARE(run.status, 1);
        QCOMPARE(toolLines(run.err),
                 QStringList{QStringLiteral("gt430-report: Funcion error#: 1012 Unreadable event date "
                                            "'2020-02-30' of employee 7 Smith  John(13)")});
        QVERIFY(!QFile::exists(file));
    }

    // The database is left as created, so kind 2 over 1 to 7 March has no rows. That ends with
    // status 3, distinct from the error status 1, and with neither a stdout line nor a file.
    void itEndsWithoutAFileWhenNothingMatches()
    {
        const QString file = env->file(QStringLiteral("none.txt"));
        const Run run = report({env->folder(), QStringLiteral("--kind"), QStringLiteral("2"), QStringLiteral("--dates"),
                                QStringLiteral("2020-03-01..2020-03-07"), QStringLiteral("--save"), file});
        QCOMPARE(run.status, 3);
        QVERIFY(run.out.isEmpty());
        QVERIFY(!QFile::exists(file));
    }

    // Each row pairs an argument list with a fragment of the single error line expected. A kind of
    // " 3" with a leading blank fails the range check like 7. Employee 0 and a leading "+" fail
    // the A-B format. Employee 501 fails the limit. Slashes, or "T08" after a day, fail the date
    // format.
    void itRefusesWhatTheWindowsRefuse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("a kind beyond 6") << QStringList{"--kind", "7", "--save", "x.txt"} << "from 0 to 6";
        QTest::newRow("no kind") << QStringList{"--save", "x.txt"} << "--kind";
        QTest::newRow("both outputs") << QStringList{"--kind", "2", "--save", "x.txt", "--pdf", "x.pdf"} << "either";
        QTest::newRow("employee above 500") << QStringList{"--kind", "2", "--employees", "1-501", "--save", "x.txt"}
                                            << "Employee number must be below 500";
        QTest::newRow("days the wrong way")
            << QStringList{"--kind", "6", "--dates", "2020-03-07..2020-03-01", "--save", "x.txt"}
            << "'From Date' Must be below 'To date' !";
        QTest::newRow("no database") << QStringList{"--kind", "2", "--save", "x.txt"} << "GT430.mdb";
        QTest::newRow("days with slashes")
            << QStringList{"--kind", "2", "--dates", "2026/01/01..2026/02/01", "--save", "x.txt"}
            << "--dates wants YYYY-MM-DD..YYYY-MM-DD";
        QTest::newRow("a day with more after it")
            << QStringList{"--kind", "2", "--dates", "2026-01-01T08..2026-02-01", "--save", "x.txt"} << "--dates wants";
        QTest::newRow("a kind with a blank") << QStringList{"--kind", " 3", "--save", "x.txt"} << "from 0 to 6";
        QTest::newRow("employee 0") << QStringList{"--kind", "2", "--employees", "0-10", "--save", "x.txt"}
                                    << "--employees wants A-B";
        QTest::newRow("a sign") << QStringList{"--kind", "2", "--employees", "+1-10", "--save", "x.txt"}
                                << "--employees wants A-B";
    }

    void itRefusesWhatTheWindowsRefuse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        // The "no database" row points the tool at a path under the environment where no database
        // was created; every other row uses the real folder.
        const QString folder = QTest::currentDataTag() == QLatin1String("no database")
                                   ? env->file(QStringLiteral("empty"))
                                   : env->folder();
        const Run run = report(QStringList{folder} + arguments);
        QCOMPARE(run.status, 1);
        // Exactly one tool line must appear, so a refusal does not also print follow-on errors.
        QCOMPARE(toolLines(run.err).size(), 1);
        QVERIFY2(toolLines(run.err).first().contains(message), qPrintable(run.err));
        // x.txt is relative, so the test checks both the working directory and the program folder
        // for a stray file.
        QVERIFY(!QFile::exists(QStringLiteral("x.txt")) && !QFile::exists(env->file(QStringLiteral("x.txt"))));
    }

    // A file that cannot be written is named once, with the system's reason.
    void aFileThatCannotBeWrittenIsNamedOnce_data()
    {
        // The same unwritable path is tried for both output kinds.
        QTest::addColumn<QString>("output");
        QTest::newRow("text") << "--save";
        QTest::newRow("pdf") << "--pdf";
    }

    void aFileThatCannotBeWrittenIsNamedOnce()
    {
        QFETCH(QString, output);
        OpenMainDatabase();
        ReportFixture::addEmployee(4, QStringLiteral("Ann"), QStringLiteral("Lee"));
        ReportFixture::addEvent(4, QStringLiteral("2020-03-02"), QStringLiteral("08:30:00"), 1);
        CloseMainDatabase();
        // The "missing" directory is never created, so opening the output file fails.
        const QString file = env->file(QStringLiteral("missing/report"));
        const Run run = report({env->folder(), QStringLiteral("--kind"), QStringLiteral("0"), QStringLiteral("--dates"),
                                QStringLiteral("2020-03-01..2020-03-07"), output, file});
        QCOMPARE(run.status, 1);
        // Exactly one line, holding the full path and the system's reason "No such file or
        // directory" after "Cannot write the file".
        QCOMPARE(toolLines(run.err), QStringList{QStringLiteral("gt430-report: Cannot write the file ") + file +
                                                 QStringLiteral(": No such file or directory (75)")});
        // No rows line is printed when the output could not be written.
        QVERIFY(run.out.isEmpty());
    }

    // The file of a small day, line by line as the user gets it.
    void theOnLineFileOfADay()
    {
        // Five events are added, but only three rows are expected. Employee 8 has an event but no
        // employee record, and 9 March lies outside the dates; neither appears in the file.
        OpenMainDatabase();
        ReportFixture::addEmployee(7, QStringLiteral("John"), QStringLiteral("Smith"));
        ReportFixture::addEmployee(9, QStringLiteral("Eva"), QStringLiteral("Marie-Louise Brandenburg"));
        ReportFixture::addEvent(9, QStringLiteral("2020-03-03"), QStringLiteral("07:05:59"), 1);
        ReportFixture::addEvent(7, QStringLiteral("2020-03-03"), QStringLiteral("16:30:00"), 2);
        ReportFixture::addEvent(7, QStringLiteral("2020-03-02"), QStringLiteral("08:00:00"), 1);
        ReportFixture::addEvent(8, QStringLiteral("2020-03-02"), QStringLiteral("08:01:00"), 1);
        ReportFixture::addEvent(7, QStringLiteral("2020-03-09"), QStringLiteral("08:00:00"), 1);
        // Only the 16:30 event is changed; in the expected file that row shows PIN and Not Opened,
        // while the others show Card and Opened.
        Db().execute(QStringLiteral("UPDATE tblOnline SET iCard = 2, iDoor = 2 WHERE Time_CR = '16:30:00'"));
        CloseMainDatabase();
        const QString file = env->file(QStringLiteral("day.txt"));
        const Run run = report({env->folder(), QStringLiteral("--kind"), QStringLiteral("0"), QStringLiteral("--dates"),
                                QStringLiteral("2020-03-01..2020-03-07"), QStringLiteral("--save"), file});
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("rows 3 ")));
        // Rows are ordered by employee, then date and time, so employee 7's 16:30 comes before
        // employee 9's 07:05 on the same day. The name column is 17 characters wide, which cuts "9
        // Marie-Louise Brandenburg" to "9 Marie-Louise Br". 07:05:59 prints as 07:05, with seconds
        // dropped and not rounded. Each line ends with \r\n, and the trailing newline leaves a
        // last empty element.
        QCOMPARE(
            fileBytes(file).split('\n'),
            QList<QByteArray>({"On Line Report                                                           \r",
                               "*************************************************************************\r",
                               "Name             Date          Time        In/Out  PIN/Card  Door Action \r",
                               "7 Smith  John    2 Mar 2020    08:00       In      Card      Opened      \r",
                               "7 Smith  John    3 Mar 2020    16:30       Out     PIN       Not Opened  \r",
                               "9 Marie-Louise Br3 Mar 2020    07:05       In      Card      Opened      \r", ""}));
    }

    // As the report windows do, the tool needs the default hours for the incomplete hours.
    void itRefusesTheIncompleteHoursWithoutWorkingHours()
    {
        OpenMainDatabase();
        // Clearing MonThu_Hours on every door row leaves no default working hours for the tool to
        // find.
        Db().execute(QStringLiteral("UPDATE DoorsNames_Tbl SET MonThu_Hours = NULL"));
        CloseMainDatabase();
        const Run run = report({env->folder(), QStringLiteral("--kind"), QStringLiteral("3"), QStringLiteral("--save"),
                                env->file(QStringLiteral("x.txt"))});
        QCOMPARE(run.status, 1);
        // Only containment on the raw stderr is checked here, not the count of prefixed lines.
        QVERIFY2(run.err.contains(QStringLiteral("Please Enter Working Hours")), qPrintable(run.err));
        QVERIFY(!QFile::exists(env->file(QStringLiteral("x.txt"))));
    }

    // A file that lost tables gets them back, as the program's opening gives them.
    void aLostTableComesBackBeforeTheReport()
    {
        OpenMainDatabase();
        ReportFixture::addEmployee(4, QStringLiteral("Ann"), QStringLiteral("Lee"));
        CloseMainDatabase();
        {
            auto db = Database::open(env->file(QStringLiteral("GT430.mdb")), {});
            db->execute(QStringLiteral("DROP TABLE tblHolidays"));
            db->execute(QStringLiteral("DROP TABLE tblIni"));
        }
        const QString file = env->file(QStringLiteral("absent.txt"));
        const Run run = report({env->folder(), QStringLiteral("--kind"), QStringLiteral("1"), QStringLiteral("--dates"),
                                QStringLiteral("2020-03-02..2020-03-06"), QStringLiteral("--save"), file});
        // The run must still succeed. stderr mentions the restored tblHolidays, and afterwards
        // tblIni holds one record while tblHolidays is empty.
        QVERIFY2(run.status == 0, qPrintable(run.err));
        QVERIFY2(run.err.contains(QStringLiteral("table tblHolidays")), qPrintable(run.err));
        QVERIFY(QFile::exists(file));
        auto db = Database::open(env->file(QStringLiteral("GT430.mdb")), {});
        QCOMPARE(db->openTable(QStringLiteral("tblIni")).recordCount(), 1);
        QCOMPARE(db->openTable(QStringLiteral("tblHolidays")).recordCount(), 0);
    }

    // From the door to the report: code reads over the cable become a worked interval.
    void codeReadsAtTheDoorMakeTheReport()
    {
        // Employee 12's code '0000004660' corresponds to card number 4660 in the packets below.
        // The database stays open during the passes so that the receive path stores each read.
        OpenMainDatabase();
        Db().execute(QStringLiteral("INSERT INTO tblEmployees (Employee_Number, First_Name, Last_Name, Employee_Code) "
                                    "VALUES (12, 'Ann', 'Smith', '0000004660')"));
        PtyPair line;
        QVERIFY(line.isOpen());
        // The pseudo-terminal is linked into the program folder as COM port 2, which the serial
        // port opens next.
        QVERIFY(line.linkAs(env->folder(), 2));
        SerialCommPort port;
        port.setCommPort(2);
        port.setPortOpen(true);
        // Emptying the input buffer first means the byte count polled below belongs only to the
        // packet just written.
        port.clearInBuffer();
        CodeReadSubscription monitor;
        // Each pass sets the test clock to 3 June 2020 at the given time and writes one code-read
        // packet. It then polls every 200 µs, for up to 2 s, until the port holds all its bytes.
        // One receive tick follows, after which exactly one code-read notice is expected. Sequence
        // numbers 1 to 4 keep the four packets distinct.
        const auto pass = [&](const QTime& at, bool out, uint8_t sequence) {
            env->clock.current = QDateTime(QDate(2020, 6, 3), at);
            PacketBuilder::CodeReadFields f;
            f.cardNumber = 4660;
            f.out = out;
            f.sequence = sequence;
            f.result = PacketBuilder::ResultOpened;
            const QByteArray bytes = PacketBuilder::codeRead(f);
            QVERIFY(line.write(bytes));
            QDeadlineTimer deadline(2000);
            while (port.inBufferCount() < bytes.size() && !deadline.hasExpired())
                QThread::usleep(200);
            ReceiveTick(port);
            QCOMPARE(monitor.takeAll().size(), 1);
        };
        // In at 07:58:12, out at 12:01:40, in at 12:45:00, out at 17:02:59.
        pass(QTime(7, 58, 12), false, 1);
        pass(QTime(12, 1, 40), true, 2);
        pass(QTime(12, 45, 0), false, 3);
        pass(QTime(17, 2, 59), true, 4);
        CloseMainDatabase();

        const QString file = env->file(QStringLiteral("day.txt"));
        const Run run = report({env->folder(), QStringLiteral("--kind"), QStringLiteral("2"), QStringLiteral("--dates"),
                                QStringLiteral("2020-06-01..2020-06-05"), QStringLiteral("--save"), file});
        QCOMPARE(run.status, 0);
        // Three rows: two worked intervals and a total.
        QVERIFY(run.out.startsWith(QStringLiteral("rows 3 ")));
        const QList<QByteArray> lines = fileBytes(file).split('\n');
        QCOMPARE(lines.at(3), QByteArray("12 Smith  Ann            3 Jun 2020 07:58      12:01       4:03         \r"));
        // 12:45 to 17:02 gives 4:17, ignoring the 59 seconds.
        QCOMPARE(lines.at(4), QByteArray("12 Smith  Ann            3 Jun 2020 12:45      17:02       4:17         \r"));
        // 4:03 plus 4:17 makes a total of 8:20.
        QCOMPARE(lines.at(5), QByteArray("12 Smith  Ann            Total                             8:20         \r"));
    }
};

// A test main without a GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(ReportToolTest)
#include "tst_reporttool.moc"

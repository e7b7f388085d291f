/*
 * Tests the online report: FillIn_OnlineReport_Tbl copies reads from the event log into
 * tblOnlineReport for registered employees within the filters' employee and date range, ordered by
 * employee, day and time. A code of 1 becomes In, Card or Opened, and any other value becomes Out,
 * PIN or Not Opened. init opens a fresh world for each test and points the PrintRecord at an A4
 * sheet. The tests then check the table rows, the fixed-width text file built from textFileFor and
 * saveQuery, and the positions and page breaks in the recorded printout.
 */
#include "core/AppState.h"
#include "core/MainDatabase.h"
#include "platform/printing/Printer.h"
#include "platform/text/DateTimeText.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/translation/MldFile.h"
#include "reports/events/OnlineReport.h"
#include "reports/events/OnlineReportFill.h"
#include "tests/reports/events/EventLog.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingPrintBackend.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>

using namespace ReportFixture;
using namespace EventLog;

namespace {

// Filters for employees from..to, given both as numbers and as text, over 1 to 7 March 2026. The
// default range of 1..500 takes in every employee these tests add.
ReportFilters week(int from = 1, int to = 500)
{
    ReportFilters f;
    f.fromEmployee = from;
    f.toEmployee = to;
    f.fromEmployeeText = QString::number(from);
    f.toEmployeeText = QString::number(to);
    f.fromDate = QDate(2026, 3, 1);
    f.toDate = QDate(2026, 3, 7);
    return f;
}

// Reads the six shown columns in AutoNumber order, so comparing these lists also checks the order
// in which the fill wrote its rows.
QList<QStringList> reportRows()
{
    return rows(QStringLiteral("SELECT Employee_Name, Date_CR, Time_CR, Ext_Int_Door, Key_ProxCard, Door_Action "
                               "FROM tblOnlineReport ORDER BY AutoNumber"));
}

// Runs the fill with a throwaway progress counter and returns only whether it succeeded.
bool fill(const ReportFilters& filters = week())
{
    CountingFillShow show;
    return FillIn_OnlineReport_Tbl(filters, show);
}

}

class OnlineReportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Holds what the recording print backend drew; init resets it so no test sees the pages of
    // another.
    PrintRecord record;

    // Uses a fresh report for each call. fillAndPrint returns the number of reads printed, which
    // the tests compare with the number they added.
    int print(const ReportFilters& filters = week())
    {
        OnlineReport report;
        return EventLog::fillAndPrint(report, filters, record);
    }

private slots:
    void init()
    {
        // A new world for each test keeps log rows and dictionary contents from carrying over
        // between tests.
        env = EventLog::openWorld();
        record = PrintRecord{};
        // The reports' count of lines fills an A4 page; on Letter a line breaks sooner (tst_printout).
        record.printable = PrintRecord::A4;
    }
    void cleanup() { env.reset(); }

    // Of the eight reads, four are dropped: employee -1, employee 9 with no register entry, and
    // the reads of 28 Feb and 8 Mar, which fall outside the week. The rest come out as employee 7
    // before 8, Monday before Tuesday and 08:00 before 17:00, whatever order they were added in.
    void theReadsOfRegisteredEmployeesInEmployeeDayAndTimeOrder()
    {
        EventLog::add({.employee = 8, .date = Monday, .time = QStringLiteral("09:00:00")});
        EventLog::add({.employee = 7, .date = Tuesday, .time = QStringLiteral("08:00:00")});
        EventLog::add(
            {.employee = 7, .date = Monday, .time = QStringLiteral("17:00:00"), .in = 2, .card = 2, .door = 2});
        EventLog::add({.employee = 7, .date = Monday, .time = QStringLiteral("08:00:00")});
        EventLog::add({.employee = -1, .date = Monday, .time = QStringLiteral("10:00:00")});
        EventLog::add({.employee = 9, .date = Monday, .time = QStringLiteral("10:00:00")}); // no register entry
        EventLog::add({.employee = 7, .date = QStringLiteral("2026-02-28"), .time = QStringLiteral("10:00:00")});
        EventLog::add({.employee = 7, .date = QStringLiteral("2026-03-08"), .time = QStringLiteral("10:00:00")});
        QVERIFY(fill());
        QCOMPARE(reportRows(), (QList<QStringList>{
                                   {"7 Smith  John", Monday, "08:00:00", "In", "Card", "Opened"},
                                   {"7 Smith  John", Monday, "17:00:00", "Out", "PIN", "Not Opened"},
                                   {"7 Smith  John", Tuesday, "08:00:00", "In", "Card", "Opened"},
                                   {"8 Lee  Ann", Monday, "09:00:00", "In", "Card", "Opened"},
                               }));
        // Narrowing the range to employee 8 leaves one row rather than five, so a fill replaces
        // the earlier rows instead of appending to them.
        QVERIFY(fill(week(8, 8)));
        QCOMPARE(reportRows().size(), 1);
        // A successful fill shows no message box.
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    void codesOtherThanOneGiveTheOtherWord_data()
    {
        QTest::addColumn<QVariant>("code");
        // Covers another nonzero code, a zero and a null value.
        QTest::newRow("2") << QVariant(2);
        QTest::newRow("0") << QVariant(0);
        QTest::newRow("none") << QVariant();
    }

    void codesOtherThanOneGiveTheOtherWord()
    {
        QFETCH(QVariant, code);
        EventLog::add({.employee = 7,
                       .date = Monday,
                       .time = QStringLiteral("08:00:00"),
                       .in = code,
                       .card = code,
                       .door = code});
        QVERIFY(fill());
        // Skips the name, date and time and compares only the three worded code columns.
        QCOMPARE(reportRows().first().mid(3), (QStringList{"Out", "PIN", "Not Opened"}));
    }

    // Reads that exist in the range but belong to no registered employee still make the show start
    // once and end paused once. The fill succeeds and the table stays empty.
    void readsOfUnregisteredNumbersAloneLeaveTheTableEmpty()
    {
        EventLog::add({.employee = -1, .date = Monday, .time = QStringLiteral("10:00:00")});
        EventLog::add({.employee = 9, .date = Monday, .time = QStringLiteral("10:00:00")});
        CountingFillShow show;
        QVERIFY(FillIn_OnlineReport_Tbl(week(), show));
        QCOMPARE(count(QStringLiteral("tblOnlineReport")), 0);
        QCOMPARE(show.starts, 1);
        QCOMPARE(show.pausedEnds, 1);

        CountingFillShow none;
        // Employees 1..5 have no reads at all, so the show is never started or ended.
        QVERIFY(FillIn_OnlineReport_Tbl(week(1, 5), none));
        QCOMPARE(none.starts, 0);
        QCOMPARE(none.pausedEnds + none.abruptEnds, 0);
    }

    // The register decides who is known: a name that reads as the unknown
    // employee's text is still an employee's.
    void anEmployeeNamedLikeTheUnknownIsListed()
    {
        // The German column turns In into Kommen and the unknown-employee text into "Niemand
        // Bekannt", which is the label employee 12 gets from its own name.
        BinaryDict().setContents(MldFile::parse(
            QStringLiteral("LANGUAGES\tEnglish\tDeutsch\nUnknown Employee\tNiemand  Bekannt\nIn\tKommen\n")));
        BinaryDict().setLanguage(1);
        addEmployee(12, QStringLiteral("Bekannt"), QStringLiteral("Niemand"));
        EventLog::add({.employee = 12, .date = Monday, .time = QStringLiteral("08:00:00")});
        QVERIFY(fill());
        QCOMPARE(reportRows(),
                 (QList<QStringList>{{"12 Niemand  Bekannt", Monday, "08:00:00", "Kommen", "Card", "Opened"}}));
    }

    // A fill that fails leaves nothing of the earlier one to pass for its rows.
    void aFailedFillIsReportedAndLeavesTheTableEmpty()
    {
        // The first fill leaves one row. The trigger then aborts every insert, so the second fill
        // returns false, empties the table, ends the show abruptly and raises one box with error
        // number 965.
        EventLog::add({.employee = 7, .date = Monday, .time = QStringLiteral("08:00:00")});
        QVERIFY(fill());
        QCOMPARE(count(QStringLiteral("tblOnlineReport")), 1);
        Db().execute(QStringLiteral("CREATE TRIGGER fails BEFORE INSERT ON tblOnlineReport "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        CountingFillShow show;
        QVERIFY(!FillIn_OnlineReport_Tbl(week(), show));
        QCOMPARE(count(QStringLiteral("tblOnlineReport")), 0);
        QCOMPARE(show.abruptEnds, 1);
        QCOMPARE(env->prompts.boxes.size(), 1);
        QVERIFY(env->prompts.boxes.first().text.startsWith(QStringLiteral("Funcion error#: 965\r")));
    }

    void theTextFile()
    {
        // The long name makes the label "123 Longname  Alexandra", which the 17-character column
        // cuts.
        addEmployee(123, QStringLiteral("Alexandra"), QStringLiteral("Longname"));
        EventLog::add({.employee = 7, .date = Monday, .time = QStringLiteral("08:05:59")});
        EventLog::add(
            {.employee = 123, .date = Tuesday, .time = QStringLiteral("17:30:00"), .in = 2, .card = 2, .door = 2});
        OnlineReport report;
        CountingFillShow show;
        QVERIFY(report.fill(week(), show));
        const QString path = env->file(QStringLiteral("online.txt"));
        // writeReportFile returns 2, the number of data rows. Times lose their seconds: 08:05:59
        // is written as 08:05.
        QCOMPARE(writeReportFile(path, report.textFileFor(week()), report.saveQuery(week())), 2);
        const QByteArray expected =
            line({{"On Line Report", 17}, {"", 14}, {"", 12}, {"", 8}, {"", 10}, {"", 12}}) + QByteArray(73, '*') +
            "\r\n" +
            line({{"Name", 17}, {"Date", 14}, {"Time", 12}, {"In/Out", 8}, {"PIN/Card", 10}, {"Door Action", 12}}) +
            line({{"7 Smith  John", 17}, {"2 Mar 2026", 14}, {"08:05", 12}, {"In", 8}, {"Card", 10}, {"Opened", 12}}) +
            // The label is cut at 17 characters.
            line({{"123 Longname  Ale", 17},
                  {"3 Mar 2026", 14},
                  {"17:30", 12},
                  {"Out", 8},
                  {"PIN", 10},
                  {"Not Opened", 12}});
        // Each line is 17+14+12+8+10+12 = 73 characters plus CR LF, and the star rule is 73 stars
        // plus CR LF. Title, rule, header and two rows make 5 × 75 bytes.
        QCOMPARE(fileBytes(path), expected);
        QCOMPARE(expected.size(), 5 * 75);
    }

    // Rows at X 300; the header's columns at 12 points: Time 2460, In/Out 4620,
    // PIN/Card 6300, Door Action 8100.
    void thePrintoutGroupsTheReadsUnderEachEmployee()
    {
        EventLog::add({.employee = 7, .date = Monday, .time = QStringLiteral("08:05:59")});
        EventLog::add({.employee = 7, .date = Monday, .time = QStringLiteral("17:00:00"), .in = 2, .door = 2});
        EventLog::add({.employee = 8, .date = Tuesday, .time = QStringLiteral("09:00:00"), .card = 2});
        QCOMPARE(print(), 3);
        QCOMPARE(record.pages, 1);
        QCOMPARE(EventLog::textsAt(record, 1, 2460), (QStringList{"Time", "08:05", "17:00", "09:00"}));
        QCOMPARE(EventLog::textsAt(record, 1, 4620), (QStringList{"In/Out", "In", "Out", "In"}));
        QCOMPARE(EventLog::textsAt(record, 1, 6300), (QStringList{"PIN/Card", "Card", "Card", "PIN"}));
        QCOMPARE(EventLog::textsAt(record, 1, 8100), (QStringList{"Door Action", "Opened", "Not Opened", "Opened"}));
        // Reading from Y 2354 downwards at X 300 gives the three row dates and then the footer.
        QCOMPARE(EventLog::textsAt(record, 1, 300, 2354),
                 (QStringList{"2 Mar 2026", "2 Mar 2026", "3 Mar 2026", "Page : 1"}));
        // Each label bold and underlined after three blanks; an empty line under
        // it, and one above every label but the first.
        const PrintRecord::Text* first = record.find(QStringLiteral("7 Smith  John"));
        const PrintRecord::Text* second = record.find(QStringLiteral("8 Lee  Ann"));
        QVERIFY(first && second);
        QVERIFY(first->font.bold && first->font.underline);
        QCOMPARE(first->at.x(), 660.0);
        QCOMPARE(first->at.y(), 2354.0);
        // Lines are 276 apart. The label sits at 2354 and is followed by a blank line, so the
        // first read is at +2 and the second at +3. A blank at +4 comes before Lee's label at +5,
        // with a blank at +6 and Lee's read at +7.
        QCOMPARE(record.find(QStringLiteral("08:05"))->at.y(), 2354.0 + 2 * 276);
        QCOMPARE(second->at.y(), 2354.0 + 5 * 276);
        QCOMPARE(record.find(QStringLiteral("09:00"))->at.y(), 2354.0 + 7 * 276);
    }

    // With its heading, a first page holds 44 reads (on A4; a shorter sheet
    // breaks before its footer); a page is begun only for a line to go on it.
    void aFullPageContinuesOnlyWhenMoreFollows_data()
    {
        QTest::addColumn<int>("reads");
        QTest::addColumn<int>("pages");
        QTest::newRow("44 reads") << 44 << 1;
        QTest::newRow("45 reads") << 45 << 2;
    }

    void aFullPageContinuesOnlyWhenMoreFollows()
    {
        QFETCH(int, reads);
        QFETCH(int, pages);
        record.printable = PrintRecord::A4;
        for (int i = 0; i < reads; ++i)
            EventLog::add({.employee = 7, .date = Monday, .time = DateTimeText::isoTime(QTime(6, 0).addSecs(60 * i))});
        QCOMPARE(print(), reads);
        QCOMPARE(record.pages, pages);
        // Page one holds 44 times in this column in both cases.
        QCOMPARE(EventLog::textsAt(record, 1, 2460, 1802).size(), 44);
        if (pages == 2) {
            // The second page opens with the continuation mark and carries only the overflowing
            // read. The employee's label is not repeated there.
            QCOMPARE(record.onPage(2).first().text, QStringLiteral("Continue --- "));
            QCOMPARE(EventLog::textsAt(record, 2, 2460, 1250), QStringList{"06:44"});
            QVERIFY(!record.textsOnPage(2).contains(QStringLiteral("7 Smith  John")));
        }
    }

    void aNewEmployeeAtTheTopOfAPageHasItsEmptyLineAbove()
    {
        record.printable = PrintRecord::A4;
        // These 44 reads of employee 7 fill page one exactly, so employee 8 starts page two.
        for (int i = 0; i < 44; ++i)
            EventLog::add({.employee = 7, .date = Monday, .time = DateTimeText::isoTime(QTime(6, 0).addSecs(60 * i))});
        EventLog::add({.employee = 8, .date = Monday, .time = QStringLiteral("09:00:00")});
        QCOMPARE(print(), 45);
        QCOMPARE(record.pages, 2);
        const PrintRecord::Text* label = record.find(QStringLiteral("8 Lee  Ann"));
        QCOMPARE(label->page, 2);
        // The label lands one line below 1802, which keeps its blank line above it even at the top
        // of a page.
        QCOMPARE(label->at.y(), 1802.0 + 276);
    }
};

QTEST_MAIN(OnlineReportTest)
#include "tst_onlinereport.moc"

/*
 * Tests the incomplete-hours report (`ExceptReport`): its table fill, its text file and its
 * printout. `init` opens a new database with employees 7 and 8 and 8 default hours before every
 * slot; `cleanup` drops it and restores the C locale. `worked` writes alternating in and out
 * events, and `fill` runs the fill over the week of 1 to 7 March with the default schedule.
 * `tableRows` reads the result back in insertion order. The cases cover which scheduled hours
 * apply, whole-hour comparison, large totals, error messages, sort direction, German text and the
 * printed layout.
 */
#include "core/AppState.h"
#include "platform/text/DateTimeText.h"
#include "reports/events/ExceptReport.h"
#include "reports/events/ExceptReportFill.h"
#include "tests/reports/events/EventLog.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RecordingPrintBackend.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>

using namespace ReportFixture;
using namespace EventLog;

namespace {

// Sunday 1 to Saturday 7 March 2026, ascending unless asked otherwise.
ReportFilters week(SortDirection sort = SortDirection::Ascending)
{
    ReportFilters f;
    f.fromDate = QDate(2026, 3, 1);
    f.toDate = QDate(2026, 3, 7);
    f.sort = sort;
    return f;
}

// In and out again, as many times as times are given.
void worked(int employee, const QString& date, const QStringList& times)
{
    // Even positions are In (1) and odd ones Out (2): 08:00, 12:00, 13:00, 16:20 gives 4:00 + 3:20
    // = 7:20 worked.
    for (qsizetype i = 0; i < times.size(); ++i)
        addEvent(employee, date, times[i] + QStringLiteral(":00"), i % 2 == 0 ? 1 : 2);
}

QString blanks(int n)
{
    return QString(n, QLatin1Char(' '));
}

QList<QStringList> tableRows()
{
    // `AutoNumber` order is the order the fill inserted rows.
    return rows(
        QStringLiteral("SELECT Employee_Number, Date, NumHourNeed, NumHourDid, ExceptHours, Total, GlobalHours, "
                       "IsTotal FROM tblExceptReport ORDER BY AutoNumber"));
}

bool fill(const ReportFilters& filters = week())
{
    CountingFillShow show;
    return FillIn_ExceptReport_Tbl(filters.withDefaultSchedule(), show);
}

}

class IncompleteReportTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Reset in `init`, so each slot sees only its own printout.
    PrintRecord record;

    int print(const ReportFilters& filters = week())
    {
        ExceptReport report;
        return EventLog::fillAndPrint(report, filters, record);
    }

private slots:
    void init()
    {
        env = EventLog::openWorld();
        // A fresh record per slot, so page and text lookups see only this slot's printout.
        record = PrintRecord{};
        appState().DefaultWorkHours = 8;
    }
    void cleanup()
    {
        env.reset();
        // `theTextFileInGerman` changes the default locale; restoring it keeps later slots in C.
        QLocale::setDefault(QLocale::c());
    }

    void theShortDaysOfEachEmployeeAndHisClosingRow()
    {
        worked(7, Monday, {"08:00", "12:00", "13:00", "16:20"});
        worked(7, Tuesday, {"08:00", "17:00"});
        // A lone In has no Out to pair with, so Wednesday counts nothing and is not listed.
        worked(7, Wednesday, {"08:00"}); // no time worked
        worked(7, Thursday, {"08:00", "14:30"});
        worked(8, Monday, {"08:00", "16:00"});
        QVERIFY(fill());
        // Monday 7:20 of 8 misses 0:40, Thursday 6:30 misses 1:30, and Tuesday's 9 hours are not
        // short. The closing row adds 2:10 over 2 days, and `Total` counts the days so far.
        // `GlobalHours` is first In to last Out: 8:20 on Monday. Employee 8 is never short but
        // still gets a closing row of 0:00.
        QCOMPARE(tableRows(),
                 (QList<QStringList>{
                     {"7", Monday, "8", blanks(9) + "7:20", blanks(6) + "0:40", "1", blanks(9) + "8:20", "0"},
                     {"7", Thursday, "8", blanks(9) + "6:30", blanks(6) + "1:30", "2", blanks(9) + "6:30", "0"},
                     {"7", "Total", "", "", blanks(6) + "2:10", "2", "", "1"},
                     {"8", "Total", "", "", blanks(6) + "0:00", "0", "", "1"},
                 }));
        // Names are the number, surname and first name, with two blanks before the first name.
        QCOMPARE(rows(QStringLiteral("SELECT DISTINCT Employee_Name FROM tblExceptReport")),
                 (QList<QStringList>{{"7 Smith  John"}, {"8 Lee  Ann"}}));
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    void theScheduledHours_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QVariant>("own");
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QString>("need");
        QTest::addColumn<QString>("missing");
        const QStringList twoHours{"08:00", "10:00"};
        // clang-format off
        QTest::newRow("the group's hours beat the employee's own") << Monday << QVariant(4) << twoHours << "8" << blanks(6) + "6:00";
        // The group has no Saturday hours, so the own 6 apply: 6 − 2 = 4 missing.
        QTest::newRow("the employee's own where the group has none") << Saturday << QVariant(6) << twoHours << "6" << blanks(6) + "4:00";
        // Own hours of 0 count as none, so the default 12 applies: 12 − 2 = 10 missing.
        QTest::newRow("the default where neither has any") << Saturday << QVariant(0) << twoHours << "12" << blanks(4) + "10:00";
        // A null `QVariant` writes NULL working hours, treated like 0.
        QTest::newRow("no own hours at all") << Saturday << QVariant() << twoHours << "12" << blanks(4) + "10:00";
        // More hours than any group schedules, fewer than the default.
        QTest::newRow("short of the default above every group's hours") << Saturday << QVariant(0) << QStringList{"08:00", "18:00"} << "12" << blanks(6) + "2:00";
        // clang-format on
    }

    void theScheduledHours()
    {
        QFETCH(QString, date);
        QFETCH(QVariant, own);
        QFETCH(QStringList, times);
        QFETCH(QString, need);
        QFETCH(QString, missing);
        appState().DefaultWorkHours = 12;
        // The own hours are bound as a parameter, so each row's `QVariant` (including a null one)
        // goes in as it is.
        Db().execute(QStringLiteral("UPDATE tblEmployees SET WorkingHours = ? WHERE Employee_Number = 7"), {own});
        worked(7, date, times);
        QVERIFY(fill());
        // `IsTotal = 0` keeps the day rows and leaves out the closing row.
        QCOMPARE(rows(QStringLiteral("SELECT NumHourNeed, ExceptHours FROM tblExceptReport WHERE IsTotal = 0")),
                 (QList<QStringList>{{need, missing}}));
    }

    // Only whole hours count: a day short of a whole hour by a minute is short.
    void onlyWholeHoursAreCompared_data()
    {
        QTest::addColumn<QStringList>("times");
        QTest::addColumn<QString>("missing"); // empty: not listed
        // 7:59 worked against 8 whole hours is one minute short.
        QTest::newRow("7:59") << QStringList{"08:00", "15:59"} << blanks(6) + "0:01";
        QTest::newRow("8:00") << QStringList{"08:00", "16:00"} << "";
        // Minutes above the scheduled hours do not make a day short.
        QTest::newRow("8:10") << QStringList{"08:00", "16:10"} << "";
        // 5 minutes worked leaves 8:00 − 0:05 = 7:55 missing.
        QTest::newRow("a few minutes") << QStringList{"08:00", "08:05"} << blanks(6) + "7:55";
        // A single In gives no time worked and no listed day.
        QTest::newRow("no pair") << QStringList{"08:00"} << "";
    }

    void onlyWholeHoursAreCompared()
    {
        QFETCH(QStringList, times);
        QFETCH(QString, missing);
        worked(7, Monday, times);
        QVERIFY(fill());
        const QList<QStringList> days =
            rows(QStringLiteral("SELECT ExceptHours FROM tblExceptReport WHERE IsTotal = 0"));
        // An empty expectation means no day row at all.
        QCOMPARE(days, missing.isEmpty() ? QList<QStringList>{} : QList<QStringList>{{missing}});
    }

    void aHolidayWorkedShortIsListed()
    {
        Db().execute(QStringLiteral("INSERT INTO tblHolidays (Date) VALUES ('2000-03-02')"));
        worked(7, Monday, {"08:00", "12:00"});
        QVERIFY(fill());
        // Two rows: the short Monday and its employee's closing row.
        QCOMPARE(count(QStringLiteral("tblExceptReport")), 2);
    }

    // A year's missing time is more minutes than 16 bits hold.
    void aYearsMissingTimeDoesNotOverflow()
    {
        // 24 scheduled hours from Monday to Friday make every worked day 23 hours short.
        Db().execute(QStringLiteral("UPDATE DoorsNames_Tbl SET MonThu_Hours = 24, Fri_Hours = '24'"));
        QDate d(2025, 1, 6);
        // 41 weekdays from Monday 6 January 2025, jumping 3 days from each Friday; one hour worked
        // each. That leaves 41 × 23 = 943 hours, or 56,580 minutes, above 32,767.
        for (int i = 0; i < 41; ++i, d = d.addDays(d.dayOfWeek() == 5 ? 3 : 1))
            worked(7, DateTimeText::isoDate(d), {"08:00", "09:00"});
        ReportFilters year = week();
        year.fromDate = QDate(2025, 1, 1);
        year.toDate = QDate(2025, 12, 31);
        CountingFillShow show;
        QVERIFY(FillIn_ExceptReport_Tbl(year.withDefaultSchedule(), show));
        // The closing row holds the full 943:00 over 41 days.
        QCOMPARE(rows(QStringLiteral(
                     "SELECT ExceptHours, Total FROM tblExceptReport WHERE IsTotal = 1 AND Employee_Number = 7")),
                 (QList<QStringList>{{blanks(4) + "943:00", "41"}}));
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    // Hours of a group that are no number are said once; that group then has none.
    void badGroupHoursAreReportedOnce()
    {
        // Friday hours that are no number.
        Db().execute(QStringLiteral("UPDATE DoorsNames_Tbl SET Fri_Hours = 'eight'"));
        Db().execute(QStringLiteral("UPDATE tblEmployees SET WorkingHours = 6 WHERE Employee_Number = 7"));
        // Two Fridays in range. With the group's Friday hours unusable, own 6 hours apply: 6 − 5 =
        // 1 short on each Friday.
        worked(7, QStringLiteral("2026-02-27"), {"08:00", "13:00"});
        worked(7, QStringLiteral("2026-03-06"), {"08:00", "13:00"});
        worked(7, Monday, {"08:00", "13:00"});
        ReportFilters twoWeeks = week();
        twoWeeks.fromDate = QDate(2026, 2, 23);
        QVERIFY(fill(twoWeeks));
        // Only one message, although two Fridays meet the bad hours.
        QCOMPARE(env->prompts.boxes.size(), 1);
        QVERIFY(env->prompts.boxes.first().text.startsWith(QStringLiteral("Funcion error#: 2902\r")));
        // Friday rows need 6 (own hours) and Monday needs the group's 8; rows run in date order.
        QCOMPARE(rows(QStringLiteral("SELECT Date, NumHourNeed FROM tblExceptReport WHERE IsTotal = 0")),
                 (QList<QStringList>{{"2026-02-27", "6"}, {Monday, "8"}, {"2026-03-06", "6"}}));
    }

    void aFailedFillIsReportedAndLeavesTheTableEmpty()
    {
        worked(7, Monday, {"08:00", "12:00"});
        QVERIFY(fill());
        QVERIFY(count(QStringLiteral("tblExceptReport")) > 0);
        // Every later insert into the table aborts, so the next fill fails part-way.
        Db().execute(QStringLiteral("CREATE TRIGGER fails BEFORE INSERT ON tblExceptReport "
                                    "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        CountingFillShow show;
        QVERIFY(!FillIn_ExceptReport_Tbl(week().withDefaultSchedule(), show));
        // The rows of the earlier successful fill are gone too.
        QCOMPARE(count(QStringLiteral("tblExceptReport")), 0);
        QCOMPARE(env->prompts.boxes.size(), 1);
        QVERIFY(env->prompts.boxes.first().text.startsWith(QStringLiteral("Funcion error#: 852\r")));
        // The progress display is ended abruptly exactly once.
        QCOMPARE(show.abruptEnds, 1);
    }

    // A working-hours fill that fails leaves no incomplete hours either.
    void aFailedWorkingHoursFillLeavesTheTableEmpty()
    {
        worked(7, Monday, {"08:00", "12:00"});
        QVERIFY(fill());
        QVERIFY(count(QStringLiteral("tblExceptReport")) > 0);
        // A time that is no time makes the working-hours step fail.
        addEvent(7, Tuesday, QStringLiteral("later"), 1);
        QVERIFY(!fill());
        // The earlier fill's rows are gone.
        QCOMPARE(count(QStringLiteral("tblExceptReport")), 0);
        QCOMPARE(env->prompts.boxes.size(), 1);
        QVERIFY(env->prompts.boxes.first().text.startsWith(QStringLiteral("Funcion error#: 1012\r")));
    }

    // Every row, employees never short included; each closing row last in
    // its employee's rows in either direction; the legend cut at 17.
    void theTextFile_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::newRow("ascending") << false;
        QTest::newRow("descending") << true;
    }

    void theTextFile()
    {
        QFETCH(bool, descending);
        worked(7, Monday, {"08:00", "15:00"});
        worked(7, Tuesday, {"08:00", "12:00"});
        worked(8, Monday, {"08:00", "16:00"});
        ExceptReport report;
        ReportFilters filters = week(descending ? SortDirection::Descending : SortDirection::Ascending);
        // These texts appear in the title as `Emp : 1 - 500`.
        filters.fromEmployeeText = QStringLiteral("1");
        filters.toEmployeeText = QStringLiteral("500");
        CountingFillShow show;
        QVERIFY(report.fill(filters.withDefaultSchedule(), show));
        const QString path = env->file(QStringLiteral("incomplete.txt"));
        // Four rows go into the file: two days and two closing rows.
        QCOMPARE(writeReportFile(path, report.textFileFor(filters), report.saveQuery(filters)), 4);
        const QByteArray monday = line(
            {{"7 Smith  John", 17}, {"2 Mar 2026", 14}, {"8", 16}, {blanks(9) + "7:00", 16}, {blanks(6) + "1:00", 16}});
        const QByteArray tuesday = line(
            {{"7 Smith  John", 17}, {"3 Mar 2026", 14}, {"8", 16}, {blanks(9) + "4:00", 16}, {blanks(6) + "4:00", 16}});
        // Fields are 17 + 14 + 16 + 16 + 16 = 79 characters plus CR LF, 81 bytes. Eight lines:
        // title, stars, header, two days, two closing rows and the legend cut to 17.
        const QByteArray expected =
            line({{"Incomplete Hours", 17},
                  {" Report", 14},
                  {"Date: 1 Mar 2026", 16},
                  {" - 7 Mar 2026", 16},
                  {"Emp : 1 - 500", 16}}) +
            QByteArray(79, '*') + "\r\n" +
            line({{"Name", 17}, {"Date", 14}, {"Schedual Hours", 16}, {"Actual Hours", 16}, {"Missing Hours", 16}}) +
            (descending ? tuesday + monday : monday + tuesday) +
            line({{"7 Smith  John", 17}, {"Total", 14}, {"", 16}, {"", 16}, {blanks(6) + "5:00", 16}}) +
            line({{"8 Lee  Ann", 17}, {"Total", 14}, {"", 16}, {"", 16}, {blanks(6) + "0:00", 16}}) +
            line({{"(*)Incompleted Da", 17}, {"", 14}, {"", 16}, {"", 16}, {"", 16}});
        QCOMPARE(fileBytes(path), expected);
        // 8 × 81 = 648 bytes.
        QCOMPARE(expected.size(), 8 * 81);
    }

    // In German under de_DE: the days with four-digit years, and the first day
    // of the range whole beside its word in the title, the blank between them
    // giving way.
    void theTextFileInGerman()
    {
        TestEnvironment::useGerman();
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        worked(7, Monday, {"08:00", "15:00"});
        ExceptReport report;
        ReportFilters filters = week();
        filters.fromEmployeeText = QStringLiteral("1");
        filters.toEmployeeText = QStringLiteral("500");
        CountingFillShow show;
        QVERIFY(report.fill(filters.withDefaultSchedule(), show));
        const QString path = env->file(QStringLiteral("incomplete.txt"));
        // Monday's row and employee 7's closing row; employee 8 has no events.
        QCOMPARE(writeReportFile(path, report.textFileFor(filters), report.saveQuery(filters)), 2);
        // Splitting on LF leaves each line's CR at its end.
        const QList<QByteArray> lines = fileBytes(path).split('\n');
        // `Datum:01.03.2026` is exactly 16 characters, the field width, so the blank after the
        // word is dropped rather than the date being cut.
        QCOMPARE(lines.at(0), QByteArray("Unvollst\xE4"
                                         "ndige St Bericht      Datum:01.03.2026 - 07.03.2026   MA : 1 - 500    \r"));
        QCOMPARE(lines.at(3) + '\n', line({{"7 Smith  John", 17},
                                           {"02.03.2026", 14},
                                           {"8", 16},
                                           {blanks(9) + "7:00", 16},
                                           {blanks(6) + "1:00", 16}}));
    }

    // The header's columns at X 300: Schedule Hours 2580, Actual Hours 4860,
    // Missing Hours 6900, Global Hours 9060.
    void thePrintoutShowsTheShortDaysAndTheirTotals()
    {
        worked(7, Monday, {"08:00", "15:00"});
        worked(7, Tuesday, {"08:00", "12:00"});
        worked(8, Monday, {"08:00", "16:00"}); // never short: not printed
        addEmployee(9, QStringLiteral("Bo"), QStringLiteral("Nye"));
        worked(9, Monday, {"09:00", "16:30"});
        // Five rows: three short days and the closing rows of employees 7 and 9.
        QCOMPARE(print(), 5);
        QCOMPARE(record.pages, 1);
        QVERIFY(!record.find(QStringLiteral("8 Lee  Ann")));
        // Below Y 2354 only the body remains; the scheduled hours print right-aligned.
        QCOMPARE(EventLog::textsAt(record, 1, 2580, 2354), (QStringList{"     8", "     8", "     8"}));
        QCOMPARE(EventLog::textsAt(record, 1, 4860, 2354),
                 (QStringList{blanks(9) + "7:00", blanks(9) + "4:00", blanks(9) + "7:30"}));
        QCOMPARE(EventLog::textsAt(record, 1, 6900, 2354),
                 (QStringList{blanks(6) + "1:00", blanks(6) + "4:00", blanks(6) + "0:30"}));
        QCOMPARE(EventLog::textsAt(record, 1, 9060, 2354),
                 (QStringList{blanks(9) + "7:00", blanks(9) + "4:00", blanks(9) + "7:30"}));
        // The rule drawn above each closing line: 65 equals signs.
        const QString rule(65, QLatin1Char('='));
        // Below Y 2300 at X 300: each name, its dates, a rule, its closing line, then the legend
        // and page number.
        QCOMPARE(EventLog::textsAt(record, 1, 300, 2300),
                 (QStringList{"7 Smith  John", "2 Mar 2026", "3 Mar 2026", rule,
                              "7 Smith  John Incompleted      5:00 Hours.", "9 Nye  Bo", "2 Mar 2026", rule,
                              "9 Nye  Bo Incompleted      0:30 Hours.", "(*) Incompleted Data", "Page : 1"}));
        const PrintRecord::Text* name = record.find(QStringLiteral("9 Nye  Bo"));
        // Names print bold and underlined. Two line steps of 276 separate the previous closing
        // line from this name.
        QVERIFY(name->font.bold && name->font.underline);
        // An empty line stands between the first block and the second name.
        QCOMPARE(name->at.y(),
                 record.find(QStringLiteral("7 Smith  John Incompleted      5:00 Hours."))->at.y() + 2 * 276);
    }

    void thePrintedTotalStaysLastWhenSortedDownwards()
    {
        worked(7, Monday, {"08:00", "15:00"});
        worked(7, Tuesday, {"08:00", "12:00"});
        // Two days and a closing row.
        QCOMPARE(print(week(SortDirection::Descending)), 3);
        // Sorted downwards, Tuesday's 4:00 comes before Monday's 1:00.
        QCOMPARE(EventLog::textsAt(record, 1, 6900, 2354), (QStringList{blanks(6) + "4:00", blanks(6) + "1:00"}));
        // Index 4 is still the closing line: after the name, the two dates and the rule.
        QCOMPARE(EventLog::textsAt(record, 1, 300, 2300).at(4),
                 QStringLiteral("7 Smith  John Incompleted      5:00 Hours."));
    }
};

// Unlike the other tests, builds `main` with a full GUI application.
QTEST_MAIN(IncompleteReportTest)
#include "tst_incompletereport.moc"

/*
 * Checks the fixed-width text files that reports save: exact bytes for several kinds, names in the
 * Windows code page, the place and length of every field under three locales, totals too wide for
 * their fields, and the file's mode. It also checks that a failed save keeps the old file or
 * leaves none. week gives the filters, line pads and cuts each field and ends it with CR LF, and
 * save fills a report and writes its file. fieldsOf cuts a written line back into fields. init
 * gives each test employee 7 with four Monday reads.
 */
#include "core/AppState.h"
#include "core/ReportKind.h"
#include "platform/db/Database.h"
#include "platform/db/ForwardQuery.h"
#include "reports/framework/ReportCatalog.h"
#include "reports/framework/ReportTextFile.h"
#include "reports/hours/LateReport.h"
#include "tests/reports/events/EventLog.h"
#include "tests/support/FailureOf.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileMode.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtTest>

using namespace ReportFixture;

namespace {

// 2 March 2026 is a Monday; week runs from Sunday 1 to Saturday 7 March and holds both days.
const QString Monday = QStringLiteral("2026-03-02");
const QString Tuesday = QStringLiteral("2026-03-03");

ReportFilters week(SortDirection sort = SortDirection::Ascending)
{
    ReportFilters f;
    f.fromDate = QDate(2026, 3, 1);
    f.toDate = QDate(2026, 3, 7);
    f.sort = sort;
    return f;
}

QByteArray line(std::initializer_list<std::pair<const char*, int>> fields)
{
    QByteArray bytes;
    for (const auto& [text, width] : fields)
        bytes += QByteArray(text).leftJustified(width, ' ', true);
    return bytes + "\r\n";
}

// Fills and saves a report as the windows and the tool do.
int save(int kind, const QString& path, const ReportFilters& filters = week())
{
    const auto report = makeReport(kind);
    CountingFillShow show;
    // Returns -1 when the fill fails. The fill takes the filters with the default schedule, while
    // the save query takes them as given.
    if (!report->fill(filters.withDefaultSchedule(), show))
        return -1;
    // The result is the count of records written, which the tests compare with the rows: two rows
    // and a total give 3.
    return writeReportFile(path, report->textFile(), report->saveQuery(filters));
}

// Three employees over the turn of the year, every weekday from 22 December
// 2025 to 9 January 2026: a whole day; a late and short one; an In alone on
// odd days (an incomplete day, an absence on even ones); a read refused and
// an unknown card at the door.
ReportFilters generatedRegister()
{
    addEmployee(1, QStringLiteral("Anna"), QStringLiteral("Ax"));
    addEmployee(2, QStringLiteral("Maximiliane"), QStringLiteral("Hohenzollern-Sigmaringen"));
    addEmployee(3, QStringLiteral("Bo"), QStringLiteral("Li"));
    // The reads are inserted in one transaction, committed before the filters are returned.
    Transaction rows(Db());
    // The range holds 15 weekdays: 22 to 26 and 29 to 31 December, 1 and 2 January, then 5 to 9
    // January.
    for (QDate d(2025, 12, 22); d <= QDate(2026, 1, 9); d = d.addDays(1)) {
        if (d.dayOfWeek() > 5)
            continue;
        const QString day = d.toString(Qt::ISODate);
        // The lambda takes day by reference, so each call uses the current loop day.
        const auto read = [&](int employee, const char* time, int in) {
            EventLog::add({.employee = employee, .date = day, .time = QString::fromLatin1(time), .in = in});
        };
        // Anna reads from 08:00 to 17:00. Maximiliane, whose long name fills the name field, reads
        // from 08:45 to 12:00.
        read(1, "08:00:00", 1);
        read(1, "17:00:00", 2);
        read(2, "08:45:00", 1);
        read(2, "12:00:00", 2);
        // Bo reads only on odd days of the month, so 30 December, an even day, is one of his
        // absent days.
        if (d.day() % 2 == 1)
            read(3, "09:10:00", 1);
        // Every weekday also has a refused read for Anna at slot 12 and a read with an unknown
        // ten-digit code, so the unauthorized report has rows.
        EventLog::add(
            {.employee = 1, .date = day, .time = QStringLiteral("07:00:00"), .door = 2, .reason = 2, .slot = 12});
        EventLog::add({.employee = -1,
                       .date = day,
                       .time = QStringLiteral("07:30:00"),
                       .door = 2,
                       .reason = 3,
                       .slot = 65535,
                       .code = QStringLiteral("4294967295")});
    }
    rows.commit();
    ReportFilters filters;
    filters.fromDate = QDate(2025, 12, 22);
    filters.toDate = QDate(2026, 1, 9);
    // The employee range is given here only as text.
    filters.fromEmployeeText = QStringLiteral("1");
    filters.toEmployeeText = QStringLiteral("500");
    return filters;
}

// The fields of a line by their widths, read as the single-byte text they are.
QStringList fieldsOf(const QByteArray& line, const QList<int>& widths)
{
    QStringList fields;
    int at = 0;
    // Fields lie end to end: with widths {15, 10}, the first is bytes 0 to 14 and the second bytes
    // 15 to 24.
    for (int width : widths) {
        // Latin-1 maps each byte to one character, so a field's length in characters equals its
        // width in bytes.
        fields << QString::fromLatin1(line.mid(at, width));
        at += width;
    }
    return fields;
}

}

class ReportFilesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        env->openNewDatabase();
        // Lateness is measured against this 08:00 start.
        appState().DefaultStartTime = QStringLiteral("08:00");
        addEmployee(7, QStringLiteral("John"), QStringLiteral("Smith"));
        // Each string holds the time in its first eight characters and the direction in its last,
        // 1 for In and 2 for Out. Two spans of 4:00 make Monday's 8:00.
        for (const char* e : {"08:00:00 1", "12:00:00 2", "13:00:00 1", "17:00:00 2"})
            addEvent(7, Monday, QString::fromLatin1(e).left(8), QString::fromLatin1(e).right(1).toInt());
    }
    void cleanup()
    {
        env.reset();
        QLocale::setDefault(QLocale::c());
    }

    void fieldsArePaddedCutAndCodedInTheWindowsCodePage()
    {
        // "abcdef" is cut to three characters. "Grüße" is cut to four, whose ü and ß are the
        // single bytes FC and DF. "€" becomes the byte 80 and a blank. That is nine bytes and CR
        // LF in all.
        QCOMPARE(fixedWidthLine({3, 4, 2}, {QStringLiteral("abcdef"), QStringLiteral("Grüße"), QStringLiteral("€")}),
                 QByteArray("abcGr\xFC\xDF\x80 \r\n"));
        // A character outside the code page becomes "?", and a field with no value is all blanks:
        // "?" and a blank, then three blanks.
        QCOMPARE(fixedWidthLine({2, 3}, {QStringLiteral("\u4E2D")}), QByteArray("?    \r\n"));
    }

    // Stored names beyond ASCII are coded and cut by their characters, not their bytes.
    void storedTextsAreCodedInTheWindowsCodePage()
    {
        addEmployee(9, QStringLiteral("J\u00FCrgen"), QStringLiteral("M\u00FCller-L\u00FCdenscheidt"));
        addEvent(9, Monday, QStringLiteral("08:00:00"), 1);
        const QString path = env->file(QStringLiteral("names.txt"));
        ReportFilters nine = week();
        nine.fromEmployee = 9;
        // The result 2 is the Monday row and the total.
        QCOMPARE(save(ReportKinds::HoursDetails, path, nine), 2);
        // The name field holds 25 characters: "9 ", the 19 of the surname, two blanks and "J\xFC".
        // Each umlaut is one byte, so the cut falls just after the last one.
        const QByteArray name = QByteArray("9 M\xFCller-L\xFC") + "denscheidt  J\xFC";
        const QList<QByteArray> lines = fileBytes(path).split('\n');
        // Index 3 is the first record, after title, rule and heading, and the '\n' that split took
        // is put back. With only an In at 08:00, Out and the subtotal stay blank.
        QCOMPARE(lines.value(3) + '\n',
                 line({{name.constData(), 25}, {"2 Mar 2026", 11}, {"08:00", 11}, {"", 11}, {"", 14}}));
    }

    void workingHoursDetails()
    {
        const QString path = env->file(QStringLiteral("details.txt"));
        QCOMPARE(save(ReportKinds::HoursDetails, path), 3);
        const QByteArray expected =
            line({{"Working Hours Details", 25}, {" Report", 11}, {"", 11}, {"", 11}, {"", 14}}) + QByteArray(72, '*') +
            "\r\n" + line({{"Name", 25}, {"Date", 11}, {"In", 11}, {"Out", 11}, {"Sub Total", 14}}) +
            line({{"7 Smith  John", 25}, {"2 Mar 2026", 11}, {"08:00", 11}, {"12:00", 11}, {" 4:00", 14}}) +
            line({{"7 Smith  John", 25}, {"2 Mar 2026", 11}, {"13:00", 11}, {"17:00", 11}, {" 4:00", 14}}) +
            line({{"7 Smith  John", 25}, {"Total", 11}, {"", 11}, {"", 11}, {" 8:00", 14}});
        QCOMPARE(fileBytes(path), expected);
        // Each line is the 72 bytes of the widths plus CR LF, 74 in all, and the file has six
        // lines: 6 × 74 = 444.
        QCOMPARE(expected.size(), 444);
    }

    void lateArrival()
    {
        addEmployee(8, QStringLiteral("Ann"), QStringLiteral("Lee"));
        // Ann's 07:59 is before the start and John's Monday In at 08:00 is on time, so only
        // Tuesday's 08:25:10 is late: 0:25, with the seconds dropped.
        addEvent(8, Monday, QStringLiteral("07:59:00"), 1);
        addEvent(7, Tuesday, QStringLiteral("08:25:10"), 1);
        const QString path = env->file(QStringLiteral("late.txt"));
        QCOMPARE(save(ReportKinds::LateArrival, path), 3);
        const QByteArray expected =
            line({{"Late Arrival", 15}, {" Report ", 10}, {"", 15}, {"", 15}, {"", 7}, {"", 15}}) +
            QByteArray(62, '*') + QByteArray(15, ' ') + "\r\n" +
            line({{"Name", 15}, {"Date", 10}, {"Schedual Start", 15}, {"Actual Start", 15}, {"Late", 7}, {"", 15}}) +
            line({{"7 Smith  John", 15},
                  {"3 Mar 2026", 10},
                  {" 08:00", 15},
                  {" 08:25:10", 15},
                  {"  0:25", 7},
                  {"", 15}}) +
            line({{"7 Smith  John", 15}, {"Total", 10}, {" ", 15}, {" ", 15}, {"  0:25", 7}, {"", 15}}) +
            // Never late: in the file by the total row alone.
            line({{"8 Lee  Ann", 15}, {"Total", 10}, {" ", 15}, {" ", 15}, {"  0:00", 7}, {"", 15}});
        QCOMPARE(fileBytes(path), expected);
        QCOMPARE(expected.size(), 6 * 79);
    }

    // A short date wider than the date's field ("10 Mar 2026" in the C
    // locale) is written as stored rather than with its year cut.
    void aDayWiderThanItsFieldIsWrittenAsStored()
    {
        addEvent(7, QStringLiteral("2026-03-10"), QStringLiteral("08:25:10"), 1);
        ReportFilters days = week();
        days.fromDate = QDate(2026, 3, 9);
        days.toDate = QDate(2026, 3, 13);
        const QString path = env->file(QStringLiteral("late.txt"));
        QCOMPARE(save(ReportKinds::LateArrival, path, days), 2);
        // The ISO date fills the ten-byte field exactly.
        QCOMPARE(fileBytes(path).split('\n').at(3) + '\n', line({{"7 Smith  John", 15},
                                                                 {"2026-03-10", 10},
                                                                 {" 08:00", 15},
                                                                 {" 08:25:10", 15},
                                                                 {"  0:25", 7},
                                                                 {"", 15}}));
    }

    void workingHoursTotal()
    {
        // Tuesday has only an In, so its row has no hours and John's totals carry the (*) mark.
        addEvent(7, Tuesday, QStringLiteral("08:00:00"), 1);
        const QString path = env->file(QStringLiteral("total.txt"));
        QCOMPARE(save(ReportKinds::HoursTotal, path), 3);
        const QByteArray expected =
            line({{"   Working Hours", 20}, {"Total Report ", 14}, {"", 14}, {"", 14}}) + QByteArray(62, '*') + "\r\n" +
            line({{"Name", 20}, {"Date", 14}, {"Actual Hours", 14}, {"Global Hours", 14}}) +
            line({{"7 Smith  John", 20}, {"2 Mar 2026", 14}, {"         8:00", 14}, {"         9:00", 14}}) +
            line({{"7 Smith  John", 20}, {"3 Mar 2026", 14}, {"", 14}, {"", 14}}) +
            line({{"7 Smith  John", 20}, {"Total", 14}, {"     (*) 8:00", 14}, {"     (*) 9:00", 14}}) +
            line({{"(*)Incompleted Data", 20}, {"", 14}, {"", 14}, {"", 14}});
        QCOMPARE(fileBytes(path), expected);
    }

    // Whichever way the days run, an employee's total row closes his rows.
    void theTotalRowStaysLastWhenSortedDownwards()
    {
        // Two late days, Tuesday and Wednesday, put two rows and a total in the file.
        addEvent(7, Tuesday, QStringLiteral("08:40:00"), 1);
        addEvent(7, QStringLiteral("2026-03-04"), QStringLiteral("08:50:00"), 1);
        const QString path = env->file(QStringLiteral("late.txt"));
        QCOMPARE(save(ReportKinds::LateArrival, path, week(SortDirection::Descending)), 3);
        const QList<QByteArray> lines = fileBytes(path).split('\n');
        // Bytes 15 to 24 are each line's date field. Sorted downwards, Wednesday comes before
        // Tuesday and the total follows both.
        QCOMPARE(lines.at(3).mid(15, 10), QByteArray("4 Mar 2026"));
        QCOMPARE(lines.at(4).mid(15, 10), QByteArray("3 Mar 2026"));
        QCOMPARE(lines.at(5).mid(15, 10), QByteArray("Total     "));
        const auto report = makeReport(ReportKinds::LateArrival);
        // The preview's query also ends with the total row.
        QCOMPARE(rows(report->previewQuery(week(SortDirection::Descending)).sql).last().at(3), QStringLiteral("Total"));
    }

    // Every line of every kind's file has the length of its record, and each
    // field stands at its place: a reader that takes the fields by their
    // offsets finds a day, a time or hours where they belong, whole, under the
    // short dates of English, German and the C locale.
    void everyFieldStandsAtItsPlace_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QByteArray>("rule");
        QTest::addColumn<int>("closingLines");
        QTest::addColumn<int>("dateField");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("wideDay");
        // A day: a short date with its four-digit year, or as stored.
        const QString day =
            QStringLiteral("(\\d{1,2}/\\d{1,2}/\\d{4}|\\d{2}\\.\\d{2}\\.\\d{4}|\\d{1,2} [A-Z][a-z]{2} \\d{4}|"
                           "\\d{4}-\\d{2}-\\d{2})");
        const QString dayOrTotal = QStringLiteral("(") + day + QStringLiteral("|Total|Summe) *");
        const QString any = QStringLiteral(".*");
        const QString words = QStringLiteral("\\D*");
        // A field of hours may hold the (*) mark and an h:mm value, each optional, with blanks
        // around them.
        const QString hours = QStringLiteral(" *(\\(\\*\\))? *(\\d+:\\d\\d)? *");
        const QString clock = QStringLiteral("(\\d\\d:\\d\\d)? *");
        const QString blank = QStringLiteral(" *");
        // widths are each field's bytes and fields the pattern each must match. rule is the second
        // line, closingLines counts the lines after the records, and dateField is the field that
        // holds the day.
        struct Kind {
            const char* name;
            int kind;
            QList<int> widths;
            QStringList fields;
            QByteArray rule;
            int closingLines;
            int dateField = 1;
        };
        // clang-format off
        const Kind kinds[] = {
            {"on-line events", ReportKinds::OnLine, {17, 14, 12, 8, 10, 12},
             {any, day + blank, clock, words, words, words}, QByteArray(73, '*'), 0},
            {"absence", ReportKinds::Absence, {40, 40},
             {any, QStringLiteral("(") + day + QStringLiteral("|--Absence All Days--|--Alle Tage abwesend--) *")}, QByteArray(80, '*'), 0},
            {"working hours", ReportKinds::HoursDetails, {25, 11, 11, 11, 14},
             {any, dayOrTotal, clock, clock, hours}, QByteArray(72, '*'), 0},
            {"incomplete hours", ReportKinds::IncompleteHours, {17, 14, 16, 16, 16},
             {any, dayOrTotal, QStringLiteral("\\d* *"), hours, hours}, QByteArray(79, '*'), 1},
            {"late arrival", ReportKinds::LateArrival, {15, 10, 15, 15, 7, 15},
             {any, dayOrTotal, QStringLiteral(" ") + clock, QStringLiteral(" (\\d\\d:\\d\\d:\\d\\d)? *"), hours, QString(15, QLatin1Char(' '))},
             QByteArray(62, '*') + QByteArray(15, ' '), 0},
            {"unauthorized access", ReportKinds::Unauthorized, {13, 8, 15, 6, 11, 14, 14},
             {day + blank, clock, any, QStringLiteral(" *\\d+ *"), QStringLiteral("\\d* *"), words, words},
             QByteArray(75, '*') + QByteArray(6, ' '), 0, 0},
            {"working hours totals", ReportKinds::HoursTotal, {20, 14, 14, 14},
             {any, dayOrTotal, hours, hours}, QByteArray(62, '*'), 1},
        };
        // The day 30 December 2025 where the field has room for its short date.
        const std::pair<const char*, const char*> locales[] = {
            {"en_US", "12/30/2025"}, {"de_DE", "30.12.2025"}, {"C", "30 Dec 2025"}};
        // clang-format on
        for (const Kind& k : kinds)
            for (const auto& [locale, wideDay] : locales)
                QTest::addRow("%s, %s", k.name, locale)
                    << k.kind << k.widths << k.fields << k.rule << k.closingLines << k.dateField
                    << QString::fromLatin1(locale) << QString::fromLatin1(wideDay);
    }

    void everyFieldStandsAtItsPlace()
    {
        QFETCH(int, kind);
        QFETCH(QList<int>, widths);
        QFETCH(QStringList, fields);
        QFETCH(QByteArray, rule);
        QFETCH(int, closingLines);
        QFETCH(int, dateField);
        QFETCH(QString, locale);
        QFETCH(QString, wideDay);
        // German also needs useGerman, as the German words "Summe" and "--Alle Tage abwesend--" in
        // the patterns show.
        QLocale::setDefault(QLocale(locale));
        if (locale == QLatin1String("de_DE"))
            TestEnvironment::useGerman();
        appState().DefaultWorkHours = 8;
        const ReportFilters filters = generatedRegister();
        const auto report = makeReport(kind);
        CountingFillShow show;
        QVERIFY(report->fill(filters, show));
        const QString path = env->file(QStringLiteral("register.txt"));
        // rows is the count of records the file holds.
        const int rows = writeReportFile(path, report->textFileFor(filters), report->saveQuery(filters));
        // More than five records shows that the register reached the file, not only the heading.
        QVERIFY2(rows > 5, qPrintable(QString::number(rows)));

        QList<QByteArray> lines = fileBytes(path).split('\n');
        // The file ends with CR LF, so splitting on '\n' leaves an empty last piece.
        QCOMPARE(lines.takeLast(), QByteArray());
        // Three lines (title, rule and heading) come before the records, and closingLines lines
        // come after them.
        QCOMPARE(lines.size(), 3 + rows + closingLines);
        // length starts at 2 for CR LF. A split line keeps its '\r', so its size plus 1 is the
        // record length.
        int length = 2;
        for (int width : widths)
            length += width;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QVERIFY2(lines[i].size() + 1 == length && lines[i].endsWith('\r'), lines[i].constData());
            // The '\r' stands only at the end, so no field holds a line break.
            QVERIFY2(lines[i].indexOf('\r') == lines[i].size() - 1, lines[i].constData());
        }
        QCOMPARE(lines[1], rule + '\r');

        // The day each report has in the register, by its date field.
        const int dateWidth = widths.at(dateField);
        // A date field too narrow for the locale's short date holds the ISO date. In C, late
        // arrival's 10 bytes cannot hold "30 Dec 2025", so "2025-12-30" is expected, while working
        // hours' 11 bytes can hold it.
        const QString expectedDay = wideDay.size() <= dateWidth ? wideDay : QStringLiteral("2025-12-30");
        bool daySeen = false;
        // Only the records are matched; the closing lines follow other rules.
        for (qsizetype i = 3; i < 3 + rows; ++i) {
            const QStringList values = fieldsOf(lines[i], widths);
            for (qsizetype f = 0; f < fields.size(); ++f) {
                // The anchored pattern must match the whole field, so a value that spills into its
                // neighbour fails.
                const QRegularExpression field(QRegularExpression::anchoredPattern(fields[f]));
                QVERIFY2(field.match(values[f]).hasMatch(),
                         qPrintable(QStringLiteral("field %1 \"%2\" of: %3")
                                        .arg(f + 1)
                                        .arg(values[f], QString::fromLatin1(lines[i]))));
            }
            // The field is trimmed of its padding before it is compared with the day.
            daySeen = daySeen || values[dateField].trimmed() == expectedDay;
        }
        QVERIFY2(daySeen, qPrintable(expectedDay));
    }

    // Totals of 10 000 hours and more, and a lateness of 100 hours and more,
    // are written whole in their fields: the leading blanks give way, never a
    // digit, and the lines keep their length. A lateness too long for its
    // field even without its blanks fills it with "#".
    void hoursOfFiveDigitsStandWhole()
    {
        // Every day a working day from midnight, for 424 days.
        setGroupStartTimes(QStringLiteral("00:00"), QStringLiteral("00:00"), QStringLiteral("00:00"),
                           QStringLiteral("00:00"));
        addEmployee(4, QStringLiteral("Ida"), QStringLiteral("Day"));
        addEmployee(5, QStringLiteral("Lou"), QStringLiteral("Late"));
        addEmployee(6, QStringLiteral("Nat"), QStringLiteral("Night"));
        {
            Transaction rows(Db());
            for (QDate d(2025, 1, 1); d <= QDate(2026, 2, 28); d = d.addDays(1)) {
                const QString day = d.toString(Qt::ISODate);
                // Ida and Nat read from 00:00 to 23:59 on each of the 424 days, 10168:56 each.
                for (int employee : {4, 6}) {
                    addEvent(employee, day, QStringLiteral("00:00:00"), 1);
                    addEvent(employee, day, QStringLiteral("23:59:00"), 2);
                }
                // Against the midnight start, Lou is 20 hours late each day, 8480:00 in all,
                // exactly the seven bytes of the lateness field.
                addEvent(5, day, QStringLiteral("20:00:00"), 1);
                addEvent(5, day, QStringLiteral("23:00:00"), 2);
            }
            // One In alone marks Nat's total incomplete.
            addEvent(6, QStringLiteral("2025-06-02"), QStringLiteral("23:59:30"), 1);
            addEmployee(8, QStringLiteral("Kim"), QStringLiteral("Owl"));
            // Kim has only an In at 23:59 each day. 23:59 late over 424 days is again 10168:56,
            // eight characters, one too many for seven, so the field fills with "#".
            for (QDate d(2025, 1, 1); d <= QDate(2026, 2, 28); d = d.addDays(1))
                addEvent(8, d.toString(Qt::ISODate), QStringLiteral("23:59:00"), 1);
            rows.commit();
        }
        ReportFilters filters;
        filters.fromDate = QDate(2025, 1, 1);
        filters.toDate = QDate(2026, 2, 28);
        filters.fromEmployee = 4;
        filters.toEmployee = 8;

        // clang-format off
        const struct {
            int kind;
            QList<QByteArray> lines;
        } files[] = {
            {ReportKinds::HoursTotal,
             {line({{"4 Day  Ida", 20}, {"Total", 14}, {"      10168:56", 14}, {"      10168:56", 14}}),
              line({{"6 Night  Nat", 20}, {"Total", 14}, {"  (*) 10168:56", 14}, {"  (*) 10168:56", 14}})}},
            {ReportKinds::HoursDetails,
             {line({{"4 Day  Ida", 25}, {"Total", 11}, {"", 11}, {"", 11}, {" 10168:56", 14}})}},
            {ReportKinds::LateArrival,
             {line({{"5 Late  Lou", 15}, {"Total", 10}, {" ", 15}, {" ", 15}, {"8480:00", 7}, {"", 15}}),
              line({{"8 Owl  Kim", 15}, {"Total", 10}, {" ", 15}, {" ", 15}, {"#######", 7}, {"", 15}})}},
        };
        // clang-format on
        for (const auto& [kind, expected] : files) {
            // Each kind saves to the same file, which the next save replaces.
            const QString path = env->file(QStringLiteral("hours.txt"));
            QVERIFY(save(kind, path, filters) > 0);
            const QList<QByteArray> lines = fileBytes(path).split('\n');
            for (const QByteArray& l : expected)
                QVERIFY2(lines.contains(l.chopped(1)), l.constData());
            // Every line but the empty piece after the last CR LF is as long as the first, so a
            // wide value never lengthens its line.
            for (const QByteArray& l : lines.first(lines.size() - 1))
                QCOMPARE(l.size(), lines.first().size());
        }
    }

    // A report holds names and times: a new file is its owner's alone under
    // the usual umask; a file replaced keeps the mode its owner gave it.
    void aNewFileIsTheOwnersAlone_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        // -1 means that no file exists before the save.
        QTest::newRow("new") << -1 << 0600;
        QTest::newRow("replacing one readable by all") << 0644 << 0644;
        QTest::newRow("replacing one of the group") << 0640 << 0640;
        QTest::newRow("replacing one of the owner") << 0600 << 0600;
    }

    void aNewFileIsTheOwnersAlone()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        // Under umask 022, a new file keeps its read bits for group and others unless the writer
        // withholds them, so 0600 shows the writer's own choice.
        const FixedUmask umask(022);
        const QString path = env->file(QStringLiteral("mode.txt"));
        // makeFile creates the old file with the row's mode.
        if (before >= 0)
            QVERIFY(makeFile(path, before));
        QCOMPARE(save(ReportKinds::HoursDetails, path), 3);
        QCOMPARE(fileMode(path), after);
        // The content is replaced while the mode stays as it was.
        QVERIFY(fileBytes(path).startsWith("Working Hours Details"));
    }

    // The file is put in place only once its last line is written.
    void aSaveThatFailsLeavesTheOldFileAsItWas()
    {
        const QString path = env->file(QStringLiteral("kept.txt"));
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the report of last week\r\n");
        }
        // A copy of the layout whose record step raises an error on the second record, after one
        // line has been written.
        TextFileLayout layout = makeReport(ReportKinds::HoursDetails)->textFile();
        int written = 0;
        layout.record = [&](const ForwardQuery&, TextLine& line) {
            if (++written == 2)
                raiseError(Err::PathFileAccess, QStringLiteral("Disk full"));
            line.add("row");
        };
        CountingFillShow show;
        // The report is filled first, as save does, before its save query is written.
        QVERIFY(makeReport(ReportKinds::HoursDetails)->fill(week().withDefaultSchedule(), show));
        QCOMPARE(
            failureOf([&] { writeReportFile(path, layout, makeReport(ReportKinds::HoursDetails)->saveQuery(week())); }),
            Err::PathFileAccess);
        // The old content is still there, byte for byte.
        QCOMPARE(fileBytes(path), QByteArray("the report of last week\r\n"));
        // A path in a folder that does not exist fails with the same error; an empty query is
        // enough here.
        QCOMPARE(failureOf([&] { writeReportFile(env->file(QStringLiteral("no/such/folder.txt")), layout, {}); }),
                 Err::PathFileAccess);
    }

    // Every failure names the file and gives the system's own reason.
    void aFailedSaveSaysWhy_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("reason");
        // -1 means no size limit; the full disk is a limit of 200 bytes.
        QTest::newRow("a missing folder") << "missing/week.txt" << -1 << "No such file or directory";
        QTest::newRow("a full disk") << "week.txt" << 200 << "File too large";
    }

    void aFailedSaveSaysWhy()
    {
        QFETCH(QString, name);
        QFETCH(int, room);
        QFETCH(QString, reason);
        const QString path = env->file(name);
        // A first save under another name shows that the whole file is larger than 200 bytes, so
        // the limit is reached while writing.
        QVERIFY(save(ReportKinds::HoursDetails, env->file(QStringLiteral("room.txt"))) > 0);
        QVERIFY(QFileInfo(env->file(QStringLiteral("room.txt"))).size() > room);
        const auto report = makeReport(ReportKinds::HoursDetails);
        QString failure;
        {
            // The optional holds the size limit, which lifts when the block ends, before the
            // checks.
            std::optional<FileSizeLimit> full;
            if (room >= 0)
                full.emplace(static_cast<rlim_t>(room));
            failure = failureTextOf([&] { writeReportFile(path, report->textFile(), report->saveQuery(week())); });
        }
        // The text names the path, then gives the system's own words: "No such file or directory"
        // for a missing folder, and "File too large" when the size limit stops the writing.
        QCOMPARE(failure, QStringLiteral("Cannot write the file ") + path + QStringLiteral(": ") + reason);
        QVERIFY(!QFile::exists(path));
        // No file whose name begins with "week.txt" is left in the folder either, so nothing
        // partly written remains beside it.
        QCOMPARE(QDir(env->folder()).entryList({QStringLiteral("week.txt*")}, QDir::Files), QStringList());
    }
};

QTEST_GUILESS_MAIN(ReportFilesTest)
#include "tst_reportfiles.moc"

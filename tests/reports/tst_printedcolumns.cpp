/*
 * Seeds a database with the widest values each report field can hold, fills every report kind from
 * it and prints it to a PDF, on A4 and Letter paper, in English and German. The PDF text is then
 * read back. longestValues writes the employees and reads through the ReportFixture and EventLog
 * helpers. init opens an empty database and sets the application state the reports print. Each
 * data row then fills, prints and checks that every text lies inside its heading's column and that
 * every listed phrase prints unbroken; a row is skipped when pdftotext is absent.
 */
#include "core/AppState.h"
#include "core/ReportKind.h"
#include "platform/db/Database.h"
#include "platform/printing/PdfPrintBackend.h"
#include "platform/printing/Printer.h"
#include "reports/framework/Report.h"
#include "reports/framework/ReportCatalog.h"
#include "tests/reports/events/EventLog.h"
#include "tests/support/PdfText.h"
#include "tests/support/PrintedColumns.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>

using namespace ReportFixture;

namespace {

// The longest values the fields hold: names of 24 letters, the highest
// employee number, five-digit hours, a ten-digit card, the highest slot, every
// word the door's reads are told by, and the widest short dates (December).
ReportFilters longestValues()
{
    // Every day a working day from midnight.
    setGroupStartTimes(QStringLiteral("00:00"), QStringLiteral("00:00"), QStringLiteral("00:00"),
                       QStringLiteral("00:00"));
    addEmployee(500, QStringLiteral("Anna-Magdalena-Josephine"), QStringLiteral("Hohenzollern-Sigmaringen"));
    addEmployee(499, QStringLiteral("Friedrich-Wilhelm-Ludwig"), QStringLiteral("Schwarzenberg-Lichtenau"));
    addEmployee(498, QStringLiteral("Christiane-Margarethe"), QStringLiteral("Rosenkranz-Güldenstern"));
    // 65535 and 4294967295 are the largest unsigned 16-bit and 32-bit values, so employee 500's
    // slot and code fill their fields to the widest.
    Db().execute(QStringLiteral("UPDATE tblEmployees SET SlotNumber = 65535, Employee_Code = '4294967295' "
                                "WHERE Employee_Number = 500"));
    // All rows go through one transaction, committed before the filters are built, so the report's
    // fill reads every event.
    Transaction rows(Db());
    // 1 January 2025 to 28 February 2026 is 424 days: 365, then 31 and 28.
    for (QDate d(2025, 1, 1); d <= QDate(2026, 2, 28); d = d.addDays(1)) {
        const QString day = d.toString(Qt::ISODate);
        // Five-digit totals, one day left incomplete.
        addEvent(500, day, QStringLiteral("00:00:00"), 1);
        // 00:00 to 23:59 is 23:59 a day. Over 424 days that is 9752 hours plus 25016 minutes
        // (416:56), so 10168:56, the total the hours reports must print whole.
        addEvent(500, day, QStringLiteral("23:59:00"), 2);
        // Late and short every day.
        addEvent(499, day, QStringLiteral("20:00:00"), 1);
        // Against the midnight start and eight default hours, 20:00 to 23:00 is 20 hours late and
        // 5 hours short each day: 8480:00 late and 2120:00 missing over 424 days.
        addEvent(499, day, QStringLiteral("23:00:00"), 2);
    }
    // A second In for employee 500 on 30 December, with no Out after it, leaves that day
    // incomplete.
    addEvent(500, QStringLiteral("2025-12-30"), QStringLiteral("23:59:30"), 1);
    // Employee 498 has only this read, so every other day of the range counts as absent for him.
    addEvent(498, QStringLiteral("2025-12-30"), QStringLiteral("12:00:00"), 1);
    for (QDate d(2025, 12, 1); d <= QDate(2025, 12, 31); d = d.addDays(1)) {
        const QString day = d.toString(Qt::ISODate);
        // Each December day gets one refused read for each reason from 1 to 3, so each reason's
        // word prints, at the last second of the day and with the widest slot.
        for (int reason = 1; reason <= 3; ++reason)
            EventLog::add({.employee = 500,
                           .date = day,
                           .time = QStringLiteral("23:59:59"),
                           .in = 2,
                           .card = 2,
                           .door = 2,
                           .reason = reason,
                           .slot = 65535,
                           .code = QStringLiteral("88888888")});
        // Employee -1 stands for a card held by no employee; its read carries the ten-digit code.
        EventLog::add({.employee = -1,
                       .date = day,
                       .time = QStringLiteral("23:59:59"),
                       .reason = 3,
                       .slot = 65535,
                       .code = QStringLiteral("4294967295")});
    }
    rows.commit();
    ReportFilters filters;
    filters.fromDate = QDate(2025, 1, 1);
    filters.toDate = QDate(2026, 2, 28);
    filters.fromEmployee = 498;
    filters.toEmployee = 500;
    filters.fromEmployeeText = QStringLiteral("498");
    filters.toEmployeeText = QStringLiteral("500");
    return filters.withDefaultSchedule();
}

}

class PrintedColumnsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

private slots:
    void init()
    {
        // init runs before every data row, so each row starts on an empty database and
        // longestValues never adds to rows left by an earlier one.
        env = std::make_unique<TestEnvironment>();
        env->openNewDatabase();
        appState().DefaultStartTime = QStringLiteral("00:00");
        appState().DefaultWorkHours = 8;
        // A long company name makes the page heading as wide as it can get.
        appState().CompanyName = QStringLiteral("Sicherheitsdienst Nordrhein-Westfalen GmbH & Co. KG");
    }
    void cleanup()
    {
        env.reset();
        // The test row sets the default locale; restoring the C locale keeps it from reaching the
        // next row.
        QLocale::setDefault(QLocale::c());
    }

    // Every printed text stays in its column, on the sheet and above the
    // footer, in English and in German, on A4 and on Letter; the words that
    // tell a read print whole.
    void everyTextStaysInItsColumn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QPageSize::PageSizeId>("paper");
        QTest::addColumn<QStringList>("headings");
        QTest::addColumn<QStringList>("whole");
        // One entry per report kind: its headings, and the phrases that must print unbroken in
        // English and in German. The absence report has no headings, so only its date is checked.
        struct Kind {
            const char* name;
            int kind;
            QStringList headings; // as the dictionary knows them
            QStringList english;
            QStringList german;
        };
        // clang-format off
        const Kind kinds[] = {
            {"on-line events", ReportKinds::OnLine,
             {"Date", "Time", "In/Out", "PIN/Card", "Door Action"},
             {"In", "Out", "Card", "PIN", "Opened", "Not Opened"},
             {"Kommt", "Geht", "Karte", "PIN", "Geöffnet", "Nicht geöffnet"}},
            {"absence", ReportKinds::Absence, {}, {"12/29/2025"}, {"29.12.2025"}},
            {"working hours", ReportKinds::HoursDetails,
             {"Date", "In", "Out", "Sub Total"},
             {"10168:56"}, {"10168:56"}},
            {"incomplete hours", ReportKinds::IncompleteHours,
             {"Date", "Schedule Hours", "Actual Hours", "Missing Hours", "Global Hours"},
             {"Incompleted 2120:00 Hours."}, {"Unvollständig 2120:00 Hours."}},
            {"late arrival", ReportKinds::LateArrival,
             {"Date", "Schedule Start", "Actual Start", "Late"},
             {"Late 8480:00 Hours."}, {"Verspätung 8480:00 Hours."}},
            {"unauthorized access", ReportKinds::Unauthorized,
             {"Date", "Time", "Slot#", "Code#", "Door Action", "Reason", "Name"},
             {"Not Opened", "Secure Mode", "Time Zones", "Unknown Code", "4294967295", "65535"},
             {"Nicht geöffnet", "Sicherheitsmodus", "Zeitzonen", "Unbekannter Code", "4294967295", "65535"}},
            {"working hours totals", ReportKinds::HoursTotal,
             {"Date", "Actual Hours", "Global Hours"},
             {"(*) 10168:56"}, {"(*) 10168:56"}},
        };
        // clang-format on
        for (const Kind& k : kinds)
            for (bool german : {false, true})
                for (const auto& [paper, name] : {std::pair{QPageSize::A4, "A4"}, {QPageSize::Letter, "Letter"}})
                    QTest::addRow("%s, %s, %s", k.name, german ? "German" : "English", name)
                        << k.kind << german << paper << k.headings << (german ? k.german : k.english);
    }

    void everyTextStaysInItsColumn()
    {
        QFETCH(int, kind);
        QFETCH(bool, german);
        QFETCH(QPageSize::PageSizeId, paper);
        QFETCH(QStringList, headings);
        QFETCH(QStringList, whole);
        // useGerman and the German default locale together make both the translated words and the
        // short dates German, as the German phrases such as "29.12.2025" need.
        if (german) {
            TestEnvironment::useGerman();
            QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        } else {
            QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        }
        const ReportFilters filters = longestValues();
        const auto report = makeReport(kind);
        CountingFillShow show;
        // The report must fill before it prints; a failed fill ends the row.
        QVERIFY(report->fill(filters, show));
        const QString path = env->file(QStringLiteral("report.pdf"));
        {
            Printer printer(std::make_unique<PdfPrintBackend>(path, sheetOf(paper)));
            // A fixed print time keeps the page heading the same on every run. The print must give
            // a positive result for the row to go on.
            QVERIFY(printReport(*report, printer, filters, {QDateTime(QDate(2026, 3, 9), QTime(10, 30)), false}) > 0);
        }
        const auto sheets = pdfSheets(path);
        if (!sheets)
            QSKIP("pdftotext is not installed");
        // The data fill more than one sheet, so rows that meet a page's end are among those
        // checked.
        QVERIFY(sheets->sizes.size() > 1);
        // Joining the offending texts into one string makes a failure show all of them; an empty
        // string means there are none.
        QCOMPARE(textsOutOfPlace(*sheets, translated(headings)).join(QLatin1Char('\n')), QString());
        QCOMPARE(phrasesMissing(*sheets, whole).join(QLatin1Char('\n')), QString());
    }
};

QTEST_MAIN(PrintedColumnsTest)
#include "tst_printedcolumns.moc"

/*
 * Checks four event report fills (online events, absence, incomplete hours, unauthorized access)
 * against the same results written as single SQL statements in `EventReportsInOneStatement`.
 * `initTestCase` writes one large generated data set once; every slot reads it and shares the
 * `filters` range. Each slot runs a fill and reads its table back in insertion order. It then
 * compares the rows with the one-statement query, run with the same range parameters plus the
 * texts the fill writes.
 */
#include "bench/AttendanceYear.h"
#include "bench/EventReportsInOneStatement.h"
#include "bench/IrregularPassages.h"
#include "core/AppState.h"
#include "reports/events/ExceptReportFill.h"
#include "reports/events/MissingReportFill.h"
#include "reports/events/OnlineReportFill.h"
#include "reports/events/UnauthorizedReportFill.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>

using namespace ReportFixture;

namespace {

// The ten texts the fills write for directions, entry means, door results and reasons; they are
// appended in this order after the range parameters.
const QVariantList Words{QStringLiteral("In"),           QStringLiteral("Out"),
                         QStringLiteral("Card"),         QStringLiteral("PIN"),
                         QStringLiteral("Opened"),       QStringLiteral("Not Opened"),
                         QStringLiteral("Secure Mode"),  QStringLiteral("Time Zones"),
                         QStringLiteral("Unknown Code"), QStringLiteral("Unknown Employee")};

// Cuts each row to its first `columns` fields; `mid` keeps a shorter row whole, and the list is
// taken by value, so the caller's rows are untouched.
QList<QStringList> firstColumns(QList<QStringList> rows, int columns)
{
    for (QStringList& row : rows)
        row = row.mid(0, columns);
    return rows;
}

}

// The fills against the same results written as single SQL statements, over a
// quarter of generated attendance with refused passages, unknown codes,
// holidays and employees who never came.
class EventFillsAgainstSqlTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    // Employees 3 to 43 from 16 December 2024 to 28 March 2025; `onlineEvents` works on a copy
    // with its own employee range.
    ReportFilters filters;

private slots:
    void initTestCase()
    {
        env = std::make_unique<TestEnvironment>();
        env->openNewDatabase();
        AttendanceYear::Shape shape;
        shape.employees = 40;
        shape.first = QDate(2024, 12, 2);
        shape.last = QDate(2025, 3, 31);
        // More than 40 × 60 × 3 = 7200 rows must be written, so the range holds real data.
        QVERIFY(AttendanceYear::write(Db(), shape) > 40 * 60 * 3);
        IrregularPassages::write(Db(), shape.employees);
        // Fridays have no hours of their own; a few employees have theirs.
        Db().execute(QStringLiteral("UPDATE DoorsNames_Tbl SET Fri_Hours = '', Sat_Start = '09:00', Sat_Hours = '4'"));
        // Employees 7, 14, 21, … get 9 hours of their own, so own hours and group hours both
        // occur.
        Db().execute(QStringLiteral("UPDATE tblEmployees SET WorkingHours = 9 WHERE Employee_Number % 7 = 0"));
        // Matches the 7 passed to `exceptReport` below.
        appState().DefaultWorkHours = 7;
        filters.fromEmployee = 3;
        filters.toEmployee = 43;
        // The range starts two weeks after the data and ends three days before, so the bounds
        // actually exclude rows.
        filters.fromDate = QDate(2024, 12, 16);
        filters.toDate = QDate(2025, 3, 28);
    }
    // Drops the environment, and with it the database, after the last slot.
    void cleanupTestCase() { env.reset(); }

    // Most of the register is read by day, a few employees by their index.
    void onlineEvents_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Reads employees 3 to 43, most of the register.
        QTest::newRow("most of the register") << 3 << 43;
        // Reads only employees 5 to 9.
        QTest::newRow("a few employees") << 5 << 9;
    }

    void onlineEvents()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        ReportFilters some = filters;
        some.fromEmployee = from;
        some.toEmployee = to;
        CountingFillShow show;
        QVERIFY(FillIn_OnlineReport_Tbl(some, show));
        const QList<QStringList> filled =
            rows(QStringLiteral("SELECT Employee_Name, Date_CR, Time_CR, Ext_Int_Door, Key_ProxCard, Door_Action "
                                "FROM tblOnlineReport ORDER BY AutoNumber"));
        // More than 1000 rows, so two empty results cannot agree by accident.
        QVERIFY(filled.size() > 1000);
        // Ordering by `AutoNumber` compares the fill's insertion order with the statement's row
        // order.
        QCOMPARE(filled, rows(EventReportsInOneStatement::onlineReport(), some.rangeParams() + Words));
    }

    void absence()
    {
        CountingFillShow show;
        QVERIFY(FillIn_MissingReport_Tbl(filters, show));
        const QList<QStringList> filled =
            rows(QStringLiteral("SELECT Employee_Number, Employee_Name, Date FROM tblMissingReport ORDER BY MissNum"));
        QVERIFY(filled.size() > 100);
        // Employee 41 never came in, so he is listed with the text for absence on all days.
        QVERIFY(filled.contains(QStringList{"41", "41   Absent41 Away", "--Absence All Days--"}));
        // The statement returns more columns than the table keeps; only the first three are
        // compared.
        QCOMPARE(filled,
                 firstColumns(rows(EventReportsInOneStatement::missingReport(),
                                   filters.rangeParams() + QVariantList{QStringLiteral("--Absence All Days--")}),
                              3));
    }

    void incompleteHours()
    {
        CountingFillShow show;
        // The default schedule is applied, with `DefaultWorkHours` 7 also bound into the
        // statement.
        QVERIFY(FillIn_ExceptReport_Tbl(filters.withDefaultSchedule(), show));
        const QList<QStringList> filled =
            rows(QStringLiteral("SELECT Employee_Number, Employee_Name, Date, NumHourNeed, NumHourDid, ExceptHours, "
                                "Total, GlobalHours, IsTotal FROM tblExceptReport ORDER BY AutoNumber"));
        QVERIFY(filled.size() > 500);
        QCOMPARE(filled, rows(EventReportsInOneStatement::exceptReport(),
                              filters.rangeParams() + QVariantList{QStringLiteral("Total"), 7}));
    }

    void unauthorizedAccess()
    {
        CountingFillShow show;
        QVERIFY(FillIn_Unauthorized_Tbl(filters, show));
        const QList<QStringList> filled =
            rows(QStringLiteral("SELECT Employee_Number, date, time, InOut, Employee_Name, SlotNumber, Code, CardPin, "
                                "Door_Action, Reason FROM tblUnauthorized ORDER BY AutoNum"));
        QVERIFY(filled.size() > 50);
        // The unauthorized statement takes the range parameters without their first two.
        QCOMPARE(filled,
                 firstColumns(
                     rows(EventReportsInOneStatement::unauthorizedReport(), filters.rangeParams().mid(2) + Words), 10));
        // A fill that succeeds shows no message box.
        QVERIFY(env->prompts.boxes.isEmpty());
    }
};

// Runs the slots with a `QCoreApplication` and no GUI.
QTEST_GUILESS_MAIN(EventFillsAgainstSqlTest)
#include "tst_eventfillsagainstsql.moc"

/*
 * Supplies the late-arrival report's parts to the report window. The fill is handed to the
 * late-report fill. Preview, save and print read the same twelve columns of tblLateReport with
 * their own filters and one shared ordering. The text file writes one line of five fields per row.
 * The printout puts a name heading before each employee's day lines and a ruled total line after
 * them, at the X positions the page header measures.
 */
#include "reports/hours/LateReport.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "core/PrintHelpers.h"
#include "core/Printout.h"
#include "core/ReportKind.h"
#include "platform/db/ForwardQuery.h"
#include "platform/printing/Printer.h"
#include "platform/text/DateTimeText.h"
#include "reports/framework/ReportPageHeader.h"
#include "reports/framework/ReportPrintout.h"
#include "reports/framework/ReportTextFile.h"
#include "reports/hours/LateReportFill.h"

#include <optional>

namespace {

// The twelve columns, in the order that the Column indices below count from 0.
const QString Columns = QStringLiteral("SELECT AutoNumber, Employee_Number, Employee_Name, Date, StartTimeNeed, "
                                       "StartTimeDid, LateMinute, PresentHours, GlobalWorked, TotalDays, TotalHours, "
                                       "TotalMinutes");

// The total row stays last in each employee's rows whichever way the days run.
// Upwards that is the order the fill wrote the rows in, which the table gives
// without sorting: the preview of years opens at once.
QString order(const ReportFilters& filters)
{
    // Downwards, the keyword that sortKeyword gives binds, in SQL, only to AutoNumber. Employees
    // stay in rising number, IsTotal 0 sorts before 1 so the total row stays after the days, and
    // only the days within an employee run backwards.
    if (filters.sort == SortDirection::Ascending)
        return QStringLiteral(" ORDER BY AutoNumber");
    return QStringLiteral(" ORDER BY Employee_Number, IsTotal, AutoNumber ") + sortKeyword(filters.sort);
}

// IsTotal is index 12 because printQuery appends it after the twelve shared columns.
enum Column { Name = 2, Date = 3, Need = 4, Did = 5, Late = 6, TotalDays = 9, IsTotal = 12 };

}

int LateReport::kind() const
{
    return ReportKinds::LateArrival;
}

bool LateReport::fill(const ReportFilters& filters, FillShow& show)
{
    return FillIn_LateReport_Tbl(filters, show);
}

ReportQuery LateReport::previewQuery(const ReportFilters& filters) const
{
    // A day row's TotalDays is the running count of late days, so it is at least 1; TotalDays > 0
    // therefore drops only the total rows of employees with no late day.
    return {Columns + QStringLiteral(" FROM tblLateReport WHERE TotalDays > 0") + order(filters), {}};
}

QList<GridColumn> LateReport::gridColumns() const
{
    // One entry for each of the twelve selected columns, in the same order.
    return {
        {nullptr, 0},           {nullptr, 0},   {"Name", 1750},       {"Date", 1000},       {"Start Schedule", 1350},
        {"Start Actual", 1350}, {"Late", 1000}, {"Present Hours", 0}, {"Global Worked", 0}, {nullptr, 0},
        {nullptr, 0},           {nullptr, 0}};
}

ReportQuery LateReport::saveQuery(const ReportFilters& filters) const
{
    // There is no TotalDays filter here, so every employee's total row reaches the file.
    return {Columns + QStringLiteral(" FROM tblLateReport") + order(filters), {}};
}

TextFileLayout LateReport::textFile() const
{
    TextFileLayout layout;
    layout.widths = {15, 10, 15, 15, 7, 15};
    layout.title = {Translate(QStringLiteral("Late Arrival")),
                    QLatin1Char(' ') + Translate(QStringLiteral("Report")) + QLatin1Char(' ')};
    layout.rule = asteriskRule({15, 10, 15, 15, 7});
    layout.headings = {Translate(QStringLiteral("Name")), Translate(QStringLiteral("Date")),
                       Translate(QStringLiteral("Schedual Start")), Translate(QStringLiteral("Actual Start")),
                       Translate(QStringLiteral("Late"))};
    // The five fields follow the five headings: name, the date as shown, scheduled start, actual
    // start and late time.
    layout.record = [](const ForwardQuery& row, TextLine& line) {
        line.add(row, Name).addShownDate(row, Date).addWhole(" ", row, Need).addWhole(" ", row, Did);
        line.addWhole(" ", row, Late);
    };
    return layout;
}

ReportQuery LateReport::printQuery(const ReportFilters& filters) const
{
    return {Columns + QStringLiteral(", IsTotal FROM tblLateReport WHERE TotalDays > 0") + order(filters), {}};
}

// Each time a header prints, the page-header lambda writes the column positions into these locals
// through references; the body lines read them afterwards.
int LateReport::print(Printer& printer, const ReportFilters& filters, const PrintRun& run)
{
    // Where the page header puts the columns.
    int scheduleX = 0, actualX = 0, lateX = 0;
    const ReportPages pages{Translate(QStringLiteral("Late Arrival Report")), 500, PageCheck::AfterEachLine,
                            [&](const QString& title, const QString& right, bool continued) {
                                PrintLateReportHeader(printer, 500, 100, title, right, scheduleX, actualX, lateX,
                                                      continued, filters);
                            }};
    // Empty at first, so the first row's name always differs and gets a heading.
    std::optional<QString> previousName;
    return printReportRows(printer, printQuery(filters), run, pages, [&](const ForwardQuery& rows, Printout& printout) {
        const QString name = rows.field(Name).textOrEmpty();
        // A total row prints no body line. For a late employee it adds a rule and a line with the
        // name and the late total, then returns.
        if (rows.value(IsTotal).toInt() == 1) {
            if (rows.value(TotalDays).toLongLong() > 0) {
                const QString total = QLatin1Char(' ') + Translate(QStringLiteral("Late")) + QLatin1Char(' ') +
                                      rows.field(Late).textOrEmpty() + QStringLiteral(" Hours.");
                printout.extraLines(
                    [&] {
                        PrintRow(printer, {{500, QString(66, QLatin1Char('='))}});
                        PrintRow(printer, {{500, nameThen(printer, 500, name, total)}});
                    },
                    2);
                printout.lineCounter() += 2;
            }
            return;
        }
        // A heading starts each employee's day lines; the rows arrive grouped by employee.
        if (name != previousName) {
            printNameHeading(printer, printout, 500, QStringLiteral(" "), name, 0, 3);
            previousName = name;
        }
        printout.bodyLine([&] {
            PrintRow(printer, {{500, DateTimeText::shortDateOfStored(rows.field(Date).textOrEmpty())},
                               {scheduleX, QStringLiteral("    ") + rows.field(Need).textOrEmpty()},
                               {actualX, rows.field(Did).textOrEmpty()},
                               {lateX, rows.field(Late).textOrEmpty()}});
        });
    });
}

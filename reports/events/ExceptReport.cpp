/*
 * Defines the incomplete-hours report over tblExceptReport. FillIn_ExceptReport_Tbl fills that
 * table with each short day of an employee, then one closing row with his count of short days and
 * his missing time. The preview reads qryIncompletedHours, and the save and print queries read the
 * table, all with one ordering. Rows whose Total is 0 are left out of the preview and the printout
 * but kept in the saved file. print walks the rows once: a name heading on each change of name,
 * one line per day, and a rule and summary line for each closing row.
 */
#include "reports/events/ExceptReport.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "core/PrintHelpers.h"
#include "core/ReportKind.h"
#include "platform/db/ForwardQuery.h"
#include "platform/printing/Printer.h"
#include "platform/text/DateTimeText.h"
#include "reports/events/ExceptReportFill.h"
#include "reports/framework/ReportPageHeader.h"
#include "reports/framework/ReportPrintout.h"
#include "reports/framework/ReportTextFile.h"

#include <optional>

namespace {

// An employee's closing row stays last in his rows whichever way the days run.
// Upwards that is the order the fill wrote the rows in, which the table gives
// without sorting: the preview of years opens at once.
QString order(const ReportFilters& filters)
{
    // For example, employee 7 with days at AutoNumber 10 and 11 and his closing row at 12 comes
    // out as 10, 11, 12 upwards. Downwards the keyword applies only to AutoNumber, and IsTotal 0
    // sorts before 1, so the order is 11, 10, 12.
    if (filters.sort == SortDirection::Ascending)
        return QStringLiteral(" ORDER BY AutoNumber");
    return QStringLiteral(" ORDER BY Employee_Number, IsTotal, AutoNumber ") + sortKeyword(filters.sort);
}

// The rows of the file and of the printout.
const QString Columns = QStringLiteral("SELECT Employee_Name, Date, NumHourNeed, NumHourDid, ExceptHours, GlobalHours, "
                                       "IsTotal FROM tblExceptReport");

// These are the positions of the fields in Columns; print reads rows by them, so the two must
// change together.
enum Column { Name, Date, Need, Did, Missing, Global, IsTotal };

TextFileLayout layoutOf(const ReportFilters* filters)
{
    TextFileLayout layout;
    // Five widths for the five headings below; the GlobalHours field is selected but not written
    // to the file.
    layout.widths = {17, 14, 16, 16, 16};
    layout.title = {Translate(QStringLiteral("Incomplete Hours")),
                    QLatin1Char(' ') + Translate(QStringLiteral("Report"))};
    // The filters' days and numbers are figures, written whole.
    if (filters)
        layout.title << fitWhole(Translate(QStringLiteral("Date")) + QStringLiteral(": ") +
                                     DateTimeText::shortDate(filters->fromDate),
                                 16)
                     << fitWhole(QStringLiteral(" - ") + DateTimeText::shortDate(filters->toDate), 16)
                     << fitWhole(Translate(QStringLiteral("Emp")) + QStringLiteral(" : ") + filters->fromEmployeeText +
                                     QStringLiteral(" - ") + filters->toEmployeeText,
                                 16);
    layout.headings = {Translate(QStringLiteral("Name")), Translate(QStringLiteral("Date")),
                       Translate(QStringLiteral("Schedual Hours")), Translate(QStringLiteral("Actual Hours")),
                       Translate(QStringLiteral("Missing Hours"))};
    // Writes the fields in heading order: name, the date as shown, then scheduled, actual and
    // missing hours.
    layout.record = [](const ForwardQuery& row, TextLine& line) {
        line.add(row, Name).addShownDate(row, Date).addWhole({}, row, Need).addWhole({}, row, Did);
        line.addWhole({}, row, Missing);
    };
    layout.closing = {{QStringLiteral("(*)") + Translate(QStringLiteral("Incompleted Data"))}};
    return layout;
}

}

int ExceptReport::kind() const
{
    return ReportKinds::IncompleteHours;
}

bool ExceptReport::fill(const ReportFilters& filters, FillShow& show)
{
    return FillIn_ExceptReport_Tbl(filters, show);
}

ReportQuery ExceptReport::previewQuery(const ReportFilters& filters) const
{
    // Total > 0 drops the closing rows of employees with no short day, whose Total, their count of
    // short days, is 0.
    return {
        QStringLiteral("SELECT AutoNumber, Employee_Number, Employee_Name, Date, NumHourNeed, NumHourDid, ExceptHours, "
                       "Total, GlobalHours FROM qryIncompletedHours WHERE Total > 0") +
            order(filters),
        {}};
}

QList<GridColumn> ExceptReport::gridColumns() const
{
    // Nine entries, one for each field of the preview query; AutoNumber, Employee_Number and Total
    // are hidden, with no title and zero width.
    return {{nullptr, 0},
            {nullptr, 0},
            {"Name", 1600},
            {"Date", 1100},
            {"Schedule Hours", 1500},
            {"Actual Hours", 1250},
            {"Missing Hours", 1250},
            {nullptr, 0},
            {"Global Hours", 1250}};
}

// Every row, the closing rows of employees never short among them.
ReportQuery ExceptReport::saveQuery(const ReportFilters& filters) const
{
    return {Columns + order(filters), {}};
}

TextFileLayout ExceptReport::textFile() const
{
    // Without filters the title holds only the report's name.
    return layoutOf(nullptr);
}

TextFileLayout ExceptReport::textFileFor(const ReportFilters& filters) const
{
    return layoutOf(&filters);
}

ReportQuery ExceptReport::printQuery(const ReportFilters& filters) const
{
    return {Columns + QStringLiteral(" WHERE Total > 0") + order(filters), {}};
}

int ExceptReport::print(Printer& printer, const ReportFilters& filters, const PrintRun& run)
{
    // Where the page header puts the columns.
    int needX = 0, didX = 0, missingX = 0, globalX = 0;
    const ReportPages pages{Translate(QStringLiteral("Incomplete Hours Report")), 300, PageCheck::AfterEachLine,
                            [&](const QString& title, const QString& right, bool continued) {
                                PrintExceptReportHeader(printer, 300, 100, title, right, needX, didX, missingX, globalX,
                                                        continued, filters);
                            }};
    // Empty at the start, so the first row always gets a name heading, even when its name is
    // empty.
    std::optional<QString> previousName;
    return printReportRows(printer, printQuery(filters), run, pages, [&](const ForwardQuery& rows, Printout& printout) {
        const QString name = rows.field(Name).textOrEmpty();
        // A closing row prints a rule and a summary as two extra lines. For example, a Missing
        // text of "   12:30" gives " Incompleted   12:30 Hours." after the name.
        if (rows.value(IsTotal).toInt() == 1) {
            const QString total = QLatin1Char(' ') + Translate(QStringLiteral("Incompleted")) +
                                  rows.field(Missing).textOrEmpty() + QStringLiteral(" Hours.");
            printout.extraLines(
                [&] {
                    PrintRow(printer, {{300, QString(65, QLatin1Char('='))}});
                    PrintRow(printer, {{300, nameThen(printer, 300, name, total)}});
                },
                2);
            printout.lineCounter() += 2;
            return;
        }
        // The ordering keeps each employee's rows together, so a change of name starts the next
        // employee.
        if (name != previousName) {
            printNameHeading(printer, printout, 300, QString(), name, 0, 3);
            previousName = name;
        }
        printout.bodyLine([&] {
            // The stored date is shown in its short form, and the scheduled hours get five spaces
            // ahead of the figure.
            PrintRow(printer, {{300, DateTimeText::shortDateOfStored(rows.field(Date).textOrEmpty())},
                               {needX, QStringLiteral("     ") + rows.field(Need).textOrEmpty()},
                               {didX, rows.field(Did).textOrEmpty()},
                               {missingX, rows.field(Missing).textOrEmpty()},
                               {globalX, rows.field(Global).textOrEmpty()}});
        });
    });
}

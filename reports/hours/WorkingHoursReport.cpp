/*
 * Defines report kind HoursDetails on the same working-hours fill as the totals report, reading
 * qryForWHdetails in AutoNumber order. Columns holds no SELECT, so both queries prepend it, and
 * the print query adds IsTotal after Employee_Number. The grid lists all six preview columns,
 * giving the sixth no title and width 0. The text file writes only the first five, with five
 * widths and five headings. Neither query uses the filters; they reach only the fill and the
 * printed header.
 */
#include "reports/hours/WorkingHoursReport.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "core/PrintHelpers.h"
#include "core/ReportKind.h"
#include "platform/db/ForwardQuery.h"
#include "reports/framework/ReportPageHeader.h"
#include "reports/framework/ReportTextFile.h"
#include "reports/hours/EmployeePagesPrint.h"
#include "reports/hours/HoursReportFill.h"

namespace {

// The rows in the order they were computed, employee by employee, each one's
// total row last, which the table gives without sorting: the preview of years
// opens at once.
const QString Columns = QStringLiteral("Employee_Name, Date, StartTime, EndTime, SumDay, Employee_Number");
const QString Order = QStringLiteral(" FROM qryForWHdetails ORDER BY AutoNumber");

}

int WorkingHoursReport::kind() const
{
    return ReportKinds::HoursDetails;
}

bool WorkingHoursReport::fill(const ReportFilters& filters, FillShow& show)
{
    return FillIn_HoursReport_Tbl(filters, show);
}

ReportQuery WorkingHoursReport::previewQuery(const ReportFilters&) const
{
    return {QStringLiteral("SELECT ") + Columns + Order, {}};
}

QList<GridColumn> WorkingHoursReport::gridColumns() const
{
    return {{"Name", 1750}, {"Date", 1000}, {"In", 750}, {"Out", 750}, {"Sub Total", 1100}, {nullptr, 0}};
}

TextFileLayout WorkingHoursReport::textFile() const
{
    TextFileLayout layout;
    layout.widths = {25, 11, 11, 11, 14};
    layout.title = {Translate(QStringLiteral("Working Hours Details")),
                    QLatin1Char(' ') + Translate(QStringLiteral("Report"))};
    // The headings of this file stay English.
    layout.headings = {QStringLiteral("Name"), QStringLiteral("Date"), QStringLiteral("In"), QStringLiteral("Out"),
                       QStringLiteral("Sub Total")};
    layout.record = [](const ForwardQuery& row, TextLine& line) {
        // Columns 0 to 4: the name as it is, the date in its shown form, then start, end and
        // SumDay through addWhole; Employee_Number is left out.
        line.add(row, 0).addShownDate(row, 1).addWhole({}, row, 2).addWhole({}, row, 3).addWhole({}, row, 4);
    };
    return layout;
}

ReportQuery WorkingHoursReport::printQuery(const ReportFilters&) const
{
    return {QStringLiteral("SELECT ") + Columns + QStringLiteral(", IsTotal") + Order, {}};
}

int WorkingHoursReport::print(Printer& printer, const ReportFilters& filters, const PrintRun& run)
{
    const QString right = PrintedAtText(run.now);
    // The header lambda reads the first three entries of x and captures printer, filters and right
    // by reference, so pages must not outlive this call.
    EmployeePages pages;
    pages.x = 300;
    // Every page carries the first page's form of the header.
    pages.header = [&](const QString& title, std::vector<int>& x) {
        PrintHoursReportHeader(printer, 300, 100, title, right, x[0], x[1], x[2], false, filters);
    };
    pages.valueColumns = 3;
    pages.headerLines = 2;
    // Indexes into the print query's columns: 5 is Employee_Number and 6 is the appended IsTotal.
    pages.keyColumn = 5;
    pages.totalColumn = 6;
    pages.noticeText = [] { return printedPagesText() + QStringLiteral(" Page is Printing "); };
    return printEmployeePages(printer, printQuery(filters), pages, run);
}

/*
 * Defines report kind HoursTotal: fill rebuilds the working-hours table through
 * FillIn_HoursReport_Tbl, and the preview, text file and print then read qryForTotalReport in
 * AutoNumber order. The preview query has four columns, and the grid columns and the text file's
 * widths, headings and record fields match them one for one. The print query appends IsTotal as a
 * fifth column for the page printer. Neither query uses the filters; they reach only the fill and
 * the printed header.
 */
#include "reports/hours/TotalHoursReport.h"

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

const QString Columns = QStringLiteral("SELECT Employee_Name, Date, DayTotal, GlobalTotal");
// Always in the order computed (employee by employee, each one's total row
// last), which the table gives without sorting: the sort direction plays no
// part here.
const QString Order = QStringLiteral(" FROM qryForTotalReport ORDER BY AutoNumber");

}

int TotalHoursReport::kind() const
{
    return ReportKinds::HoursTotal;
}

bool TotalHoursReport::fill(const ReportFilters& filters, FillShow& show)
{
    return FillIn_HoursReport_Tbl(filters, show);
}

ReportQuery TotalHoursReport::previewQuery(const ReportFilters&) const
{
    return {Columns + Order, {}};
}

QList<GridColumn> TotalHoursReport::gridColumns() const
{
    return {{"Name", 2000}, {"Date", 1500}, {"Actual Hours", 1500}, {"Global Hours", 1250}};
}

TextFileLayout TotalHoursReport::textFile() const
{
    TextFileLayout layout;
    layout.widths = {20, 14, 14, 14};
    layout.title = {QStringLiteral("   ") + Translate(QStringLiteral("Working Hours")),
                    Translate(QStringLiteral("Total Report")) + QLatin1Char(' ')};
    layout.headings = {Translate(QStringLiteral("Name")), Translate(QStringLiteral("Date")),
                       Translate(QStringLiteral("Actual Hours")), Translate(QStringLiteral("Global Hours"))};
    layout.record = [](const ForwardQuery& row, TextLine& line) {
        // Fields 0 to 3 in order: the name as it is, the date in its shown form, then the two hour
        // columns through addWhole.
        line.add(row, 0).addShownDate(row, 1).addWhole({}, row, 2).addWhole({}, row, 3);
    };
    layout.closing = {{QStringLiteral("(*)") + Translate(QStringLiteral("Incompleted Data"))}};
    return layout;
}

ReportQuery TotalHoursReport::printQuery(const ReportFilters&) const
{
    return {Columns + QStringLiteral(", IsTotal") + Order, {}};
}

int TotalHoursReport::print(Printer& printer, const ReportFilters& filters, const PrintRun& run)
{
    const QString right = PrintedAtText(run.now);
    // The header lambda reads the first two entries of x and captures printer, filters and right
    // by reference, so pages must not outlive this call.
    EmployeePages pages;
    pages.x = 700;
    // Every page carries the first page's form of the header.
    pages.header = [&](const QString& title, std::vector<int>& x) {
        PrintTotalReportHeader(printer, 700, 100, title, right, x[0], x[1], false, filters);
    };
    pages.valueColumns = 2;
    pages.headerLines = 3;
    pages.headerLinesEveryPage = true;
    // Indexes into the print query's columns: 0 is Employee_Name and 4 is the appended IsTotal.
    pages.keyColumn = 0;
    pages.totalColumn = 4;
    pages.noticeText = [] {
        return printedPagesText() + QLatin1Char(' ') + Translate(QStringLiteral("Page is Printing "));
    };
    return printEmployeePages(printer, printQuery(filters), pages, run);
}

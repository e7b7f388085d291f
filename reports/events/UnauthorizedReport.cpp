/*
 * Builds the unauthorized-access report from the work table tblUnauthorized, which
 * FillIn_Unauthorized_Tbl refills for the filters. Every query starts from one shared column list
 * and appends its own sort keys. The preview sorts by date, time and AutoNum, while the text file
 * and the printout sort by AutoNum alone. The print path first lets the page header record the X
 * where each column starts, then prints each row's fields at those positions.
 */
#include "reports/events/UnauthorizedReport.h"

#include "core/AppState.h"
#include "core/Messages.h"
#include "core/PrintHelpers.h"
#include "core/ReportKind.h"
#include "platform/db/ForwardQuery.h"
#include "platform/printing/Printer.h"
#include "platform/text/DateTimeText.h"
#include "reports/events/StoredTime.h"
#include "reports/events/UnauthorizedReportFill.h"
#include "reports/framework/ReportPageHeader.h"
#include "reports/framework/ReportPrintout.h"
#include "reports/framework/ReportTextFile.h"

namespace {

// The statement ends in "ORDER BY " so each query appends only its sort keys; the order of the
// selected columns fixes the positions that the Column enum and the grid columns use.
const QString Columns = QStringLiteral("SELECT AutoNum, Employee_Number, date, time, InOut, Employee_Name, SlotNumber, "
                                       "Code, CardPin, Door_Action, Reason FROM tblUnauthorized ORDER BY ");

// Each value is the column's position in Columns; positions 0, 1, 4 and 8 (AutoNum,
// Employee_Number, InOut, CardPin) are read by nothing in this file.
enum Column { Date = 2, Time = 3, Name = 5, Slot = 6, Code = 7, DoorAction = 9, Reason = 10 };

}

int UnauthorizedReport::kind() const
{
    return ReportKinds::Unauthorized;
}

bool UnauthorizedReport::fill(const ReportFilters& filters, FillShow& show)
{
    return FillIn_Unauthorized_Tbl(filters, show);
}

ReportQuery UnauthorizedReport::previewQuery(const ReportFilters& filters) const
{
    const QString direction = sortKeyword(filters.sort);
    // The same direction word follows all three keys, so AutoNum orders events that share a date
    // and a time.
    return {Columns + QStringLiteral("date %1, time %1, AutoNum %1").arg(direction), {}};
}

QList<GridColumn> UnauthorizedReport::gridColumns() const
{
    // There are eleven entries, one per selected column in order; a null title with width 0 hides
    // AutoNum, Employee_Number, InOut and CardPin.
    return {{nullptr, 0},   {nullptr, 0},    {"Date", 1000}, {"Time", 1000},        {nullptr, 0},    {"Name", 1600},
            {"Slot#", 700}, {"Code#", 1250}, {nullptr, 0},   {"Door Action", 1500}, {"Reason", 1250}};
}

// The order the rows were found in: registered employees first, then unknown codes.
ReportQuery UnauthorizedReport::saveQuery(const ReportFilters& filters) const
{
    return {Columns + QStringLiteral("AutoNum ") + sortKeyword(filters.sort), {}};
}

// The printout lists the rows as the file does.
ReportQuery UnauthorizedReport::printQuery(const ReportFilters& filters) const
{
    return saveQuery(filters);
}

TextFileLayout UnauthorizedReport::textFile() const
{
    TextFileLayout layout;
    // There are seven widths, one for each heading and for each field the record adds, in the same
    // order.
    layout.widths = {13, 8, 15, 6, 11, 14, 14};
    // The second piece keeps its leading blank, so " Report" (seven characters) fills the
    // eight-wide second field right after "Unauthorized".
    layout.title = {Translate(QStringLiteral("Unauthorized")), QLatin1Char(' ') + Translate(QStringLiteral("Report"))};
    // fixedWidthLine pads each piece with blanks to its column's width, so a piece shorter than
    // its column still keeps the later columns in place.
    layout.rule = {QString(13, QLatin1Char('*')), QString(8, QLatin1Char('*')),  QString(15, QLatin1Char('*')),
                   QString(6, QLatin1Char('*')),  QString(11, QLatin1Char('*')), QString(14, QLatin1Char('*')),
                   QString(8, QLatin1Char('*'))};
    layout.headings = {Translate(QStringLiteral("Date")),  Translate(QStringLiteral("Time")),
                       Translate(QStringLiteral("Name")),  Translate(QStringLiteral("Slot#")),
                       Translate(QStringLiteral("Code#")), Translate(QStringLiteral("Door Action")),
                       Translate(QStringLiteral("Reason"))};
    layout.record = [](const ForwardQuery& row, TextLine& line) {
        // The slot gets two leading blanks; addWhole squeezes out blanks rather than cutting
        // digits when the whole passes six, so slot "12" is written as "  12" padded to six.
        line.addShownDate(row, Date).addClock(row, Time).add(row, Name).addWhole("  ", row, Slot);
        line.add(row, Code).add(row, DoorAction).add(row, Reason);
    };
    return layout;
}

int UnauthorizedReport::print(Printer& printer, const ReportFilters& filters, const PrintRun& run)
{
    // Where the page header puts the columns.
    int timeX = 0, nameX = 0, slotX = 0, codeX = 0, doorActionX = 0, reasonX = 0;
    // The page title, X 300 for header and footer, and a page check made before each body line.
    const ReportPages pages{Translate(QStringLiteral("UnAuthorized Report")), 300, PageCheck::BeforeEachLine,
                            [&](const QString& title, const QString& right, bool continued) {
                                // The header writes the column positions through references, and
                                // the row lambda captures them by reference too, so rows are
                                // placed by the X values set by the latest header call.
                                PrintUnauthReportHeader(printer, 300, 100, title, right, timeX, nameX, slotX, codeX,
                                                        doorActionX, reasonX, continued, filters);
                            }};
    return printReportRows(printer, printQuery(filters), run, pages, [&](const ForwardQuery& rows, Printout& printout) {
        printout.bodyLine([&] {
            // The date always starts at X 300; the name is listed last because its column follows
            // Reason in the header.
            PrintRow(printer, {{300, DateTimeText::shortDateOfStored(rows.field(Date).textOrEmpty())},
                               {timeX, clockOfStoredTime(rows.field(Time).textOrEmpty())},
                               {slotX, rows.field(Slot).textOrEmpty()},
                               {codeX, rows.field(Code).textOrEmpty()},
                               {doorActionX, rows.field(DoorAction).textOrEmpty()},
                               {reasonX, rows.field(Reason).textOrEmpty()},
                               {nameX, rows.field(Name).textOrEmpty()}});
        });
    });
}

/*
 * Prints a report's rows through a Printout that calls the report's own page header with the
 * printed-at text of the run. It also prints the bold name heading that opens each employee's
 * rows, and fits a name ahead of its total within the printable width.
 */
#include "reports/framework/ReportPrintout.h"

#include "core/AppState.h"
#include "core/PrintHelpers.h"
#include "platform/db/ForwardQuery.h"
#include "platform/printing/Printer.h"
#include "reports/framework/Report.h"

int printReportRows(Printer& printer, const ReportQuery& source, const PrintRun& run, const ReportPages& pages,
                    const std::function<void(const ForwardQuery& row, Printout& printout)>& line)
{
    ForwardQuery rows(Db(), source.sql, source.params);
    // The first row is fetched before the Printout is built, so an empty query prints no page at
    // all.
    if (!rows.next())
        return 0;
    const QString right = PrintedAtText(run.now);
    PrintoutLayout layout;
    layout.footerX = pages.x;
    layout.check = pages.check;
    layout.notice = run.notice;
    // The header lambda captures the title text by reference; the text lives until this function
    // returns, after finish.
    Printout printout(
        printer, [&](bool continued) { pages.header(pages.title, right, continued); }, layout);
    printer.setFontSize(12);
    int printed = 0;
    // A do-while is used because the first row was already fetched by the emptiness check.
    do {
        line(rows, printout);
        ++printed;
    } while (rows.next());
    printout.finish();
    return printed;
}

void printNameHeading(Printer& printer, Printout& printout, int16_t x, const QString& before, const QString& name,
                      int emptyLinesAfter, int16_t countedLines)
{
    // The heading stays with the first line under it.
    const int lines = (printout.lineCounter() > 1 ? 1 : 0) + 1 + emptyLinesAfter + 1;
    printout.extraLines(
        [&] {
            printer.setFontSize(12);
            if (printout.lineCounter() > 1)
                printer.printLine();
            printer.setCurrentX(x);
            printer.print(before);
            // A long name is cut at the edge of the printable area.
            printer.setFontBold(true);
            PrintColumnHeading(printer, FittingText(printer, name, printer.scaleWidth() - printer.currentX()),
                               QString());
            printer.printLine();
            for (int i = 0; i < emptyLinesAfter; ++i)
                printer.printLine();
            printer.setFontSize(12);
        },
        lines);
    // lineCounter returns a reference, so the page's count grows by countedLines apart from the
    // lines reserved above.
    printout.lineCounter() += countedLines;
}

QString nameThen(const Printer& printer, int16_t x, const QString& name, const QString& after)
{
    // The name may use only the width left after X and the printed width of the text after it, so
    // only the name is ever shortened.
    return FittingText(printer, name, printer.scaleWidth() - x - printer.textWidth(after)) + after;
}

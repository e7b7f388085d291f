/*
 * Takes a snapshot of the window's print state as PrintValues, and sends a printout's reads and
 * writes either to the values registered on this thread or straight to the program state.
 */
#include "core/PrintValues.h"

#include "core/AppState.h"
#include "core/ReportKind.h"

PrintValues PrintValues::ofTheWindow()
{
    const AppState& s = appState();
    return {ReportKind, s.CompanyName, s.FooterText, s.PrintTopLines, s.PrintedPage, std::nullopt};
}

void PrintValues::giveBack() const
{
    appState().PrintedPage = printedPage;
    // The page always goes back; the kind only when keepReportKind set it during the printout.
    if (printedKind)
        SetReportKind(*printedKind);
}

PrintValues printoutValues()
{
    const PrintValues* values = PrintValuesOnThisThread::current();
    return values ? *values : PrintValues::ofTheWindow();
}

void keepPrintedPage(int16_t page)
{
    if (PrintValues* values = PrintValuesOnThisThread::current())
        values->printedPage = page;
    else
        appState().PrintedPage = page;
}

void keepReportKind(int16_t kind)
{
    PrintValues* values = PrintValuesOnThisThread::current();
    if (!values) {
        SetReportKind(kind);
        return;
    }
    // Both are set: reportKind for the later footers of this printout, printedKind for giveBack.
    values->reportKind = kind;
    values->printedKind = kind;
}

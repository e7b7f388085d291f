#include "core/PrintValues.h"

#include "core/AppState.h"
#include "core/ReportKind.h"

namespace {

thread_local PrintValues* t_values = nullptr;

}

PrintValues PrintValues::ofTheWindow()
{
    const AppState& s = appState();
    return {ReportKind, s.CompanyName, s.FooterText, s.PrintTopLines, s.PrintedPage, std::nullopt};
}

void PrintValues::giveBack() const
{
    appState().PrintedPage = printedPage;
    if (printedKind)
        SetReportKind(*printedKind);
}

PrintValuesOnThisThread::PrintValuesOnThisThread(PrintValues& values) : m_before(t_values)
{
    t_values = &values;
}

PrintValuesOnThisThread::~PrintValuesOnThisThread()
{
    t_values = m_before;
}

PrintValues printoutValues()
{
    return t_values ? *t_values : PrintValues::ofTheWindow();
}

void keepPrintedPage(int16_t page)
{
    if (t_values)
        t_values->printedPage = page;
    else
        appState().PrintedPage = page;
}

void keepReportKind(int16_t kind)
{
    if (!t_values) {
        SetReportKind(kind);
        return;
    }
    t_values->reportKind = kind;
    t_values->printedKind = kind;
}

#pragma once

#include "platform/OnThisThread.h"

#include <QString>
#include <cstdint>
#include <optional>

// What a printout reads of the window's state, taken on the window's thread
// when it starts, and what it gives back: a printout composed beside the
// window (core/PrintBesideTheWindow.h) reads and writes these alone, and the
// window's thread takes its results back once it has ended.
struct PrintValues {
    // The footers of the kinds 3 and 6 carry the legend (core/ReportKind.h).
    int16_t reportKind = 0;
    QString companyName;
    QString footerText;
    uint8_t printTopLines = 0;
    // Given back: the page number of the last footer printed (PrintedPage),
    // and the kind of a report's printout, which its footers show.
    int16_t printedPage = 0;
    std::optional<int16_t> printedKind;

    // The window's state as it stands now; the window's thread alone.
    static PrintValues ofTheWindow();
    // Puts what the printout gives back into the window's state; the
    // window's thread alone.
    void giveBack() const;
};

// While it lives, the printout composed on this thread reads and writes the
// values it was given instead of the window's state.
using PrintValuesOnThisThread = OnThisThread<PrintValues>;

// The values of the printout composed on this thread; a printout made on the
// window's thread itself (gt430-report's) reads and writes the window's state.
PrintValues printoutValues();
// The page number of the footer just printed.
void keepPrintedPage(int16_t page);
// A report's printout: its footers show its kind, given back as ReportKind.
void keepReportKind(int16_t kind);

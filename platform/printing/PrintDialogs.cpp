/*
 * Routes printer choice through a replaceable PrintDialogs object and turns the answer into a
 * ChosenPrinter whose makeDevice builds a queue or PDF backend later. ShowPrinter turns a cancel
 * or a missing printer into raised errors that isQuietPrintEnd recognises.
 */
#include "platform/printing/PrintDialogs.h"

#include "platform/AppError.h"
#include "platform/Log.h"
#include "platform/Seam.h"
#include "platform/printing/PdfPrintBackend.h"
#include "platform/printing/QueuePrintBackend.h"

namespace {

// Without windows there is no printer to choose.
class NoPrinterDialogs final : public PrintDialogs {
public:
    Choice choosePrinter(int) override
    {
        qCWarning(lcGt430) << "No printer dialog without windows";
        return {Outcome::NoDefaultPrinter, {}};
    }
};

}

PrintDialogs& printDialogs()
{
    // The fallback, NoPrinterDialogs, answers NoDefaultPrinter.
    return Seam<PrintDialogs, NoPrinterDialogs>::get();
}

void setPrintDialogs(PrintDialogs* replacement)
{
    Seam<PrintDialogs, NoPrinterDialogs>::install(replacement);
}

ChosenPrinter queueChosen(const QString& queue, Paper paper, int copies)
{
    PrintQueueChoice choice{queue, paper, {}};
    // One copy or fewer adds no options; more ask for that many collated copies.
    if (copies > 1) {
        choice.options.emplaceBack("copies", QByteArray::number(copies));
        choice.options.emplaceBack("Collate", "True");
    }
    // The choice is captured by value, so the backend can be built later on the thread that
    // composes the printout.
    return {[choice] { return std::make_unique<QueuePrintBackend>(choice); }};
}

ChosenPrinter pdfFileChosen(const QString& path, Paper paper)
{
    return {[path, paper] { return std::make_unique<PdfPrintBackend>(path, Papers::page(paper)); }};
}

ChosenPrinter ShowPrinter(int flags)
{
    PrintDialogs::Choice choice = printDialogs().choosePrinter(flags);
    switch (choice.outcome) {
    case PrintDialogs::Outcome::Chosen:
        // A choice reported as made but carrying no device ends in the cancel error.
        if (choice.printer.makeDevice)
            return choice.printer;
        break;
    case PrintDialogs::Outcome::NoDefaultPrinter:
        raiseError(Err::NoDefaultPrinter, QStringLiteral("There is no default printer."));
    case PrintDialogs::Outcome::Cancelled: break;
    }
    raiseError(Err::CancelError, QStringLiteral("Cancel was selected."));
}

bool isQuietPrintEnd(const AppError& error)
{
    return error.number() == Err::CancelError || error.number() == Err::NoDefaultPrinter;
}

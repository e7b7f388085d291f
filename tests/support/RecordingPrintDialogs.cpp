/*
 * Answers the printer dialog in tests from a queue of prepared choices. Each answer call enqueues
 * a function that builds a Choice later, and choosePrinter records the flags, then runs the oldest
 * queued function, or cancels when the queue is empty.
 */
#include "tests/support/RecordingPrintDialogs.h"

#include "platform/printing/PdfPrintBackend.h"
#include "tests/support/RecordingPrintBackend.h"

std::unique_ptr<PrintBackend> dialogPdfBackend(const QString& path, Paper paper)
{
    return pdfFileChosen(path, paper).makeDevice();
}

PrintDialogs::Choice RecordingPrintDialogs::choosePrinter(int flags)
{
    // The flags are recorded before the queue is checked, so a dialog that gets no answer still
    // appears in flagsShown.
    flagsShown << flags;
    if (m_answers.isEmpty())
        return {Outcome::Cancelled, {}};
    return m_answers.dequeue()();
}

void RecordingPrintDialogs::answerRecording(PrintRecord& record)
{
    // The record is captured by reference in both lambdas, so it has to outlive the choice and the
    // device made from it, not only the call that queues the answer.
    m_answers.enqueue([&record] {
        return Choice{Outcome::Chosen, {[&record] { return std::make_unique<RecordingPrintBackend>(record); }}};
    });
}

void RecordingPrintDialogs::answerPdf(const QString& path, Paper paper)
{
    m_answers.enqueue([path, paper] { return Choice{Outcome::Chosen, pdfFileChosen(path, paper)}; });
}

void RecordingPrintDialogs::answerPdf(const QString& path, const QPageLayout& sheet)
{
    m_answers.enqueue([path, sheet] {
        return Choice{Outcome::Chosen, {[path, sheet] { return std::make_unique<PdfPrintBackend>(path, sheet); }}};
    });
}

void RecordingPrintDialogs::answerQueue(const QString& queue, Paper paper)
{
    m_answers.enqueue([queue, paper] { return Choice{Outcome::Chosen, queueChosen(queue, paper)}; });
}

void RecordingPrintDialogs::answerCancel()
{
    m_answers.enqueue([] { return Choice{Outcome::Cancelled, {}}; });
}

void RecordingPrintDialogs::answerNoPrinter()
{
    m_answers.enqueue([] { return Choice{Outcome::NoDefaultPrinter, {}}; });
}

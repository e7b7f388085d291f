/*
 * Hands PdfBackend a PrintQueueJob on the chosen queue, with the page laid out for the chosen
 * paper and the job asking for that same paper.
 */
#include "platform/printing/QueuePrintBackend.h"

namespace {

PrintQueueJob::Options withMedia(const PrintQueueChoice& choice)
{
    PrintQueueJob::Options options = choice.options;
    options.emplaceBack("media", Papers::media(choice.paper));
    return options;
}

}

QueuePrintBackend::QueuePrintBackend(const PrintQueueChoice& choice)
    : PdfBackend(std::make_unique<PrintQueueJob>(choice.queue, QString(), withMedia(choice)),
                 Papers::page(choice.paper))
{
}

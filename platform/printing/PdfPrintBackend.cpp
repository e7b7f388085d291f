/*
 * Makes PDF writers that draw at 1200 dots per inch into a given device, and binds the file
 * backend to a DurableOutput at the path.
 */
#include "platform/printing/PdfPrintBackend.h"

namespace PrintDevices {

std::unique_ptr<QPdfWriter> pdfWriter(QIODevice& output, const QPageLayout& page)
{
    auto writer = std::make_unique<QPdfWriter>(&output);
    writer->setResolution(1200);
    writer->setPageLayout(page);
    return writer;
}

}

PdfPrintBackend::PdfPrintBackend(const QString& path, const QPageLayout& page)
    : PdfBackend(std::make_unique<DurableOutput>(path), page)
{
}

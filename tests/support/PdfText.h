#pragma once

#include <QList>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <optional>

// Reading back a PDF with poppler's pdftotext. Both give nothing when
// pdftotext is not installed.

// The text of each page as `pdftotext -layout` lays it out.
std::optional<QStringList> pdfPages(const QString& path);

// Every word with its page (from 1) and the top left corner of its box, in
// twips from the top left corner of the sheet, and the box's bottom right.
struct PdfWord {
    int page;
    QPointF at;
    QString text;
    QPointF end = {};
};
std::optional<QList<PdfWord>> pdfWords(const QString& path);

// The same with the size of each sheet, in twips.
struct PdfSheets {
    QList<QSizeF> sizes;
    QList<PdfWord> words;
};
std::optional<PdfSheets> pdfSheets(const QString& path);

// The title a PDF carries (poppler's pdfinfo), empty when it has none.
QString pdfTitle(const QString& path);

// The size of each page's sheet (its MediaBox), in whole points; nothing when
// pdfinfo is not installed.
std::optional<QList<QSize>> pdfPageSizes(const QString& path);

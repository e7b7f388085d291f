#pragma once

#include "tests/support/PdfText.h"

#include <QPageLayout>
#include <QStringList>

// Reading a printout back from its PDF (pdftotext -bbox): whether every text
// stays in its column, on the sheet and above the page's footer.

// The sheets a printout may go to: A4 or Letter, with the program's margins
// of a quarter inch.
QPageLayout sheetOf(QPageSize::PageSizeId paper);

// What stands out of its place in a printout of columns, one line each, as
// "page 1: Kommen -> Karte" (a text running into the next column),
// "page 2: Hohenzollern-Sigmaringen -> edge" (past the printable area) or
// "page 2: Smith -> footer" (a text over the page's footer).
// The columns are those of the line that reads `headings` (each of one or more
// words), on each page; under it, a line is a row of the columns when one of
// its texts starts where a column after the first starts, and each of its texts
// must then end a blank's width before the next column. Without headings only
// the edge and the footer are looked at.
QStringList textsOutOfPlace(const PdfSheets& sheets, const QStringList& headings);

// The same for a page of fields side by side, each opened by its label (of one
// or more words): on a line of fields, each text ends a blank's width before
// the next label, and the last one `rightInset` twips from the sheet's right
// edge at most (a frame's edge, "-> frame").
QStringList fieldsOutOfPlace(const PdfSheets& sheets, const QStringList& labels, double rightInset);

// Texts in the language in effect, as a printout's headings are.
QStringList translated(const QStringList& keys);

// The phrases (one or more words) that stand whole on no line of the printout.
QStringList phrasesMissing(const PdfSheets& sheets, const QStringList& phrases);

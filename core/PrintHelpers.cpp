/*
 * Shared printout steps on a Printer: line counting for page breaks, the page footer and header
 * lines, column headings, and rows whose texts are cut to fit their columns. The footer reads its
 * values through printoutValues and records the page through keepPrintedPage, so it works the same
 * on the window's thread and beside it.
 */
#include "core/PrintHelpers.h"

#include "core/Messages.h"
#include "core/PrintValues.h"
#include "platform/printing/Printer.h"
#include "platform/text/DateTimeText.h"

bool CheckNewPage(int16_t& Lines)
{
    bool full = false;
    guarded(1020, [&] {
        // E.g. Lines = 47: the page is full and Lines becomes 2, because the new page's first line
        // is counted here too.
        if (Lines > 46) {
            full = true;
            Lines = 1;
        }
        ++Lines;
    });
    return full;
}

QString PagePrintingMsg()
{
    QString text;
    guarded(1021, [&] {
        const int16_t pages = printoutValues().printedPage;
        // A number written with the blank that stands for its sign.
        const QString number = pages < 0 ? QString::number(pages) : QLatin1Char(' ') + QString::number(pages);
        // E.g. 3 pages gives " 3 Page is Printing ", and -1 gives "-1 Page is Printing ".
        text = number + QLatin1Char(' ') + Translate(QStringLiteral("Page is Printing")) + QLatin1Char(' ');
    });
    return text;
}

void PrintPageFooter(Printer& printer, int16_t X)
{
    guarded(1022, [&] {
        printer.setCurrentX(X);
        // Measured in the caller's font, before the size changes to 10.
        printer.setCurrentY(PageFooterTop(printer));
        printer.setFontUnderline(false);
        printer.setFontSize(10);
        const PrintValues values = printoutValues();
        // The legend comes first, so for these kinds the page number and the footer text sit one
        // line lower.
        if (values.reportKind == 3 || values.reportKind == 6) {
            printer.setCurrentX(X);
            printer.printLine(QStringLiteral("(*) ") + Translate(QStringLiteral("Incompleted Data")));
        }
        printer.setCurrentX(X);
        printer.print(QStringLiteral("Page : ") + QString::number(printer.page()));
        keepPrintedPage(printer.page());
        const QString& footer = values.footerText;
        printer.setCurrentX(printer.scaleWidth() - printer.textWidth(footer));
        printer.printLine(footer);
        printer.setFontSize(12);
    });
}

double PageFooterTop(const Printer& printer)
{
    return printer.scaleHeight() - 2 * PageLineHeight(printer);
}

double PageLineHeight(const Printer& printer)
{
    return printer.textHeight(QStringLiteral("W"));
}

void PrintColumnHeading(Printer& printer, const QString& Text, const QString& FontName)
{
    guarded(1023, [&] {
        const QString name = FontName.trimmed();
        if (!name.isEmpty())
            printer.setFontName(name);
        printer.setFontBold(true);
        printer.setFontUnderline(true);
        printer.print(Text);
        printer.setFontBold(false);
        printer.setFontUnderline(false);
    });
}

QString PrintedAtText(const QDateTime& now)
{
    return Translate(QStringLiteral("Printed at: ")) + DateTimeText::shortDate(now.date()) + QLatin1Char(' ') +
           now.time().toString(QStringLiteral("HH:mm"));
}

QString ContinuationMark()
{
    return Translate(QStringLiteral("Continue")) + QStringLiteral(" --- ");
}

void PrintHeaderStart(Printer& printer, double X, double Y, const QString& left, const QString& right)
{
    printer.setCurrentX(X);
    printer.setCurrentY(Y);
    printer.setFontSize(10);
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontBold(false);
    printer.setFontUnderline(false);
    if (!left.isEmpty())
        printer.print(left);
    // Computed even for an empty right text, which leaves the current position at the right edge.
    printer.setCurrentX(printer.scaleWidth() - printer.textWidth(right));
    if (!right.isEmpty())
        printer.printLine(right);
}

void PrintCentredLine(Printer& printer, const QString& text)
{
    printer.setCurrentX(printer.scaleWidth() / 2 - printer.textWidth(text) / 2);
    printer.printLine(text);
}

void PrintRow(Printer& printer, const QList<PrintColumn>& columns)
{
    for (qsizetype c = 0; c < columns.size(); ++c) {
        // Columns are printed in list order; the last one in the list ends the line, whether or
        // not it is the rightmost.
        const int x = columns[c].x;
        // The column ends where the next one to its right begins.
        double edge = printer.scaleWidth();
        double gap = 0;
        for (const PrintColumn& other : columns) {
            // The nearest column to the right bounds this one, and a column at the same x does
            // not. E.g. for columns at 100, 2000 and 4000, the first is cut at 2000 minus a
            // blank's width and the last at the printable width.
            if (other.x > x && other.x < edge) {
                edge = other.x;
                gap = printer.textWidth(QStringLiteral(" "));
            }
        }
        const QString text = FittingText(printer, columns[c].text, edge - gap - x);
        printer.setCurrentX(x);
        if (c + 1 < columns.size())
            printer.print(text);
        else
            printer.printLine(text);
    }
}

QString FittingText(const Printer& printer, const QString& text, double width)
{
    if (printer.textWidth(text) <= width)
        return text;
    // The widest beginning that fits, found by halving.
    qsizetype fits = 0;
    qsizetype tooWide = text.size();
    // Invariant: left(fits) fits and left(tooWide) does not. E.g. ten characters try 5, then 2 or
    // 7, until the two are one apart; if no single character fits, the result is empty.
    while (tooWide - fits > 1) {
        const qsizetype middle = (fits + tooWide) / 2;
        if (printer.textWidth(text.left(middle)) <= width)
            fits = middle;
        else
            tooWide = middle;
    }
    return text.left(fits);
}

/*
 * Prints one employee's details sheet. Each page starts with a header that has the name as title
 * and the print time; then comes a factory block, with the picture beside the number, position and
 * dates when a picture file is set, and a personal block below it. Positions are in the printer's
 * scale units; the frame edges T, P and E are recorded while printing goes on. The layout's
 * afterLastFooter callback draws both frames from those values when the Printout calls it. Each
 * routine runs inside guarded() under its own number.
 */
#include "employees/EmployeeSheetPrint.h"

#include "core/Messages.h"
#include "core/PrintHelpers.h"
#include "core/PrintValues.h"
#include "core/Printout.h"
#include "platform/Clock.h"
#include "platform/PictureFit.h"
#include "platform/printing/Printer.h"
#include "platform/text/VbText.h"

#include <cmath>

namespace {

// The picture's width and the factory frame's height. The height also fixes where the personal
// block starts.
constexpr double PictureWidth = 2250;
constexpr double FrameHeight = 3000;

int whole(double twips)
{
    // Rounds to the nearest whole number, with halves going to even in the default rounding mode.
    // For example, 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(twips));
}

void PrintDetailsPageHeader(Printer& printer, const QString& Title, const QString& RightText)
{
    guarded(383, [&] {
        // The header starts at x 300, 100 units below the current line.
        PrintHeaderStart(printer, 300, printer.currentY() + 100, QString(), RightText);
        printer.setFontUnderline(true);
        printer.setFontSize(14);
        printer.setFontBold(true);
        PrintCentredLine(printer, Title);
        printer.printLine();
    });
}

// The value ends a blank's width before `edge`: a long one is cut there.
void PrintFieldValue(Printer& printer, const QString& Label, const QString& Value, int X, double edge)
{
    guarded(384, [&] {
        // An input mask nobody filled is no value.
        const bool unfilled = Value == QLatin1String("__-__-__") || Value == QLatin1String("__/__/__") ||
                              Value == QLatin1String("__-___-__");
        printer.setCurrentX(X);
        PrintColumnHeading(printer, Label + QStringLiteral(" :"), QString());
        printer.setFontBold(true);
        const QString value = QStringLiteral("  ") + (unfilled ? QString() : Value);
        // The value gets the room left between the label and the edge, less one blank. For
        // example, with an edge of 6000, an X of 3500 after the label and a blank of 60, 2440
        // units remain.
        printer.print(FittingText(printer, value, edge - printer.textWidth(QStringLiteral(" ")) - printer.currentX()));
    });
}

void endLines(Printer& printer, int count)
{
    for (int i = 0; i < count; ++i)
        printer.printLine();
}

}

QString ReplaceLineBreaks(const QString& text)
{
    QString result;
    guarded(382, [&] {
        result = text;
        result.replace(QLatin1Char('\r'), QLatin1Char(' '));
        result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    });
    return result;
}

void PrintDetailsSheet(Printer& printer, const EmployeeSheet& sheet)
{
    guarded(381, [&] {
        PrintoutLayout layout;
        layout.footerX = 300;
        double T = 0;
        double P = 0;
        double E = 0;
        double X0 = 300;
        const double W = printer.scaleWidth();
        // The lambda captures T, P, E and X0 by reference, so it draws with the values set further
        // down and not with the zeros they start with.
        layout.afterLastFooter = [&] {
            printer.printLine();
            printer.setDrawWidth(4);
            const double right = W - 300;
            // The factory frame runs from X0 to the right margin and is FrameHeight tall. With a
            // picture, X0 moves right of the picture: 300 + 2250 + 300 = 2850.
            printer.drawLine(X0, T, right, T);
            printer.drawLine(X0, T + FrameHeight, right, T + FrameHeight);
            printer.drawLine(X0, T, X0, T + FrameHeight);
            printer.drawLine(right, T, right, T + FrameHeight);
            // The personal frame spans from P down to E, between x 300 and the right margin.
            printer.drawLine(300, P, right, P);
            printer.drawLine(300, E, right, E);
            printer.drawLine(300, P, 300, E);
            printer.drawLine(right, P, right, E);
        };
        const QString printedAt = PrintedAtText(programClock().now());
        const QString title = VbText::trim(sheet.lastName) + QLatin1Char(' ') + VbText::trim(sheet.firstName);
        printer.setDocumentName(title);
        Printout printout(
            printer,
            [&](bool) {
                // Every page begins with printTopLines + 1 empty lines, then the header.
                endLines(printer, printoutValues().printTopLines + 1);
                PrintDetailsPageHeader(printer, title, printedAt);
            },
            layout);

        printer.setFontSize(12);
        const QString factory = Translate(QStringLiteral("Factory Details:"));
        PrintCentredLine(printer, factory);
        printer.printLine();

        double D = 0;
        // T is the top of the factory frame and of the picture.
        T = whole(printer.currentY());
        // A picture is printed only when the file name is not blank.
        if (!VbText::trim(sheet.pictureFile).isEmpty()) {
            printer.setCurrentX(300);
            // The picture keeps its shape within its frame.
            const QRectF shown = fitKeepingShape(sheet.picture.size(), QRectF(300, T, PictureWidth, FrameHeight));
            printer.paintPicture(sheet.picture, shown.x(), shown.y(), shown.width(), shown.height());
            X0 = 2850;
            // D moves the right column half a picture width (1125) further right.
            D = PictureWidth / 2;
        }
        endLines(printer, 2);

        // The left column sits 300 inside the frame: at 600 without a picture and 3150 with one.
        const int left = whole(X0 + 300);
        // For example, with W = 11000, the right column starts at 5500 without a picture and at
        // 6625 with one.
        const int right = whole(W / 2 + D);
        // The values stay within the frames.
        const double frame = W - 300;
        PrintFieldValue(printer, Translate(QStringLiteral("Employee No.")), VbText::trim(sheet.number), left, right);
        PrintFieldValue(printer, Translate(QStringLiteral("Position")), VbText::trim(sheet.position), right, frame);
        endLines(printer, 2);
        PrintFieldValue(printer, Translate(QStringLiteral("Employment Date")), sheet.employmentDate, left, right);
        PrintFieldValue(printer, Translate(QStringLiteral("Position Date")), sheet.positionDate, right, frame);
        endLines(printer, 2);

        // The personal block always starts below the factory frame, however little was printed
        // inside it.
        printer.setCurrentY(T + FrameHeight);
        printer.printLine();
        const QString personal = Translate(QStringLiteral("Personal Details:"));
        printer.setCurrentX(W / 2 - printer.textWidth(personal) / 2);
        printer.setFontUnderline(true);
        printer.printLine(personal);
        printer.setFontUnderline(false);
        printer.setFontSize(12);
        printer.printLine();
        // P is taken one empty line below the heading, so the heading stays outside the frame.
        P = whole(printer.currentY());
        printer.printLine();

        const int half = whole(W / 2);
        PrintFieldValue(printer, Translate(QStringLiteral("Id Number")), sheet.idNumber, 600, half);
        PrintFieldValue(printer, Translate(QStringLiteral("Birth Date")), sheet.birthDate, half, frame);
        endLines(printer, 3);
        PrintFieldValue(printer, Translate(QStringLiteral("Gender")), sheet.gender, 600, half);
        PrintFieldValue(printer, Translate(QStringLiteral("Family Status")), sheet.familyStatus, half, frame);
        endLines(printer, 3);
        PrintFieldValue(printer, Translate(QStringLiteral("Address:")), ReplaceLineBreaks(sheet.address), 600, frame);
        endLines(printer, 4);
        PrintFieldValue(printer, Translate(QStringLiteral("Phone#1:")), sheet.phone1, 600, half);
        PrintFieldValue(printer, Translate(QStringLiteral("Phone#2:")), sheet.phone2, half, frame);
        endLines(printer, 3);
        PrintFieldValue(printer, Translate(QStringLiteral("Email:")), sheet.email, 600, frame);
        endLines(printer, 2);
        // E lies two lines below the email, where the personal frame closes.
        E = whole(printer.currentY());

        // Closes the printout, which is when the frames are drawn from the recorded edges.
        printout.finish();
    });
}

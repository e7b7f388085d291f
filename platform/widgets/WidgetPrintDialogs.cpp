#include "platform/widgets/WidgetPrintDialogs.h"

#include "platform/widgets/PrinterDialog.h"

#include <QApplication>

// Every printout asks for the set-up form (PrinterDialogFlags): the flags choose nothing here.
PrintDialogs::Choice WidgetPrintDialogs::choosePrinter(int /*flags*/)
{
    // Over the window the print was asked from: a modal one (a report's preview)
    // is that window even before the window system has made it the active one.
    QWidget* modal = QApplication::activeModalWidget();
    PrinterDialog dialog(modal ? modal : QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return {Outcome::Cancelled, {}};
    return {Outcome::Chosen, dialog.choice()};
}

/*
 * Drives the program's modal print dialog, the PrinterDialog that
 * WidgetPrintDialogs::choosePrinter shows, either against a print system of the test's own from
 * CupsFixture or with NoPrintSystem. runDialog queues a zero-delay timer that fires inside the
 * dialog's modal loop and works the dialog with keys as a user would. The Choice returned is then
 * made into a device and printed. The checks read the CUPS job names, the job's media, the PDF
 * page sizes or the file's bytes. The dialog asks for queues off the window's thread, so each test
 * waits until the note stops saying it is asking, and cleanup waits for every BackgroundTask
 * before running the posted and deferred-delete events.
 */
#include "platform/BackgroundTask.h"
#include "platform/printing/Printer.h"
#include "platform/widgets/PrinterDialog.h"
#include "platform/widgets/WidgetPrintDialogs.h"
#include "tests/support/CupsFixture.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/NoPrintSystem.h"
#include "tests/support/PdfText.h"
#include "tests/support/ShortAnswerBound.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/TimerPace.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>
#include <optional>

namespace {

// Shows the print dialog as the program does (modal) and works it through
// `work` once it stands; a dialog `work` leaves open is cancelled.
PrintDialogs::Choice runDialog(const std::function<void(PrinterDialog&)>& work)
{
    // The timer is queued before choosePrinter because choosePrinter blocks in the modal loop; the
    // zero-delay timer fires only once that loop runs events.
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<PrinterDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        found = true;
        work(*dialog);
        // Rejecting a dialog that work left open ends the modal loop, so choosePrinter returns
        // Cancelled.
        if (dialog->isVisible())
            dialog->reject();
    });
    WidgetPrintDialogs dialogs;
    PrintDialogs::Choice choice = dialogs.choosePrinter(PrinterDialogFlags);
    // A dialog that never stood leaves only a warning; the checks on the choice then tell what
    // went wrong.
    if (!found)
        qWarning("The print dialog was not shown");
    return choice;
}

bool askingForQueues(const PrinterDialog& dialog)
{
    // Both languages are checked because aPrintSystemItCannotUse also runs in German.
    return dialog.lblNote->text().startsWith(QLatin1String("Asking")) ||
           dialog.lblNote->text().startsWith(QLatin1String("Das Drucksystem wird"));
}

}

class PrintDialogTest : public QObject {
    Q_OBJECT

private slots:
    // The end of the program waits for the asking; so does each test, and
    // lets the thread that asked go.
    void cleanup()
    {
        // Results that background tasks post back are delivered first, since handling them may
        // call deleteLater.
        BackgroundTask::waitForAll();
        QCoreApplication::sendPostedEvents();
        // sendPostedEvents dispatches DeferredDelete events only when asked for them by type, so
        // this second pass deletes the objects the first pass scheduled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The queues come from the print system beside the window's thread; once
    // they are there the printer is chosen, and Enter prints to it.
    void theQueuesComeAndEnterPrints()
    {
        CupsFixture cups;
        // A non-empty unavailable() gives the reason the fixture could not start a print system.
        if (!cups.unavailable().isEmpty())
            QSKIP(qPrintable(QStringLiteral("No print system of the test's own: ") + cups.unavailable()));
        TestEnvironment env;
        QStringList queues;
        bool printerChosen = false;
        bool copiesOpen = false;
        QString note;
        const PrintDialogs::Choice choice = runDialog([&](PrinterDialog& dialog) {
            // Runs nested events for up to 10 s inside the dialog's own modal loop, until the
            // queue answer arrives.
            QVERIFY(runEventLoopUntil([&] { return !askingForQueues(dialog); }, 10000));
            for (int i = 0; i < dialog.cmbPrinters->count(); ++i)
                queues << dialog.cmbPrinters->itemText(i);
            printerChosen = dialog.optPrinter->isChecked() && dialog.cmbPrinters->isEnabled();
            copiesOpen = dialog.txtCopies->isEnabled();
            note = dialog.lblNote->text();
            // Return pressed in the printer list accepts the dialog, so the outcome is Chosen.
            QTest::keyClick(dialog.cmbPrinters, Qt::Key_Return);
        });
        // The fixture's one queue, and nothing else, is listed.
        QCOMPARE(queues, QStringList{CupsFixture::queue()});
        QVERIFY(printerChosen && copiesOpen);
        // With queues present, the note is empty.
        QCOMPARE(note, QString());
        QCOMPARE(choice.outcome, PrintDialogs::Outcome::Chosen);
        {
            // The block ends the Printer before the job names are read.
            Printer printer(choice.printer.makeDevice());
            printer.setDocumentName(QStringLiteral("Chosen with Enter"));
            printer.printLine(QStringLiteral("one line"));
            printer.endDoc();
        }
        QCOMPARE(cups.jobNames(), QStringList{QStringLiteral("Chosen with Enter")});
    }

    void aPrintSystemItCannotUse_data()
    {
        QTest::addColumn<QString>("daemon");
        QTest::addColumn<bool>("german");
        QTest::addColumn<QString>("note");
        // clang-format off
        QTest::newRow("not running") << "none" << false << "The print system is not running.\nOnly a PDF file can be printed.";
        QTest::newRow("not running, German") << "none" << true << "Das Drucksystem läuft nicht.\nEs kann nur in eine PDF-Datei gedruckt werden.";
        QTest::newRow("stopped") << "stopped" << false << "The print system does not answer.\nOnly a PDF file can be printed.";
        QTest::newRow("without queues") << "empty" << false << "The print system has no printers.\nOnly a PDF file can be printed.";
        // clang-format on
    }

    // A print system that is not running, does not answer (its daemon
    // stopped) or has no queues is named beside the file choice, which is
    // then the only one; meanwhile the dialog stands and the window's timers
    // keep their pace, and a silent one is given up within the answer bound.
    // Esc cancels.
    void aPrintSystemItCannotUse()
    {
        QFETCH(QString, daemon);
        QFETCH(bool, german);
        QFETCH(QString, note);
        const bool stopped = daemon == QLatin1String("stopped");
        std::optional<CupsFixture> cups;
        std::optional<NoPrintSystem> none;
        if (daemon == QLatin1String("none")) {
            none.emplace();
        } else {
            cups.emplace();
            if (!cups->unavailable().isEmpty())
                QSKIP(qPrintable(QStringLiteral("No print system of the test's own: ") + cups->unavailable()));
            if (stopped)
                cups->pause();
            else
                QVERIFY(cups->removeQueue());
        }
        TestEnvironment env;
        if (german)
            TestEnvironment::useGerman();
        // A silent print system is waited for about 2000 ms here; the stopped case below must
        // answer at no less than 1800 ms and under 5000 ms.
        const ShortAnswerBound bound(2000);
        QString shown, title, printerText;
        bool printerOffered = true, fileChosen = false;
        qint64 answeredAfter = -1;
        // Timer pace is measured only while the dialog is asking; a longest gap under 1 s shows
        // the window's event loop was not held up.
        std::optional<TimerPace> pace;
        const PrintDialogs::Choice choice = runDialog([&](PrinterDialog& dialog) {
            QElapsedTimer clock;
            clock.start();
            pace.emplace();
            QVERIFY(runEventLoopUntil([&] { return !askingForQueues(dialog); }, 10000));
            answeredAfter = clock.elapsed();
            pace->stop();
            shown = dialog.lblNote->text();
            title = dialog.windowTitle();
            printerText = dialog.optPrinter->text();
            // The printer counts as not offered only when both the radio button and the list are
            // disabled.
            printerOffered = dialog.optPrinter->isEnabled() || dialog.cmbPrinters->isEnabled();
            fileChosen = dialog.optFile->isChecked();
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        // The daemon is resumed as soon as the dialog closes, before any check can return from the
        // test.
        if (stopped)
            cups->resume();
        QCOMPARE(choice.outcome, PrintDialogs::Outcome::Cancelled);
        QCOMPARE(shown, note);
        QVERIFY(!printerOffered && fileChosen);
        QCOMPARE(title, german ? QStringLiteral("Drucken") : QStringLiteral("Print"));
        QCOMPARE(printerText, german ? QStringLiteral("&Drucker") : QStringLiteral("&Printer"));
        // Without a print system, or without queues, the answer comes within 1 s; a stopped daemon
        // is waited for near the bound, not given up at once.
        QVERIFY2(answeredAfter < (stopped ? 5000 : 1000), qPrintable(QString::number(answeredAfter)));
        if (stopped)
            QVERIFY2(answeredAfter >= 1800, qPrintable(QString::number(answeredAfter)));
        QVERIFY2(pace->longestGapMs() < 1000, qPrintable(QString::number(pace->longestGapMs())));
    }

    void thePaper_data()
    {
        // Sizes are in points: A4 is 595×842 and Letter is 612×792.
        QTest::addColumn<QString>("printer"); // a queue, or "file"
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("chosen"); // the paper the user chooses, "" none
        QTest::addColumn<QString>("shown");  // the paper the dialog offers first
        QTest::addColumn<QSize>("sheet");    // the printed sheet, in points
        QTest::addColumn<QString>("media");  // the job's, for a queue
        // clang-format off
        QTest::newRow("a file, United States") << "file" << "en_US" << "" << "Letter" << QSize(612, 792) << "";
        QTest::newRow("a file, Germany") << "file" << "de_DE" << "" << "A4" << QSize(595, 842) << "";
        // The dialog still offers A4 first, but the sheet follows the Letter the user picks.
        QTest::newRow("a file, Letter chosen in Germany") << "file" << "de_DE" << "Letter" << "A4" << QSize(612, 792) << "";
        // A queue's own paper comes before the locale's paper.
        QTest::newRow("an A4 queue, United States") << "gt430pdf" << "en_US" << "" << "A4" << QSize(595, 842) << "iso_a4_210x297mm";
        QTest::newRow("a Letter queue, Germany") << "letterpdf" << "de_DE" << "" << "Letter" << QSize(612, 792) << "na_letter_8.5x11in";
        QTest::newRow("an A4 queue, Letter chosen") << "gt430pdf" << "de_DE" << "Letter" << "A4" << QSize(612, 792) << "na_letter_8.5x11in";
        // clang-format on
    }

    // The dialog offers A4 and Letter: for a queue its own paper, for a file
    // the locale's, until the user chooses; the printout is drawn on the paper
    // chosen, and a queue's job asks for it.
    void thePaper()
    {
        QFETCH(QString, printer);
        QFETCH(QString, locale);
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        QFETCH(QSize, sheet);
        QFETCH(QString, media);
        const bool file = printer == QLatin1String("file");
        std::optional<CupsFixture> cups;
        std::optional<NoPrintSystem> none;
        if (file) {
            none.emplace();
        } else {
            cups.emplace();
            if (!cups->unavailable().isEmpty())
                QSKIP(qPrintable(QStringLiteral("No print system of the test's own: ") + cups->unavailable()));
            // Adds a Letter queue beside gt430pdf, which the A4 rows print to.
            QVERIFY(cups->addQueue(QStringLiteral("letterpdf"), QStringLiteral("Letter")));
        }
        TestEnvironment env;
        // The default locale is kept here and restored after the dialog, so later tests do not run
        // with this row's locale.
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const QString path = env.file(QStringLiteral("list.pdf"));
        QStringList offered;
        QString first;
        const PrintDialogs::Choice choice = runDialog([&](PrinterDialog& dialog) {
            QVERIFY(runEventLoopUntil([&] { return !askingForQueues(dialog); }, 10000));
            if (file) {
                // Alt+F picks the file choice, as its mnemonic would for a user.
                QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
                QTest::keyClicks(dialog.txtFile, path);
            } else {
                dialog.cmbPrinters->setCurrentText(printer);
                // setCurrentText does not emit activated, which Qt sends only for a user's pick,
                // so it is emitted by hand for the dialog to react.
                emit dialog.cmbPrinters->activated(dialog.cmbPrinters->currentIndex());
            }
            for (int i = 0; i < dialog.cmbPaper->count(); ++i)
                offered << dialog.cmbPaper->itemText(i);
            first = dialog.cmbPaper->currentText();
            if (!chosen.isEmpty()) {
                QTest::keyClick(&dialog, Qt::Key_S, Qt::AltModifier);
                dialog.cmbPaper->setCurrentText(chosen);
                emit dialog.cmbPaper->activated(dialog.cmbPaper->currentIndex());
                // Going to the file and back keeps the paper chosen.
                QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
                if (!file)
                    QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
            }
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        QLocale::setDefault(before);
        QCOMPARE(offered, (QStringList{QStringLiteral("A4"), QStringLiteral("Letter")}));
        QCOMPARE(first, shown);
        QCOMPARE(choice.outcome, PrintDialogs::Outcome::Chosen);
        {
            Printer on(choice.printer.makeDevice());
            on.setDocumentName(QStringLiteral("Paper"));
            on.printLine(QStringLiteral("one line"));
            on.endDoc();
        }
        // For a queue, the fixture collects the PDF it produces; value(0) gives an empty path if
        // none arrived.
        const QString printed = file ? path : cups->waitForPdfs(1).value(0);
        const auto sizes = pdfPageSizes(printed);
        // An empty result means pdfinfo could not be run.
        if (!sizes)
            QSKIP("pdfinfo is not installed");
        // The printout is exactly one page, on the chosen sheet.
        QCOMPARE(*sizes, QList<QSize>{sheet});
        if (!file)
            QCOMPARE(cups->lastJobAttribute("media"), media);
    }

    void aPdfFile_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("chosen");
        // clang-format off
        QTest::newRow("typed") << "typed" << true;
        QTest::newRow("asked for when none is typed") << "asked" << true;
        QTest::newRow("none typed and none chosen") << "cancelled" << false;
        // clang-format on
    }

    // A PDF file, typed or chosen in the file dialog, is printed into; Enter
    // without one asks for one, and a file dialog cancelled leaves the print
    // dialog standing.
    void aPdfFile()
    {
        QFETCH(QString, how);
        QFETCH(bool, chosen);
        // With no print system, the file is the only choice.
        const NoPrintSystem none;
        TestEnvironment env;
        const QString path = env.file(QStringLiteral("list.pdf"));
        // The save dialog's answer is set before the print dialog runs, because the dialog is
        // asked while inside the modal loop.
        if (how == QLatin1String("asked"))
            env.saveDialogs.answer(path);
        else if (how == QLatin1String("cancelled"))
            env.saveDialogs.answerCancel();
        bool standing = false;
        const PrintDialogs::Choice choice = runDialog([&](PrinterDialog& dialog) {
            if (how == QLatin1String("typed")) {
                QTest::keyClick(&dialog, Qt::Key_F, Qt::AltModifier);
                QTest::keyClicks(dialog.txtFile, path);
            }
            // Return in an empty file field asks for a file through the save dialog instead of
            // accepting.
            QTest::keyClick(dialog.txtFile, Qt::Key_Return);
            standing = dialog.isVisible();
        });
        // A typed path opens no save dialog; the other two rows open exactly one.
        QCOMPARE(env.saveDialogs.shown.size(), how == QLatin1String("typed") ? 0 : 1);
        // A cancelled save dialog leaves the print dialog standing, and runDialog then rejects it.
        QCOMPARE(standing, !chosen);
        if (!chosen) {
            QCOMPARE(choice.outcome, PrintDialogs::Outcome::Cancelled);
            return;
        }
        if (how == QLatin1String("asked"))
            QCOMPARE(env.saveDialogs.shown.first().filter, QStringLiteral("PDF files (*.pdf)"));
        QCOMPARE(choice.outcome, PrintDialogs::Outcome::Chosen);
        {
            Printer printer(choice.printer.makeDevice());
            printer.printLine(QStringLiteral("one line"));
            printer.endDoc();
        }
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // A PDF file begins with the "%PDF" header.
        QVERIFY(pdf.readAll().startsWith("%PDF"));
    }
};

// The dialog is made of widgets, so this test needs a full QApplication, not the GUI-less main.
QTEST_MAIN(PrintDialogTest)
#include "tst_printdialog.moc"

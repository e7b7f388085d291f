/*
 * Builds the print dialog and then fills its printer list from a background query, while the PDF
 * file choice can already be used. The radio buttons, the file field and the printer and paper
 * lists set two flags, m_fileWanted and m_paperChosen. showChoice reads these flags to decide
 * which controls are enabled and which paper is shown. takeQueues receives the background answer
 * and enables the printer choice only when the print system answered with at least one printer.
 * accept checks that the chosen target is complete, and choice() turns the controls into the
 * result.
 */
#include "platform/widgets/PrinterDialog.h"

#include "platform/BackgroundTask.h"
#include "platform/files/SaveFileDialogs.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

PrinterDialog::PrinterDialog(QWidget* parent)
    : QDialog(parent), optPrinter(new QRadioButton(QStringLiteral("&Printer"), this)), cmbPrinters(new QComboBox(this)),
      optFile(new QRadioButton(QStringLiteral("PDF &file"), this)), txtFile(new QLineEdit(this)),
      cmdChoose(new QPushButton(QStringLiteral("C&hoose..."), this)), lblNote(new QLabel(this)),
      lblPaper(new QLabel(QStringLiteral("Paper &size:"), this)), cmbPaper(new QComboBox(this)),
      lblCopies(new QLabel(QStringLiteral("&Copies:"), this)), txtCopies(new QSpinBox(this)),
      cmdPrint(new QPushButton(QStringLiteral("Print"), this)),
      cmdCancel(new QPushButton(QStringLiteral("Cancel"), this)), m_choices(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("PrinterDialog"));
    setWindowTitle(QStringLiteral("Print"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    optPrinter->setObjectName(QStringLiteral("optPrinter"));
    cmbPrinters->setObjectName(QStringLiteral("cmbPrinters"));
    optFile->setObjectName(QStringLiteral("optFile"));
    txtFile->setObjectName(QStringLiteral("txtFile"));
    cmdChoose->setObjectName(QStringLiteral("cmdChoose"));
    lblNote->setObjectName(QStringLiteral("lblNote"));
    cmbPaper->setObjectName(QStringLiteral("cmbPaper"));
    txtCopies->setObjectName(QStringLiteral("txtCopies"));
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));

    m_choices->addButton(optPrinter);
    m_choices->addButton(optFile);
    // A choice's mnemonic takes the user straight to what it asks for, before the first key typed.
    optPrinter->setFocusProxy(cmbPrinters);
    optFile->setFocusProxy(txtFile);
    cmbPrinters->setMinimumContentsLength(24);
    cmbPrinters->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtFile->setMinimumWidth(260);
    // Each item keeps its Paper as an int in its data: paper() casts it back, and showPaperOf
    // finds the item by it.
    for (const Paper paper : {Paper::A4, Paper::Letter})
        cmbPaper->addItem(Papers::name(paper), QVariant::fromValue(static_cast<int>(paper)));
    lblPaper->setBuddy(cmbPaper);
    txtCopies->setRange(1, 999);
    lblCopies->setBuddy(txtCopies);
    // Enter anywhere in the dialog presses Print, which goes through accept().
    cmdPrint->setDefault(true);

    auto* choices = new QGridLayout;
    choices->addWidget(optPrinter, 0, 0);
    choices->addWidget(cmbPrinters, 0, 1, 1, 2);
    choices->addWidget(optFile, 1, 0);
    choices->addWidget(txtFile, 1, 1);
    choices->addWidget(cmdChoose, 1, 2);
    choices->addWidget(lblNote, 2, 1, 1, 2);
    choices->addWidget(lblPaper, 3, 0);
    auto* paper = new QHBoxLayout;
    paper->addWidget(cmbPaper);
    paper->addStretch(1);
    choices->addLayout(paper, 3, 1, 1, 2);
    choices->addWidget(lblCopies, 4, 0);
    auto* copies = new QHBoxLayout;
    copies->addWidget(txtCopies);
    copies->addStretch(1);
    choices->addLayout(copies, 4, 1, 1, 2);
    choices->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addSpacing(8);
    layout->addLayout(buttons);

    setTabOrder(cmbPrinters, txtFile);
    setTabOrder(txtFile, cmdChoose);
    setTabOrder(cmdChoose, cmbPaper);
    setTabOrder(cmbPaper, txtCopies);
    setTabOrder(txtCopies, cmdPrint);
    setTabOrder(cmdPrint, cmdCancel);

    connect(cmdPrint, &QPushButton::clicked, this, &PrinterDialog::accept);
    connect(cmdCancel, &QPushButton::clicked, this, &PrinterDialog::reject);
    connect(cmdChoose, &QPushButton::clicked, this, &PrinterDialog::chooseFile);
    // A click on either choice records it as the user's own, so a later takeQueues does not move a
    // file choice back to the printer.
    connect(m_choices, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* button) {
        m_fileWanted = button == optFile;
        showChoice();
    });
    // Typing a path counts as choosing the file, even while the printer choice is checked.
    connect(txtFile, &QLineEdit::textEdited, this, &PrinterDialog::useFile);
    // Picking a queue from the list switches the choice back to the printer.
    connect(cmbPrinters, &QComboBox::activated, this, [this] {
        m_fileWanted = false;
        optPrinter->setChecked(true);
        showChoice();
    });
    // From here on, showChoice leaves the paper as the user set it.
    connect(cmbPaper, &QComboBox::activated, this, [this] { m_paperChosen = true; });

    FormTranslator(BinaryDict()).TranslateForm(this);
    reserveNoteRoom();
    askForQueues();
}

ChosenPrinter PrinterDialog::choice() const
{
    // QFileInfo makes a relative path absolute against the current directory, so a bare
    // "report.pdf" names a file in the program's working directory.
    if (optFile->isChecked())
        return pdfFileChosen(QFileInfo(txtFile->text().trimmed()).absoluteFilePath(), paper());
    return queueChosen(cmbPrinters->currentText(), paper(), txtCopies->value());
}

void PrinterDialog::accept()
{
    // With the printer chosen but no queue selected, Print and Enter do nothing and the dialog
    // stays open.
    if (optPrinter->isChecked()) {
        if (cmbPrinters->currentIndex() >= 0)
            QDialog::accept();
        return;
    }
    // An empty path opens the chooser first; if the user cancels it, the field stays empty and the
    // dialog stays open.
    if (txtFile->text().trimmed().isEmpty())
        chooseFile();
    if (!txtFile->text().trimmed().isEmpty())
        QDialog::accept();
}

void PrinterDialog::askForQueues()
{
    // Until the answer comes, only the file can be chosen. m_fileWanted stays false, so takeQueues
    // moves the choice to the printer unless the user has gone for the file in the meantime.
    optPrinter->setEnabled(false);
    optFile->setChecked(true);
    lblNote->setText(BinaryDict().Translate(QStringLiteral("Asking the print system for its printers...")));
    showChoice();
    // Both lambdas hold the shared answer: the background one writes it, and the completion reads
    // it once the work is done.
    auto answer = std::make_shared<PrintSystem::Queues>();
    BackgroundTask::runThen(
        this, [answer] { *answer = PrintSystem::queues(); },
        [this, answer](std::exception_ptr) { takeQueues(*answer); });
}

void PrinterDialog::takeQueues(const PrintSystem::Queues& queues)
{
    // Kept for showChoice, which looks up each queue's paper in it.
    m_queues = queues;
    cmbPrinters->clear();
    cmbPrinters->addItems(queues.names);
    if (!queues.defaultName.isEmpty())
        cmbPrinters->setCurrentText(queues.defaultName);
    QString why;
    // The print system's failure text takes precedence over the empty-list note; with neither, the
    // printer choice opens.
    if (queues.state != PrintSystem::State::Answered)
        why = queues.failure;
    else if (queues.names.isEmpty())
        why = BinaryDict().Translate(QStringLiteral("The print system has no printers."));
    if (why.isEmpty()) {
        lblNote->clear();
        optPrinter->setEnabled(true);
        if (!m_fileWanted)
            optPrinter->setChecked(true);
    } else {
        // The printer choice stays disabled, so the file remains the only choice; the note gives
        // the reason, then the program's words on the next line.
        lblNote->setText(why + QLatin1Char('\n') +
                         BinaryDict().Translate(QStringLiteral("Only a PDF file can be printed.")));
    }
    showChoice();
    // Up and Down choose among the queues at once; Enter prints.
    if (optPrinter->isChecked())
        cmbPrinters->setFocus();
}

void PrinterDialog::chooseFile()
{
    // The file is checked before the chooser opens, so it stays the choice even when the user
    // cancels.
    useFile();
    SaveFileDialogs::Request request;
    request.filter = BinaryDict().Translate(QStringLiteral("PDF files (*.pdf)"));
    request.defaultSuffix = QStringLiteral("pdf");
    // A cancelled or empty answer leaves the field as it was.
    if (const std::optional<QString> path = saveFileDialogs().chooseSaveFile(request); path && !path->isEmpty())
        txtFile->setText(*path);
}

void PrinterDialog::useFile()
{
    m_fileWanted = true;
    optFile->setChecked(true);
    showChoice();
}

void PrinterDialog::showChoice()
{
    const bool printer = optPrinter->isChecked();
    // This follows whether the printer option is enabled, not whether it is checked, so a queue
    // can still be picked while the file is chosen.
    cmbPrinters->setEnabled(optPrinter->isEnabled());
    // A PDF file holds the document once.
    lblCopies->setEnabled(printer);
    txtCopies->setEnabled(printer);
    // For example, if m_queues.papers gives Letter for the selected queue, choosing the printer
    // shows Letter. Switching to the file shows the locale's paper, until the user picks one in
    // the list.
    if (!m_paperChosen)
        showPaperOf(printer ? m_queues.papers.value(cmbPrinters->currentText(), Papers::ofLocale())
                            : Papers::ofLocale());
}

void PrinterDialog::reserveNoteRoom()
{
    const BinaryDictionary& dict = BinaryDict();
    const QStringList notes{
        dict.Translate(QStringLiteral("Asking the print system for its printers...")),
        PrintSystem::notRunningText(),
        PrintSystem::noAnswerText(),
        PrintSystem::unreachableText(),
        dict.Translate(QStringLiteral("The print system has no printers.")),
        dict.Translate(QStringLiteral("The print system refused the list of its printers.")),
        dict.Translate(QStringLiteral("Only a PDF file can be printed.")),
    };
    // Measured with the label's own font, so the width matches the text as drawn.
    const QFontMetrics metrics(lblNote->font());
    int width = 0;
    for (const QString& note : notes)
        width = std::max(width, metrics.horizontalAdvance(note));
    // The program's words, the print system's reason, and that only a file is left. A reason
    // longer than the program's words wraps within the room rather than widen the dialog.
    lblNote->setWordWrap(true);
    lblNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The widest note plus one average character of margin.
    lblNote->setMinimumWidth(width + metrics.averageCharWidth());
    // Three lines whatever the note shown, so the height does not change when the answer arrives.
    lblNote->setFixedHeight(3 * metrics.lineSpacing());
    QSizePolicy policy = lblNote->sizePolicy();
    // Word wrap makes the label ask for a height for each width; with that off, the fixed height
    // alone sizes it and the layout keeps the dialog's size.
    policy.setHeightForWidth(false);
    lblNote->setSizePolicy(policy);
}

Paper PrinterDialog::paper() const
{
    return static_cast<Paper>(cmbPaper->currentData().toInt());
}

void PrinterDialog::showPaperOf(Paper paper)
{
    // A paper not in the list gives index -1, which leaves the list with no current item.
    cmbPaper->setCurrentIndex(cmbPaper->findData(static_cast<int>(paper)));
}

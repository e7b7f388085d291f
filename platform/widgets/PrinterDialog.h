#pragma once

#include "platform/printing/PrintDialogs.h"
#include "platform/printing/PrintSystem.h"

#include <QDialog>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

// The program's print dialog: a queue of the print system or a PDF file, the
// paper and the copies. The queues are asked for beside the window's thread,
// so the dialog stands and takes a file at once, whatever the print system
// does; a print system that is not running or does not answer is named beside
// the file choice, which is then the only one. The paper is the queue's own,
// or for a file the locale's, until the user chooses one. The dialog keeps the
// size it is shown with, whatever the print system answers: a window resized
// just after the window manager has taken it may be put in the corner of the
// screen. Enter prints, Esc cancels.
class PrinterDialog : public QDialog {
    Q_OBJECT

public:
    explicit PrinterDialog(QWidget* parent = nullptr);

    // What was chosen; valid once the dialog was accepted.
    ChosenPrinter choice() const;

    QRadioButton* optPrinter;
    QComboBox* cmbPrinters;
    QRadioButton* optFile;
    QLineEdit* txtFile;
    QPushButton* cmdChoose;
    QLabel* lblNote;
    QLabel* lblPaper;
    QComboBox* cmbPaper;
    QLabel* lblCopies;
    QSpinBox* txtCopies;
    QPushButton* cmdPrint;
    QPushButton* cmdCancel;

public slots:
    void accept() override;

private:
    void askForQueues();
    void takeQueues(const PrintSystem::Queues& queues);
    void chooseFile();
    void useFile();
    void showChoice();
    // Room for the longest note the dialog can show, taken before it is shown.
    void reserveNoteRoom();
    Paper paper() const;
    void showPaperOf(Paper paper);

    QButtonGroup* m_choices;
    PrintSystem::Queues m_queues;
    // The user went for a file before the queues came: they do not take it back.
    bool m_fileWanted = false;
    // The user chose the paper: it no longer follows the printer.
    bool m_paperChosen = false;
};

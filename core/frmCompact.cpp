/*
 * A maintenance window offering two database jobs, compacting the file and cutting down data.
 * Form_Load colours each advice label from DatabaseMaintenance's checks. Each button runs its job
 * beside the window under a Hold and a busy pointer, with setWorking disabling the buttons
 * meanwhile. Once a job succeeds, its button stays disabled through later setWorking calls.
 * Compaction closes the main database for the job and reopens it before anything is reported.
 */
#include "core/frmCompact.h"

#include "core/AppState.h"
#include "core/BesideTheWindow.h"
#include "core/DatabaseMaintenance.h"
#include "core/MainDatabase.h"
#include "core/Messages.h"
#include "platform/BusyPointer.h"
#include "platform/forms/FormRegistry.h"
#include "platform/forms/PictureBox.h"
#include "platform/translation/BinaryDictionary.h"
#include "platform/widgets/FormTranslator.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace {

// Red text when the job is advised, black otherwise; the English text is looked up in the
// dictionary before it is shown.
void setAdvice(QLabel* label, bool advised, const char* advisedText, const char* notNeededText)
{
    label->setText(Translate(QString::fromLatin1(advised ? advisedText : notNeededText)));
    label->setStyleSheet(advised ? QStringLiteral("color: rgb(255, 0, 0)") : QStringLiteral("color: rgb(0, 0, 0)"));
}

const char* const compactAdvised = "Compact Data is advisable.";
const char* const compactNotNeeded = "Compact Data is not necessary.";
const char* const cutAdvised = "Cut Down Data is advisable.";
const char* const cutNotNeeded = "Cut Down Data is not necessary.";

// Lays out one job's group: the 48 by 48 picture spans both rows of the left column, the advice
// sits top right and the button below it.
QGroupBox* frame(const QString& title, PictureBox* picture, QPushButton* button, QLabel* advice)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QGridLayout(box);
    picture->setFixedSize(48, 48);
    advice->setWordWrap(true);
    layout->addWidget(picture, 0, 0, 2, 1, Qt::AlignTop);
    layout->addWidget(advice, 0, 1);
    layout->addWidget(button, 1, 1, Qt::AlignLeft);
    return box;
}

}

frmCompact::frmCompact()
{
    setWindowTitle(QStringLiteral("Database"));
    cmdCompact = new QPushButton(QStringLiteral("Compact"));
    lblCompact = new QLabel;
    Image1 = new PictureBox(QStringLiteral(":/pictures/compact.svg"));
    frCompact = frame(QStringLiteral("Compact"), Image1, cmdCompact, lblCompact);
    cmdCut = new QPushButton(QStringLiteral("Cut Down"));
    lblCut = new QLabel;
    Image2 = new PictureBox(QStringLiteral(":/pictures/cutdown.svg"));
    frCleaningOn = frame(QStringLiteral("Cut Down"), Image2, cmdCut, lblCut);
    cmdClose = new QPushButton(QStringLiteral("Close"));
    setCancelButton(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frCompact);
    layout->addWidget(frCleaningOn);
    layout->addWidget(cmdClose, 0, Qt::AlignRight);
    connect(cmdCompact, &QPushButton::clicked, this, [this] { cmdCompact_Click(); });
    connect(cmdCut, &QPushButton::clicked, this, [this] { cmdCut_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { unloadForm(); });
    resize(460, 320);
}

void frmCompact::Form_Load()
{
    guarded(1762, [this] {
        FormTranslator(BinaryDict()).TranslateForm(this);
        // Compaction advice depends on the database file's size on disk, cut-down advice on the
        // open database itself.
        setAdvice(lblCompact, DatabaseMaintenance::compactAdvised(QFileInfo(appState().DbPath).size()), compactAdvised,
                  compactNotNeeded);
        setAdvice(lblCut, DatabaseMaintenance::cutAdvised(Db()), cutAdvised, cutNotNeeded);
    });
}

void frmCompact::setWorking(bool working)
{
    // While it works the window stays: what it started ends first.
    cmdCompact->setEnabled(!working && m_compactAllowed);
    cmdCut->setEnabled(!working && m_cutAllowed);
    cmdClose->setEnabled(!working);
}

void frmCompact::cmdCompact_Click()
{
    enterProcedure(2653);
    // Holds the first failure, so the report can wait until the database is reopened and the
    // buttons are back.
    std::optional<AppError> failure;
    {
        // The inner scope ends the Hold and the busy pointer before any message box appears.
        Hold hold(*this);
        BusyPointer busy;
        setWorking(true);
        // The port stays open and its reader takes what comes: the reception
        // keeps it while the database is closed and stores it once it is back.
        CloseMainDatabaseForAMoment();
        try {
            const QString path = appState().DbPath;
            RunBesideTheWindowWithoutDatabase([path] { DatabaseMaintenance::compactFile(path); });
        } catch (const AppError& error) {
            // Kept rather than rethrown, so the reopening below still runs after a failed
            // compaction.
            failure = error;
        }
        // It comes back before anything is said, so nothing waits on a closed database.
        try {
            ReopenMainDatabase();
        } catch (const AppError& error) {
            // A compaction failure takes precedence; a reopen failure is reported only when
            // compaction itself succeeded.
            if (!failure)
                failure = error;
        }
        // Only a full success disables Compact for good; after a failure setWorking(false)
        // re-enables it.
        if (!failure)
            m_compactAllowed = false;
        setWorking(false);
    }
    if (failure) {
        // Error number 2653 gets a fixed warning to close the software; any other error is
        // reported with its details under 2653.
        if (failure->number() == 2653)
            ShowWarning(Translate(QStringLiteral("Compact failed. Close the software and try Again")));
        else
            ReportError(2653, *failure, Translate(QStringLiteral("Compact Database is failed. Try Again")));
    } else {
        ShowNotice(Translate(QStringLiteral("Compact Succeed")));
        // The label turns black with the not-needed text, since the job has just run.
        setAdvice(lblCompact, false, compactAdvised, compactNotNeeded);
    }
}

void frmCompact::cmdCut_Click()
{
    enterProcedure(1761);
    try {
        {
            Hold hold(*this);
            BusyPointer busy;
            setWorking(true);
            // On a connection of its own: the reception's ticks store between its slices.
            try {
                // Unlike compaction, the main database stays open for this job.
                RunBesideTheWindow([] { DatabaseMaintenance::cutDown(Db()); });
            } catch (const AppError&) {
                // The buttons are re-enabled before rethrowing, because the normal path below is
                // skipped.
                setWorking(false);
                throw;
            }
            // After a success Cut Down stays disabled for the rest of the window's life.
            m_cutAllowed = false;
            setWorking(false);
        }
        ShowNotice(Translate(QStringLiteral("Cut Down Succeed!")));
        setAdvice(lblCut, false, cutAdvised, cutNotNeeded);
    } catch (const AppError& error) {
        // An ObjectInvalid error ends silently; every other error is reported under 1761.
        if (error.number() != Err::ObjectInvalid)
            ReportError(1761, error);
    }
}

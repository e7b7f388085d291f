/*
 * Each text is translated through the binary dictionary before it is shown. Every box goes through
 * TranslatedMsgBox, which leaves the last text and answer in the program state. The questions turn
 * the box's answer into yes or a save choice, and ReportError builds an error report from a
 * procedure number and an error and hands it to DeliverReport.
 */
#include "core/Messages.h"

#include "core/AppState.h"
#include "core/HeldReports.h"
#include "platform/Prompts.h"
#include "platform/WindowThread.h"
#include "platform/translation/BinaryDictionary.h"

QString Translate(const QString& text)
{
    return BinaryDict().Translate(text);
}

// The text and the answer stay in MsgText and MsgResult after the box has closed.
int TranslatedMsgBox(const QString& text, const QString& title, int kind, int buttons)
{
    AppState& s = appState();
    s.MsgText = text;
    s.MsgResult = BinaryDict().TranslatedMsgBox(text, title, kind, buttons);
    return s.MsgResult;
}

void ShowWarning(const QString& text)
{
    TranslatedMsgBox(text, Translate(QStringLiteral("Warning")), MsgBox::KindWarning, MsgBox::YesNo);
}

void ShowInputWarning(const QString& text)
{
    TranslatedMsgBox(text, Translate(QStringLiteral("Warning")), MsgBox::KindWarning, MsgBox::OkCancel);
}

void ShowNotice(const QString& text)
{
    TranslatedMsgBox(text, QStringLiteral("GT-430"), MsgBox::KindNotice, MsgBox::YesNo);
}

namespace {

// A question has no title of its own: it shows the program's name.
int ask(const QString& text)
{
    return TranslatedMsgBox(text, QStringLiteral("GT-430"), MsgBox::KindQuestion,
                            MsgBox::YesNoCancel + MsgBox::Information);
}

}

bool AskYes(const QString& text)
{
    return ask(text) == MsgBox::Yes;
}

SaveAnswer AskToSave(const QString& text)
{
    // Yes saves and Cancel stays; No, or any other answer the box gives, discards.
    switch (ask(text)) {
    case MsgBox::Yes: return SaveAnswer::Save;
    case MsgBox::Cancel: return SaveAnswer::Stay;
    default: return SaveAnswer::Discard;
    }
}

void enterProcedure(int16_t procId)
{
    // The running procedure is the window thread's; work beside it names its
    // procedure in its own reports.
    if (onWindowThread())
        appState().ProcId = procId;
}

void ReportError(int16_t procId, const AppError& error, const QString& furtherLine)
{
    // Two or three lines joined by carriage returns: the procedure number, then the description
    // with the error number in brackets, then the further line when there is one.
    QString text = QStringLiteral("Funcion error#: ") + QString::number(procId) + QLatin1Char('\r') +
                   error.description() + QLatin1Char('(') + QString::number(error.number()) + QLatin1Char(')');
    if (!furtherLine.isEmpty())
        text += QLatin1Char('\r') + furtherLine;
    DeliverReport(text);
}

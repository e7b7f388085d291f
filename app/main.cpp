#include "app/CommandLine.h"
#include "app/ProgramIdentity.h"
#include "app/forms/ProgramRun.h"
#include "platform/ProgramFonts.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // --help and --version need no display.
    if (const auto status = AnswerCommandLine(argc, argv))
        return *status;
    ProgramFonts::install();
    QApplication application(argc, argv);
    NameTheProgram();
    // The program ends where its windows say so, not when the last one is hidden.
    QApplication::setQuitOnLastWindowClosed(false);
    // Everything the run holds lives in this scope.
    ProgramRun run;
    return run.exec();
}

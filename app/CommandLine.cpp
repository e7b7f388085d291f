/*
 * Reads every argument before it answers, so an unknown one anywhere refuses the whole line with
 * status 64, even after a valid --help. If all are known, help is answered before version. With
 * neither, the caller gets no status and starts the program.
 */
#include "app/CommandLine.h"

#include "core/ProgramVersion.h"

#include <QString>
#include <cstdio>
#include <cstring>

namespace {

// Exact, case-sensitive comparison: "--HELP" or "--help=yes" matches none of the names.
bool isOneOf(const char* argument, std::initializer_list<const char*> names)
{
    for (const char* name : names) {
        if (std::strcmp(argument, name) == 0)
            return true;
    }
    return false;
}

const char* const usage = "Usage: gt430 [--help | --version]\n";

}

std::optional<int> AnswerCommandLine(int argc, char* argv[])
{
    bool help = false;
    bool version = false;
    // Starts at 1 to pass over the program's own name; with no arguments the loop does nothing and
    // nullopt comes back.
    for (int i = 1; i < argc; ++i) {
        if (isOneOf(argv[i], {"--help", "-h", "-?"})) {
            help = true;
        } else if (isOneOf(argv[i], {"--version", "-v"})) {
            version = true;
        } else {
            std::fprintf(stderr, "gt430: unknown argument '%s': the program takes none but --help and --version.\n%s",
                         argv[i], usage);
            return ExitStatus::BadArguments;
        }
    }
    // Help is checked first, so "gt430 -v -h" prints only the help text and ends with 0.
    if (help) {
        std::fputs(usage, stdout);
        std::fputs("\nGT-430 Access Control: receives the door unit's reads on a serial port, keeps the\n"
                   "register and makes the attendance reports. It works in the folder that holds\n"
                   "it: the database GT430.mdb, the passwords setting.dat, the dictionary GT430.mld,\n"
                   "the help and the log GT430.log are there. Started from the desktop's menu or\n"
                   "with its path; it needs a display.\n\n"
                   "  -h, --help     this text\n"
                   "  -v, --version  the program's version\n",
                   stdout);
        return 0;
    }
    if (version) {
        std::printf("gt430 %s\n", qPrintable(programVersionText()));
        return 0;
    }
    return std::nullopt;
}

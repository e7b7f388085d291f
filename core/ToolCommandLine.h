#pragma once

#include <QCommandLineParser>
#include <QCoreApplication>

// The helpers' command lines: --help and --version answered (exit status 0),
// an option the helper does not know refused, named, with status 1.
// The helper's own options and positional arguments are added before.
void processToolCommandLine(QCommandLineParser& args, const QCoreApplication& application);

#pragma once

#include "platform/LogFile.h"

#include <memory>

// The log category gt430 goes into "GT430.log" in the program folder besides
// the standard error, which a program started from the desktop's menu loses.
// Once the program holds its folder; for as long as the file returned lives.
std::unique_ptr<LogFile> KeepTheLogInTheProgramFolder();

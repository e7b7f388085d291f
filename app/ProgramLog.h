#pragma once

// The log category gt430 goes into "GT430.log" in the program folder besides
// the standard error, which a program started from the desktop's menu loses.
// Once the program holds its folder; until the program ends.
void KeepTheLogInTheProgramFolder();

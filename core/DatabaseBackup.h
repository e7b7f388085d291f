#pragma once

#include "platform/db/OnlineCopy.h"

#include <QString>

// A copy of a program folder's database taken while the program runs, and the
// way back from one. The program goes on storing the door's reads meanwhile;
// a plain copy of "GT430.mdb" would miss what waits in its write-ahead log.
namespace DatabaseBackup {

// Copies the database of `folder` into `target` (a file, or a folder that
// gets "GT430-YYYYMMDD-HHMMSS.mdb" by the program's clock); the copy holds
// every row stored before it began. Returns the file written. Throws as
// OnlineCopy does, and 75 when `target` is the database itself.
QString backUp(const QString& folder, const QString& target, const OnlineCopy::Steps& steps = {});

// Puts the copy `file` in the place of the database of `folder`, which is kept
// beside it as "GT430-before-restore-YYYYMMDD-HHMMSS.mdb" (returned; empty
// when there was none), with whatever its write-ahead log held. Refused, with
// nothing changed: while a program holds the folder (3260), when the copy
// fails SQLite's integrity check or is no program database (3051), or is of a
// layout newer than `newestLayout` (3343).
QString restore(const QString& folder, const QString& file, int newestLayout);

}

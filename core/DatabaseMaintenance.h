#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

class Database;

// Keeping the database file small: compaction and cutting down the logs.
namespace DatabaseMaintenance {

inline constexpr qint64 CompactAdvisedAbove = 10000000; // bytes
inline const QString CompactTargetName = QStringLiteral("GT430_Clear.mdb");

// A log the cut down keeps short, named by the subsystem that writes it.
struct LogToCut {
    QString table;
    // The ORDER BY that puts its oldest rows first.
    QString oldestFirst;
    int rowsKept = 0;
    // Whether its holding more rows than it keeps advises the cut.
    bool advisesCut = false;
};

// The logs the cut down cuts, in that order: handed in by the shell at
// start-up (the link's, link/LinkSchema.h). None: the cut cuts nothing.
void setLogsToCut(QList<LogToCut> logs);

bool compactAdvised(qint64 fileSize);
// Whether a log that advises the cut holds more rows than it keeps.
bool cutAdvised(Database& db);

// Compacts the closed database file into "GT430_Clear.mdb" beside it, checks
// the copy and renames it over the original in one step, holding the original
// for itself all the while; refuses a file that another connection has open.
// On any failure the original is left untouched and the copy removed; the
// failure is thrown.
void compactFile(const QString& databasePath);

// Deletes the oldest rows of each log to cut beyond its limit (as they stand when it begins), oldest first, in short transactions
// that let the window's thread write between them (the reception goes on
// storing meanwhile): for a connection of its own beside the window.
void cutDown(Database& db);

}

#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <memory>

// The log in a file beside the database, for a program that nobody started
// from a terminal: one line a message, "2026-03-02 14:05:07 warning text".
// The lines are written by a thread of the file's own, so no caller waits for
// the disk; a disk that does not keep up, or a file that cannot be written,
// costs lines of the log (the next line written says how many), never the
// program. The file is its owner's alone, whatever the umask, and at
// `rotateAtBytes` it becomes "<file>.1" (the one before "<file>.2"), so the
// log never takes more than three times that.
class LogFile {
public:
    struct Limits {
        qint64 rotateAtBytes = 1024 * 1024;
        int keptOldFiles = 2;
        // Beyond this much text waiting for the disk, lines are left out.
        qint64 mostWaitingBytes = 256 * 1024;
    };

    explicit LogFile(const QString& path);
    LogFile(const QString& path, Limits limits);
    // Writes what waits, waiting for it a second at most.
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Any thread; returns at once.
    void add(QtMsgType type, const QString& text, const QDateTime& when);
    // Waits until every line added so far is written, or `mostMs` has passed;
    // false then.
    bool flush(int mostMs);

    // From now on the messages of the category "gt430" (and those below it)
    // go into `file` too, stamped with the program's clock; every message still
    // goes where it went before. nullptr stops it.
    static void takeMessages(LogFile* file);
    // Writes what waits in the file that takes the messages, if any (the end
    // of the program, which runs no destructors).
    static void flushMessages(int mostMs);

    // The line as the file holds it, without its line break.
    static QByteArray line(QtMsgType type, const QString& text, const QDateTime& when);

private:
    struct Shared;
    void stopTakingMessages();
    std::shared_ptr<Shared> m_shared;
};

/*
 * Turns Qt messages and direct calls into log lines and writes them to a file from a detached
 * thread. add() formats a line with line() and queues it under the mutex of Shared. Shared::run
 * takes the whole queue at once, writes it without the lock, and advances `written` so that
 * flush() can wait on it. Shared sits behind a shared_ptr, so the thread can outlive its LogFile.
 * handleMessage passes the program's categories to the one installed LogFile and then on to the
 * previous handler.
 */
#include "platform/LogFile.h"

#include "platform/Clock.h"
#include "platform/OwnerOnlyFile.h"
#include "platform/WriteAll.h"

#include <QFile>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// A line longer than this is cut: one runaway message does not push the rest out.
constexpr qsizetype MostLineBytes = 4096;

// A value outside the listed types is written as "warning".
const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg: return "debug";
    case QtInfoMsg: return "info";
    case QtWarningMsg: return "warning";
    case QtCriticalMsg: return "critical";
    case QtFatalMsg: return "fatal";
    }
    return "warning";
}

}

// The fields up to `finished` are read and written under `mutex`; fd, size, notWritten and reason
// belong to the writing thread alone.
struct LogFile::Shared {
    QString path;
    Limits limits;

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable progress;
    std::deque<QByteArray> waiting;
    qint64 waitingBytes = 0;
    // `added` counts every line add() got, the left-out ones too. `written` is the value of
    // `added` when the last batch was taken, so a dropped line never keeps flush() waiting.
    qint64 added = 0;
    qint64 written = 0;
    qint64 leftOut = 0;
    bool stop = false;
    bool finished = false;

    // The writer's own: the open file and what it could not write.
    int fd = -1;
    qint64 size = 0;
    qint64 notWritten = 0;
    QString reason;

    void run();
    void writeLines(std::deque<QByteArray>& lines, qint64 leftOutBefore);
    bool writeOne(const QByteArray& bytes);
    bool open();
    void rotate();
    void closeFile();
};

LogFile::LogFile(const QString& path) : LogFile(path, Limits{}) {}

LogFile::LogFile(const QString& path, Limits limits) : m_shared(std::make_shared<Shared>())
{
    m_shared->path = path;
    m_shared->limits = limits;
    // The thread keeps what it writes from alive, should it outlast this object.
    std::thread([shared = m_shared] { shared->run(); }).detach();
}

LogFile::~LogFile()
{
    // The message handler is removed first, so no message arrives while the thread is being
    // stopped.
    stopTakingMessages();
    flush(1000);
    std::unique_lock lock(m_shared->mutex);
    m_shared->stop = true;
    m_shared->wake.notify_all();
    // A disk that hangs keeps its thread, not the end of the program.
    m_shared->progress.wait_for(lock, std::chrono::milliseconds(1000), [&] { return m_shared->finished; });
}

QByteArray LogFile::line(QtMsgType type, const QString& text, const QDateTime& when)
{
    QString flat = text;
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    flat.replace(QLatin1Char('\r'), QStringLiteral(" | "));
    flat.replace(QLatin1Char('\n'), QStringLiteral(" | "));
    QByteArray bytes =
        when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1() + ' ' + levelName(type) + ' ' + flat.toUtf8();
    // Only bytes below 0x20 are replaced, so the bytes of UTF-8 characters stay as they are. Line
    // breaks were already replaced, so one message gives one line.
    for (char& c : bytes) {
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            c = '?';
    }
    // For example, with 5000 bytes the cut starts at 4093 and moves back past UTF-8 continuation
    // bytes (10xxxxxx). The line then ends before a character and is at most 4096 bytes with
    // "...".
    if (bytes.size() > MostLineBytes) {
        qsizetype cut = MostLineBytes - 3;
        // Not in the middle of a character.
        while (cut > 0 && (static_cast<unsigned char>(bytes.at(cut)) & 0xc0) == 0x80)
            --cut;
        bytes = bytes.left(cut) + "...";
    }
    return bytes;
}

void LogFile::add(QtMsgType type, const QString& text, const QDateTime& when)
{
    QByteArray bytes = line(type, text, when);
    bytes += '\n';
    std::lock_guard lock(m_shared->mutex);
    ++m_shared->added;
    // A refused line is only counted. The notify below still wakes the thread, whose wait also
    // ends on `leftOut`, so the note about it gets written.
    if (m_shared->waitingBytes + bytes.size() > m_shared->limits.mostWaitingBytes) {
        ++m_shared->leftOut;
    } else {
        m_shared->waitingBytes += bytes.size();
        m_shared->waiting.push_back(std::move(bytes));
    }
    m_shared->wake.notify_one();
}

bool LogFile::flush(int mostMs)
{
    std::unique_lock lock(m_shared->mutex);
    // Only lines added before this call are waited for.
    const qint64 upTo = m_shared->added;
    return m_shared->progress.wait_for(lock, std::chrono::milliseconds(mostMs),
                                       [&] { return m_shared->written >= upTo; });
}

void LogFile::Shared::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        // After `stop`, lines that are still queued are written before the loop ends.
        wake.wait(lock, [&] { return stop || !waiting.empty() || leftOut > 0; });
        if (waiting.empty() && leftOut == 0)
            break;
        std::deque<QByteArray> lines;
        lines.swap(waiting);
        waitingBytes = 0;
        // Taken before unlocking: lines added while this batch is written do not count as written.
        const qint64 upTo = added;
        const qint64 dropped = leftOut;
        leftOut = 0;
        lock.unlock();
        writeLines(lines, dropped);
        lock.lock();
        written = upTo;
        progress.notify_all();
    }
    closeFile();
    finished = true;
    progress.notify_all();
}

void LogFile::Shared::writeLines(std::deque<QByteArray>& lines, qint64 leftOutBefore)
{
    // The note about dropped lines comes before the lines of its batch.
    if (leftOutBefore > 0)
        lines.push_front(
            line(QtWarningMsg,
                 QStringLiteral("%1 lines of the log were left out: the disk did not keep up").arg(leftOutBefore),
                 programClock().now()) +
            '\n');
    // Once a write fails, each later line is counted instead of written until this note succeeds.
    // For example, 3 failures and then a file that opens again give one note about 3 lines,
    // followed by new lines.
    if (notWritten > 0 && (fd >= 0 || open())) {
        const QByteArray told =
            line(QtWarningMsg,
                 QStringLiteral("%1 lines of the log could not be written: %2").arg(notWritten).arg(reason),
                 programClock().now()) +
            '\n';
        if (writeOne(told))
            notWritten = 0;
    }
    while (!lines.empty()) {
        // If the note was not written, this batch's lines join the count, so the gap is reported
        // once as a single number.
        if (notWritten > 0 || !writeOne(lines.front()))
            ++notWritten;
        lines.pop_front();
    }
}

bool LogFile::Shared::writeOne(const QByteArray& bytes)
{
    if (fd < 0 && !open())
        return false;
    // `size > 0` keeps a file with nothing in it from rotating when a single line is larger than
    // rotateAtBytes.
    if (size > 0 && size + bytes.size() > limits.rotateAtBytes) {
        rotate();
        if (!open())
            return false;
    }
    if (const int error = writeAll(fd, bytes.constData(), bytes.size())) {
        reason = QString::fromLocal8Bit(std::strerror(error));
        // Opened again for the next line: a file removed or a disk that has room again.
        closeFile();
        return false;
    }
    size += bytes.size();
    return true;
}

bool LogFile::Shared::open()
{
    const QByteArray name = QFile::encodeName(path);
    fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, OwnerOnlyFile::Mode);
    struct stat status {};
    if (fd < 0 || ::fstat(fd, &status) != 0) {
        reason = QString::fromLocal8Bit(std::strerror(errno));
        closeFile();
        return false;
    }
    // Its lines name people and doors: the owner's alone, whatever the umask
    // (a file system without modes keeps its own).
    ::fchmod(fd, OwnerOnlyFile::Mode);
    // An existing file's length counts toward rotation.
    size = status.st_size;
    return true;
}

void LogFile::Shared::rotate()
{
    closeFile();
    const QByteArray name = QFile::encodeName(path);
    // With keptOldFiles 2, ".1" is renamed over ".2" and then the file becomes ".1". With 0 the
    // file is unlinked.
    for (int older = limits.keptOldFiles; older > 1; --older)
        std::rename((name + '.' + QByteArray::number(older - 1)).constData(),
                    (name + '.' + QByteArray::number(older)).constData());
    if (limits.keptOldFiles > 0)
        std::rename(name.constData(), (name + ".1").constData());
    else
        ::unlink(name.constData());
}

void LogFile::Shared::closeFile()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
    size = 0;
}

namespace {

std::mutex& takerMutex()
{
    static std::mutex m;
    return m;
}

LogFile* taker = nullptr;
QtMessageHandler previousHandler = nullptr;

bool isTheProgramsCategory(const char* category)
{
    // This matches "gt430" exactly or anything under "gt430.", but not "gt4300".
    return category && (std::strcmp(category, "gt430") == 0 || std::strncmp(category, "gt430.", 6) == 0);
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (isTheProgramsCategory(context.category)) {
        // The time is stamped before the lock is taken, so waiting for the lock does not delay it.
        const QDateTime when = programClock().now();
        std::lock_guard lock(takerMutex());
        if (taker) {
            taker->add(type, text, when);
            // What ends the program now is on the disk first.
            if (type == QtFatalMsg)
                taker->flush(1000);
        }
    }
    // The previous handler runs for every message, whether or not a file takes it.
    if (previousHandler)
        previousHandler(type, context, text);
}

}

void LogFile::takeMessages(LogFile* file)
{
    std::lock_guard lock(takerMutex());
    // The handler is installed only when going from no taker to one. Switching from one file to
    // another only swaps `taker` and keeps the first previousHandler.
    if (file && !taker)
        previousHandler = qInstallMessageHandler(handleMessage);
    else if (!file && taker)
        qInstallMessageHandler(previousHandler);
    taker = file;
}

void LogFile::stopTakingMessages()
{
    std::lock_guard lock(takerMutex());
    // Only the file that currently takes messages restores the previous handler; any other returns
    // unchanged.
    if (taker != this)
        return;
    qInstallMessageHandler(previousHandler);
    taker = nullptr;
}

void LogFile::flushMessages(int mostMs)
{
    std::lock_guard lock(takerMutex());
    if (taker)
        taker->flush(mostMs);
}

/*
 * Runs the built program as a child process in a test's folder with its own environment, and
 * polls, within a deadline, for what it does.
 */
#include "tests/support/ProgramProcess.h"

#include "tests/support/PtyPair.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <unistd.h>

ProgramProcess::ProgramProcess(const QString& folder)
{
    // A hard link is tried first; when linking fails the executable is copied.
    const QString built = QCoreApplication::applicationDirPath() + QStringLiteral("/gt430");
    m_executable = folder + QStringLiteral("/gt430");
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(m_executable).constData()) != 0)
        QFile::copy(built, m_executable);
    m_environment = QProcessEnvironment::systemEnvironment();
    m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Standard output and error arrive as one stream for output().
    m_process.setProcessChannelMode(QProcess::MergedChannels);
}

ProgramProcess::~ProgramProcess()
{
    // A process still running is killed, with at most 5 seconds to end.
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

void ProgramProcess::setEnvironment(const QString& name, const QString& value)
{
    m_environment.insert(name, value);
}

bool ProgramProcess::start()
{
    // The environment is applied only here, so it must be set before start().
    m_process.setProcessEnvironment(m_environment);
    m_process.start(m_executable, {});
    return m_process.waitForStarted(10000);
}

void ProgramProcess::send(int signal)
{
    // A program already ended has no number: kill(0) would reach the whole process group.
    if (m_process.state() != QProcess::NotRunning && m_process.processId() > 0)
        ::kill(static_cast<pid_t>(m_process.processId()), signal);
}

bool ProgramProcess::waitForEnd()
{
    return m_process.waitForFinished(30000);
}

QString ProgramProcess::output()
{
    return QString::fromLocal8Bit(m_process.readAll());
}

bool sendUntilStored(PtyPair& line, const QByteArray& packet, const std::function<bool()>& stored)
{
    // Each round writes the packet, gives the program 100 ms, then asks `stored`; the default
    // 20-second limit bounds the rounds.
    return waitForOtherProcess([&] {
        line.write(packet);
        QThread::msleep(100);
        return stored();
    });
}

bool waitForOtherProcess(const std::function<bool()>& done, int timeoutMs)
{
    // `done` is asked before the deadline, so a condition already true succeeds even with a
    // timeout of 0.
    QDeadlineTimer deadline(timeoutMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

/*
 * Starts headless display servers for tests and ends them. Each start() runs its server in a
 * QProcess tied to the test by endWithTheTest() and waits until it can take clients. It returns an
 * empty string on success, or else a reason. end() sends a chosen signal and waits, and the
 * destructor stops whatever still runs.
 */
#include "tests/support/DisplayServers.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <csignal>
#include <sys/prctl.h>

namespace {

// The server ends with the test, however the test ends.
void endWithTheTest(QProcess& process)
{
    // In the child before exec, PR_SET_PDEATHSIG makes the kernel send SIGTERM when the parent
    // dies, so a killed test leaves no server behind.
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

// Any signal may be sent. The result says whether the process ended within 10 s, and one already
// gone counts as ended.
bool endProcess(QProcess& process, int signal)
{
    if (process.state() == QProcess::NotRunning)
        return true;
    ::kill(static_cast<pid_t>(process.processId()), signal);
    return process.waitForFinished(10000);
}

// Sends SIGTERM first, then SIGKILL after 5 s without exit.
void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000))
        process.kill();
    process.waitForFinished(5000);
}

}

Xvfb::~Xvfb()
{
    stop(m_process);
}

QString Xvfb::start()
{
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty())
        return QStringLiteral("Xvfb is not installed");
    endWithTheTest(m_process);
    // It picks a free display itself and writes its number once it takes clients.
    m_process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                           QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                           QStringLiteral("1280x800x24")});
    if (!m_process.waitForStarted(5000))
        return QStringLiteral("Xvfb does not start: ") + m_process.errorString();
    QByteArray number;
    // With -displayfd 1, Xvfb writes its display number and a newline to stdout once ready, so
    // output is gathered until the newline; "99\n" gives ":99".
    while (!number.endsWith('\n')) {
        if (!m_process.waitForReadyRead(10000))
            return QStringLiteral("Xvfb gave no display in 10 s: ") +
                   QString::fromLocal8Bit(m_process.readAllStandardError()).simplified().right(200);
        number += m_process.readAllStandardOutput();
    }
    m_display = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
    return {};
}

bool Xvfb::end(int signal)
{
    return endProcess(m_process, signal);
}

Weston::~Weston()
{
    stop(m_process);
}

QString Weston::start()
{
    const QString weston = QStandardPaths::findExecutable(QStringLiteral("weston"));
    if (weston.isEmpty())
        return QStringLiteral("weston is not installed");
    if (!m_runtime.isValid())
        return QStringLiteral("no runtime folder");
    // Mode 0700, as the XDG base directory rules ask of a runtime folder.
    QFile::setPermissions(m_runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime.path());
    // The caller's display variables are not passed on to weston.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("DISPLAY"));
    m_process.setProcessEnvironment(environment);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    endWithTheTest(m_process);
    m_process.start(weston,
                    {QStringLiteral("--backend=headless-backend.so"), QStringLiteral("--socket=") + socketName(),
                     QStringLiteral("--idle-time=0"), QStringLiteral("--width=1280"), QStringLiteral("--height=800")});
    if (!m_process.waitForStarted(5000))
        return QStringLiteral("weston does not start: ") + m_process.errorString();
    const QString socket = m_runtime.filePath(socketName());
    // Waits up to 100 times, 100 ms each, for the socket file. A weston that exits meanwhile gives
    // its last 200 characters of output as the reason.
    for (int waited = 0; waited < 100 && !QFileInfo::exists(socket); ++waited) {
        if (m_process.waitForFinished(100))
            return QStringLiteral("weston ended at once: ") +
                   QString::fromLocal8Bit(m_process.readAll()).simplified().right(200);
    }
    if (!QFileInfo::exists(socket))
        return QStringLiteral("weston made no socket in 10 s");
    return {};
}

bool Weston::end(int signal)
{
    return endProcess(m_process, signal);
}

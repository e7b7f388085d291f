/*
 * Runs a private cupsd for tests and drives it through the CUPS tools and client library. The
 * constructor saves CUPS_SERVER and calls start(), which checks the programs, writes the folders
 * and settings into the temporary folder, calls launch() and adds the main queue. Any failure
 * leaves a one-line reason in m_unavailable and stops the daemon. launch() points this process and
 * its children at the daemon's socket, and the destructor stops the daemon and restores
 * CUPS_SERVER.
 */
#include "tests/support/CupsFixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

#include <cups/cups.h>
#include <signal.h>

namespace {

// cups-pdf's settings file, always at this place.
const QString CupsPdfSettings = QStringLiteral("/etc/cups/cups-pdf.conf");
const QString CupsPdfDriver = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");

bool writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

}

// m_hadServer tells an unset CUPS_SERVER from an empty one, so the destructor can restore either
// exactly.
CupsFixture::CupsFixture()
{
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_oldServer = qgetenv("CUPS_SERVER");
    if (!start())
        stop();
}

// cupsSetServer(nullptr) drops the socket that launch() set, so the library looks up its server
// from the restored environment again.
CupsFixture::~CupsFixture()
{
    stop();
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_oldServer);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

// The daemon listens only on a socket in the temporary folder. `extra` follows the fixed lines, so
// an empty string gives the base settings.
bool CupsFixture::writeSettings(const QString& extra) const
{
    const QString root = m_dir.path();
    return writeFile(root + QStringLiteral("/cupsd.conf"),
                     QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nBrowsing Off\nDefaultAuthType None\n"
                                    "WebInterface No\n<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                    "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n"
                                    "DefaultPaperSize None\n%2")
                         .arg(root, extra));
}

// The socket file alone is not enough: lpstat -r must also exit with zero.
bool CupsFixture::answers() const
{
    return QFileInfo::exists(m_dir.filePath(QStringLiteral("cups.sock"))) &&
           run(QStringLiteral("lpstat"), {QStringLiteral("-r")});
}

// writeSettings() rewrites the whole file, so each call replaces the lines of the call before. The
// new lines take effect only through restart().
bool CupsFixture::addSettings(const QString& lines)
{
    return writeSettings(lines + QLatin1Char('\n')) && restart();
}

bool CupsFixture::restart()
{
    stop();
    return launch();
}

// The bind mount over the fixed settings path is made in a mount namespace with private
// propagation, so only that namespace sees it. exec then makes cupsd, in the foreground, the
// process that m_daemon watches.
bool CupsFixture::launch()
{
    const QString root = m_dir.path();
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    const QString daemon =
        QStringLiteral(
            "mount --bind '%1/cups-pdf.conf' '%2' && exec '%3' -f -c '%1/cupsd.conf' -s '%1/cups-files.conf'")
            .arg(root, CupsPdfSettings, cupsd);
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    m_daemon.start(unshare, {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                             QStringLiteral("sh"), QStringLiteral("-c"), daemon});
    if (!m_daemon.waitForStarted(5000)) {
        m_unavailable = QStringLiteral("cannot start cupsd: ") + m_daemon.errorString();
        return false;
    }
    // unshare and the shell each become cupsd in turn: the process is the daemon.
    m_pid = m_daemon.processId();

    const QString socket = root + QStringLiteral("/cups.sock");
    // Both the children started by run() and this process's CUPS library are pointed at the
    // private socket.
    qputenv("CUPS_SERVER", socket.toUtf8());
    cupsSetServer(socket.toUtf8().constData());
    // The daemon is up once it answers on its socket.
    const QDeadlineTimer deadline(10000);
    // Polls every 20 ms. A daemon that exits, or stays silent for 10 s, ends the wait, and its
    // merged output becomes the reason.
    while (!answers()) {
        if (m_daemon.state() != QProcess::Running || deadline.hasExpired()) {
            m_daemon.waitForFinished(1000);
            const QString said = QString::fromLocal8Bit(m_daemon.readAll()).simplified();
            m_unavailable =
                QStringLiteral("cupsd did not start") + (said.isEmpty() ? QString() : QStringLiteral(": ") + said);
            return false;
        }
        QThread::msleep(20);
    }
    return true;
}

bool CupsFixture::start()
{
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin")});
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (cupsd.isEmpty() || !QFile::exists(CupsPdfSettings) || !QFile::exists(CupsPdfDriver)) {
        m_unavailable = QStringLiteral("cupsd or cups-pdf is not installed");
        return false;
    }
    if (unshare.isEmpty() || !m_dir.isValid()) {
        m_unavailable = QStringLiteral("no unshare or no temporary folder for cupsd");
        return false;
    }
    const QString root = m_dir.path();
    // These are the folders the settings below name; a folder that already exists is kept.
    for (const char* folder : {"spool/tmp", "cache", "state", "log", "out", "pdfspool", "ppd"})
        QDir(root).mkpath(QLatin1String(folder));
    // cupsd hands the spool to its own user: the folder must let it in.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                    QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // Every %1 is the temporary folder, so no path of cupsd or cups-pdf leaves it. cups-pdf writes
    // into out/, which waitForPdfs() reads.
    const bool written =
        writeSettings(QString()) &&
        writeFile(root + QStringLiteral("/cups-files.conf"),
                  QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                 "StateDir %1/state\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                                 "PageLog %1/log/page_log\n")
                      .arg(root)) &&
        writeFile(root + QStringLiteral("/cups-pdf.conf"),
                  QStringLiteral("Out %1/out\nAnonDirName %1/out\nSpool %1/pdfspool\nLog %1/log\nLabel 0\n").arg(root));
    if (!written) {
        m_unavailable = QStringLiteral("cannot write the settings of cupsd into ") + root;
        return false;
    }
    if (!launch())
        return false;
    // -E enables the queue and makes it accept jobs.
    if (!run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue(), QStringLiteral("-E"), QStringLiteral("-v"),
                                         QStringLiteral("cups-pdf:/"), QStringLiteral("-P"), CupsPdfDriver})) {
        m_unavailable = QStringLiteral("cupsd started, but took no cups-pdf queue");
        return false;
    }
    return true;
}

bool CupsFixture::addQueue(const QString& name, const QString& pageSize)
{
    return run(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
                QStringLiteral("-P"), CupsPdfDriver, QStringLiteral("-o"), QStringLiteral("PageSize=") + pageSize});
}

bool CupsFixture::reject(const QString& reason)
{
    return run(QStringLiteral("cupsreject"), {QStringLiteral("-r"), reason, queue()});
}

bool CupsFixture::accept()
{
    return run(QStringLiteral("cupsaccept"), {queue()});
}

bool CupsFixture::disable()
{
    return run(QStringLiteral("cupsdisable"), {queue()});
}

bool CupsFixture::removeQueue()
{
    return run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue()});
}

// A paused daemon would hold SIGTERM until continued, so resume() comes first. After 10 s without
// exit it is killed and waited for 5 s more.
void CupsFixture::stop()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    resume();
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(10000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

// Uses only m_pid, not the QProcess, so another thread can call it; the fixture's own thread sees
// the end later.
void CupsFixture::stopFromAnyThread() const
{
    if (m_pid > 0)
        ::kill(static_cast<pid_t>(m_pid), SIGTERM);
}

void CupsFixture::pause() const
{
    if (m_pid > 0)
        ::kill(static_cast<pid_t>(m_pid), SIGSTOP);
}

void CupsFixture::resume() const
{
    if (m_pid > 0)
        ::kill(static_cast<pid_t>(m_pid), SIGCONT);
}

// Returns the titles of every job of queue() in the library's order; a failed request gives an
// empty list.
QStringList CupsFixture::jobNames() const
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue().toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString::fromUtf8(jobs[i].title);
    cupsFreeJobs(count, jobs);
    return names;
}

// CUPS_WHICHJOBS_ACTIVE leaves out completed, cancelled and aborted jobs.
QStringList CupsFixture::heldJobNames() const
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue().toUtf8().constData(), 0, CUPS_WHICHJOBS_ACTIVE);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString::fromUtf8(jobs[i].title);
    cupsFreeJobs(count, jobs);
    return names;
}

QString CupsFixture::lastJobAttribute(const char* name) const
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    int newest = 0;
    for (int i = 0; i < count; ++i)
        newest = std::max(newest, jobs[i].id);
    cupsFreeJobs(count, jobs);
    if (newest == 0)
        return {};
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(newest);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/jobs/");
    ipp_attribute_t* found = ippFindAttribute(response, name, IPP_TAG_ZERO);
    const QString value = found ? QString::fromUtf8(ippGetString(found, 0, nullptr)) : QString();
    ippDelete(response);
    return value;
}

// Polls every 50 ms for up to 20 s. Files come oldest first by modification time. At the deadline,
// whatever is there is returned, so callers check the count.
QStringList CupsFixture::waitForPdfs(int count) const
{
    const QDir out(m_dir.filePath(QStringLiteral("out")));
    const QDeadlineTimer deadline(20000);
    for (;;) {
        QStringList files;
        for (const QString& name : out.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
            files << out.filePath(name);
        // cups-pdf names its file before it has written it: the job, on any queue, ends after.
        cups_job_t* jobs = nullptr;
        const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ACTIVE);
        cupsFreeJobs(active, jobs);
        if ((files.size() >= count && active == 0) || deadline.hasExpired())
            return files;
        QThread::msleep(50);
    }
}

// The child inherits this environment, so CUPS_SERVER sends it to the private daemon. Success is a
// normal exit with code 0 within 10 s.
bool CupsFixture::run(const QString& program, const QStringList& arguments) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

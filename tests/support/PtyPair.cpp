/*
 * Opens a pseudo-terminal pair whose slave end stands in for a serial port, linked as COMn into a
 * folder, while the test writes and reads at the master. SendOnceSetUp writes from a thread of its
 * own once the line has been set up.
 */
#include "tests/support/PtyPair.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

PtyPair::PtyPair()
{
    // Both ends start raw, so bytes pass unchanged; if opening fails both descriptors are -1.
    char name[256] = {};
    termios raw{};
    cfmakeraw(&raw);
    if (openpty(&m_master, &m_slave, name, &raw, nullptr) != 0) {
        m_master = m_slave = -1;
        return;
    }
    // Non-blocking, so readFromSlave stops once nothing waits and write sees EAGAIN when the line
    // is full.
    fcntl(m_master, F_SETFL, fcntl(m_master, F_GETFL) | O_NONBLOCK);
    m_slavePath = QString::fromLocal8Bit(name);
}

PtyPair::~PtyPair()
{
    closeMaster();
    if (m_slave >= 0)
        ::close(m_slave);
}

bool PtyPair::write(const QByteArray& bytes)
{
    qsizetype done = 0;
    int stalls = 0;
    // A stalled write retries every 1 ms and gives up after 1000 stalls; an error other than
    // EAGAIN or EINTR ends it at once.
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n > 0) {
            done += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (++stalls > 1000)
            return false;
        usleep(1000);
    }
    return true;
}

QByteArray PtyPair::readFromSlave()
{
    QByteArray all;
    char chunk[1024];
    ssize_t n;
    while ((n = ::read(m_master, chunk, sizeof chunk)) > 0)
        all.append(chunk, n);
    return all;
}

void PtyPair::closeMaster()
{
    if (m_master >= 0)
        ::close(m_master);
    m_master = -1;
}

bool PtyPair::unsetLine() const
{
    termios tio{};
    if (tcgetattr(m_master, &tio) != 0)
        return false;
    cfmakeraw(&tio);
    // Raw at 38400 baud, so a later writeOnceSetUp waits until the speed is set to 9600 again.
    return cfsetispeed(&tio, B38400) == 0 && cfsetospeed(&tio, B38400) == 0 && tcsetattr(m_master, TCSANOW, &tio) == 0;
}

int PtyPair::waitingAtSlave() const
{
    int waiting = 0;
    return m_slave >= 0 && ::ioctl(m_slave, FIONREAD, &waiting) == 0 ? waiting : -1;
}

bool PtyPair::writeOnceSetUp(const QByteArray& bytes)
{
    const QDeadlineTimer deadline(5000);
    termios tio{};
    // The input speed reading 9600 is taken as the port having been set up; after 5 seconds it
    // gives up without writing.
    while (tcgetattr(m_master, &tio) != 0 || cfgetispeed(&tio) != B9600) {
        if (deadline.hasExpired())
            return false;
    }
    return write(bytes);
}

bool PtyPair::linkAs(const QString& folder, int number) const
{
    const QString link = QDir(folder).filePath(QStringLiteral("COM%1").arg(number));
    // A link of that name is removed first, since QFile::link does not replace an existing file.
    QFile::remove(link);
    return QFile::link(m_slavePath, link);
}

SendOnceSetUp::SendOnceSetUp(PtyPair& line, QByteArray bytes)
    : m_thread([this, &line, bytes = std::move(bytes)] {
          m_waiting = true;
          m_sent = line.writeOnceSetUp(bytes);
      })
{
    while (!m_waiting) {
    }
}

SendOnceSetUp::~SendOnceSetUp()
{
    if (m_thread.joinable())
        m_thread.join();
}

// Joins the thread, so it returns only once the write was done or given up; later calls return the
// same result.
bool SendOnceSetUp::sent()
{
    if (m_thread.joinable())
        m_thread.join();
    return m_sent;
}

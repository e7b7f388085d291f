// gt430-simulator: plays the GT-430 door unit on a serial line. It sends
// code reads and door status, framed as the unit frames them, to a serial
// device or to a pseudo-terminal of its own, at the line's pace or as fast
// as possible, and can add the faults of a noisy line.

#include "core/ToolCommandLine.h"
#include "link/UnitSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// 9600 bits per second, at ten bit times per byte (start, eight data, stop), gives 960 bytes per
// second, so each byte takes about 1.04 ms of line time.
constexpr double LineBytesPerSecond = 960.0; // 9600 baud, 8N1

// One function-static stream on stdout is shared by every progress line; Qt::endl flushes it after
// each line.
QTextStream& out()
{
    static QTextStream stream(stdout);
    return stream;
}

// The link this run made and the slave it names, removed however the run
// ends: plain buffers, since a signal handler removes it.
char madeLink[4096];
// madeLink holds the link's path and madeTarget holds the slave path it pointed to when it was
// made. Both stay NUL-terminated, and an empty madeLink means there is nothing to remove.
char madeTarget[256];

// This runs from atexit and from the signal handler, so it only uses readlink, strcmp and unlink
// on static buffers. Clearing madeLink afterwards makes any second call return at once.
void removeMadeLink() noexcept
{
    if (!madeLink[0])
        return;
    // The buffer is zero-filled and readlink is given one byte less than its size, because
    // readlink adds no terminator. A target longer than that is cut short, cannot equal
    // madeTarget, and leaves the link in place.
    char target[sizeof madeTarget] = {};
    // Only while it is still ours: another run may have made it anew.
    const ssize_t length = ::readlink(madeLink, target, sizeof target - 1);
    // Example: ~/GT430/COM1 was made to point at /dev/pts/3. If another run has since pointed it
    // at /dev/pts/5, the strings differ and that run's link stays. A missing link gives a length
    // of -1, so nothing is unlinked.
    if (length > 0 && std::strcmp(target, madeTarget) == 0)
        ::unlink(madeLink);
    madeLink[0] = '\0';
}

// Removes the link, then restores the default action and raises the same signal again. The process
// therefore still ends as killed by that signal, not with an ordinary exit status.
void endOnSignal(int signal)
{
    removeMadeLink();
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Copies both paths into the fixed buffers and registers the removal for normal exit and for
// SIGINT, SIGTERM and SIGHUP. If either path would not fit with its terminator, none of this
// happens and the link outlives the run.
void removeLinkAtTheEnd(const QString& link, const QString& target)
{
    const QByteArray l = QFile::encodeName(link);
    const QByteArray t = QFile::encodeName(target);
    if (static_cast<size_t>(l.size()) >= sizeof madeLink || static_cast<size_t>(t.size()) >= sizeof madeTarget)
        return;
    // The +1 also copies the terminator that QByteArray keeps after its data.
    std::memcpy(madeLink, l.constData(), static_cast<size_t>(l.size()) + 1);
    std::memcpy(madeTarget, t.constData(), static_cast<size_t>(t.size()) + 1);
    std::atexit(removeMadeLink);
    // The same handler goes on all three signals with an empty mask and no flags.
    struct sigaction action {};
    action.sa_handler = endOnSignal;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP})
        ::sigaction(signal, &action, nullptr);
}

// Every bad option and every lost line ends here with status 2. std::exit still runs the atexit
// handlers, so a link made earlier is removed.
[[noreturn]] void fail(const QString& text)
{
    QTextStream(stderr) << "gt430-simulator: " << text << Qt::endl;
    std::exit(2);
}

// Sets raw 9600 8N1 without flow control. cfmakeraw turns off byte processing; the cflag lines
// drop parity, the second stop bit and RTS/CTS; CLOCAL ignores the modem lines. If the settings
// cannot be read, the descriptor is left as it is.
void makeRaw(int fd)
{
    termios tio{};
    if (tcgetattr(fd, &tio) != 0)
        return;
    cfmakeraw(&tio);
    tio.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL;
    cfsetispeed(&tio, B9600);
    cfsetospeed(&tio, B9600);
    tcsetattr(fd, TCSANOW, &tio);
}

// Loops over short writes and retries EAGAIN and EINTR after 2 ms. Any other result returns false,
// leaving errno in place for the caller's message.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n > 0) {
            data += n;
            size -= static_cast<size_t>(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } else {
            return false;
        }
    }
    return true;
}

// Writes at the line's pace: a byte takes 1/960 s.
bool writePaced(int fd, const QByteArray& bytes, bool fast, Clock::time_point& lineFree)
{
    // With --fast the whole packet is written at once and lineFree is left untouched.
    if (fast)
        return writeAll(fd, bytes.constData(), static_cast<size_t>(bytes.size()));
    // Bytes go out in groups of up to eight. Each group waits until lineFree, the moment the line
    // would have finished what went before, and lineFree then advances by the group's line time.
    // For example, a 20-byte packet is written as 8, 8 and 4 bytes about 8.3 ms apart, taking
    // roughly 20.8 ms in all.
    const auto perByte = std::chrono::duration<double>(1.0 / LineBytesPerSecond);
    for (qsizetype i = 0; i < bytes.size(); i += 8) {
        const qsizetype n = qMin<qsizetype>(8, bytes.size() - i);
        // After an idle spell lineFree lies in the past. Pulling it up to now stops the idle time
        // from being spent later as a burst of unpaced bytes.
        if (lineFree < Clock::now())
            lineFree = Clock::now();
        std::this_thread::sleep_until(lineFree);
        if (!writeAll(fd, bytes.constData() + i, static_cast<size_t>(n)))
            return false;
        // lineFree is passed by reference and kept across calls, so the next packet or chunk
        // cannot start before this one's line time has run out.
        lineFree += std::chrono::duration_cast<Clock::duration>(perByte * n);
    }
    return true;
}

// With nobody at the slave end the master reports a hang-up.
void waitForReader(int master)
{
    // Polls every 100 ms until the master stops showing POLLHUP, which happens once some program
    // opens the slave. A poll error simply loops again, and there is no timeout.
    for (;;) {
        pollfd p{master, POLLOUT, 0};
        if (poll(&p, 1, 100) >= 0 && !(p.revents & POLLHUP))
            return;
    }
}

// Base 0 also accepts C-style prefixes, so 0x1F is read as hexadecimal. An unreadable or
// out-of-range value ends the run through fail, naming the option and its bounds.
int parseInt(const QCommandLineParser& args, const QString& name, int low, int high)
{
    bool ok = false;
    const int v = args.value(name).toInt(&ok, 0);
    if (!ok || v < low || v > high)
        fail(QStringLiteral("--%1 wants a number from %2 to %3").arg(name).arg(low).arg(high));
    return v;
}

}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("gt430-simulator"));

    QCommandLineParser args;
    args.setApplicationDescription(QStringLiteral(
        "Plays the GT-430 door unit on a serial line: code reads and door status, framed with the sync bytes,\n"
        "header, N and checksum. Without --device it opens a pseudo-terminal pair and prints the slave's path;\n"
        "link it as COMn in the program folder (ln -s /dev/pts/N ~/GT430/COM1) and choose that port."));
    args.addOptions({
        {QStringLiteral("device"), QStringLiteral("Write to this serial device (set to 9600 8N1 raw)."),
         QStringLiteral("path")},
        {QStringLiteral("link"),
         QStringLiteral("With a pseudo-terminal: also make this link to its slave (e.g. ~/GT430/COM1)."),
         QStringLiteral("path")},
        {QStringLiteral("fast"),
         QStringLiteral(
             "Send as fast as possible, without pauses, instead of the line's pace (960 bytes/s) and the intervals.")},
        {QStringLiteral("count"), QStringLiteral("Code reads to send; 0 sends until interrupted (default 0)."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("interval"), QStringLiteral("Milliseconds between code reads (default 2000)."),
         QStringLiteral("ms"), QStringLiteral("2000")},
        {QStringLiteral("status-every"),
         QStringLiteral("Milliseconds between door-status packets; 0 sends one at the start (default 10000)."),
         QStringLiteral("ms"), QStringLiteral("10000")},
        {QStringLiteral("mode"), QStringLiteral("Door mode: normal, secure or bypass (default normal)."),
         QStringLiteral("mode"), QStringLiteral("normal")},
        {QStringLiteral("tamper"), QStringLiteral("Report the tamper switch open.")},
        {QStringLiteral("cards"),
         QStringLiteral("Card numbers to present in turn, comma-separated (default 4660,1000001,77)."),
         QStringLiteral("list")},
        {QStringLiteral("pins"),
         QStringLiteral("PINs to type in turn, comma-separated (digits 0-9, letters B-F, up to 6)."),
         QStringLiteral("list")},
        {QStringLiteral("direction"), QStringLiteral("in, out or alternate (default alternate)."),
         QStringLiteral("dir"), QStringLiteral("alternate")},
        {QStringLiteral("result"),
         QStringLiteral("opened, secure, timezones, unknown, or a byte value (default opened)."),
         QStringLiteral("result"), QStringLiteral("opened")},
        {QStringLiteral("slot"),
         QStringLiteral("Slot number to report (default: the code's place in the list, from 1)."), QStringLiteral("n")},
        {QStringLiteral("lock-strike"), QStringLiteral("Report lock strike 1 or 2 instead of a slot."),
         QStringLiteral("n")},
        {QStringLiteral("faults"),
         QStringLiteral("Faults to add in turn, comma-separated: split, junk, ffrun, badsum, n245, truncate, "
                        "falsesync (a false sync of 80 bytes holding the read, its checksum holding), cutfill "
                        "(a read cut after its code that the read fills up to a good checksum)."),
         QStringLiteral("list")},
        {QStringLiteral("fault-every"), QStringLiteral("Every n-th code read carries the next fault (default 5)."),
         QStringLiteral("n"), QStringLiteral("5")},
        {QStringLiteral("split-pause"),
         QStringLiteral("Milliseconds between the two writes of a split packet (default 300)."), QStringLiteral("ms"),
         QStringLiteral("300")},
        {QStringLiteral("seed"), QStringLiteral("Seed of the fault bytes (default 1)."), QStringLiteral("n"),
         QStringLiteral("1")},
        {QStringLiteral("no-wait"),
         QStringLiteral("With a pseudo-terminal: send at once, not only when a program has opened the slave.")},
        {QStringLiteral("exit"),
         QStringLiteral("With a pseudo-terminal: end after the last packet instead of keeping the line open.")},
        {QStringLiteral("quiet"), QStringLiteral("Print only the slave's path.")},
    });
    processToolCommandLine(args, app);
    if (!args.positionalArguments().isEmpty())
        fail(
            QStringLiteral("unknown argument '%1' (--help lists the options)").arg(args.positionalArguments().first()));

    // Every number is checked before any line is opened, so a bad option never leaves a
    // pseudo-terminal or a link behind.
    UnitSimulator::Options o;
    o.count = parseInt(args, QStringLiteral("count"), 0, 1 << 30);
    o.intervalMs = parseInt(args, QStringLiteral("interval"), 0, 1 << 30);
    o.statusEveryMs = parseInt(args, QStringLiteral("status-every"), 0, 1 << 30);
    o.faultEvery = parseInt(args, QStringLiteral("fault-every"), 1, 1 << 30);
    o.seed = static_cast<quint32>(parseInt(args, QStringLiteral("seed"), 0, 1 << 30));
    const int splitPause = parseInt(args, QStringLiteral("split-pause"), 0, 60000);
    const QString mode = args.value(QStringLiteral("mode"));
    // Maps the mode to 1, 2 or 3. Any word other than secure or bypass yields 1, so the next check
    // rejects everything except normal.
    o.mode = mode == QLatin1String("secure") ? 2 : mode == QLatin1String("bypass") ? 3 : 1;
    if (o.mode == 1 && mode != QLatin1String("normal"))
        fail(QStringLiteral("--mode is normal, secure or bypass"));
    o.tamper = args.isSet(QStringLiteral("tamper"));
    // Giving --cards or --pins clears whatever cards Options starts with, so --pins 1234 alone
    // presents only PINs.
    if (args.isSet(QStringLiteral("cards")) || args.isSet(QStringLiteral("pins")))
        o.cards.clear();
    // SkipEmptyParts lets "1,,2" and a trailing comma through. Each card must fit in 24 bits, 0 to
    // 0xFFFFFF.
    for (const QString& c : args.value(QStringLiteral("cards")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint v = c.trimmed().toUInt(&ok);
        if (!ok || v > 0xFFFFFF)
            fail(QStringLiteral("card numbers go from 0 to 16777215: ") + c);
        o.cards << v;
    }
    for (const QString& p : args.value(QStringLiteral("pins")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // An empty result from pinBytes is the sign of a PIN that cannot be encoded.
        if (PacketBuilder::pinBytes(p.trimmed()).isEmpty())
            fail(QStringLiteral("a PIN has up to six of 0-9 and B-F: ") + p);
        o.pins << p.trimmed();
    }
    const QString direction = args.value(QStringLiteral("direction"));
    // Any text other than in or out, including a misspelling, becomes Alternate without an error.
    o.direction = direction == QLatin1String("in")    ? UnitSimulator::Direction::In
                  : direction == QLatin1String("out") ? UnitSimulator::Direction::Out
                                                      : UnitSimulator::Direction::Alternate;
    // The named results map to 0, 8, 16 and 24. Any other text must be a number from 0 to 255, and
    // errors report it under the option name "result".
    const QString result = args.value(QStringLiteral("result"));
    if (result == QLatin1String("opened"))
        o.result = 0;
    else if (result == QLatin1String("secure"))
        o.result = 8;
    else if (result == QLatin1String("timezones"))
        o.result = 16;
    else if (result == QLatin1String("unknown"))
        o.result = 24;
    else
        o.result = parseInt(args, QStringLiteral("result"), 0, 255);
    // Slot and lock strike are set only when given; otherwise Options keeps its own values.
    if (args.isSet(QStringLiteral("slot")))
        o.slot = parseInt(args, QStringLiteral("slot"), 0, 0xFEFF);
    if (args.isSet(QStringLiteral("lock-strike")))
        o.lockStrike = parseInt(args, QStringLiteral("lock-strike"), 1, 2);
    // Faults keep the order of the list, and each must be a name that parseFault accepts.
    for (const QString& f : args.value(QStringLiteral("faults")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        UnitSimulator::Fault fault;
        if (!UnitSimulator::parseFault(f.trimmed(), fault))
            fail(QStringLiteral("unknown fault: ") + f);
        o.faults << fault;
    }
    const bool fast = args.isSet(QStringLiteral("fast"));
    const bool quiet = args.isSet(QStringLiteral("quiet"));

    int fd = -1;
    bool pty = false;
    if (args.isSet(QStringLiteral("device"))) {
        const QByteArray path = QFile::encodeName(args.value(QStringLiteral("device")));
        // O_NOCTTY keeps a terminal device from becoming this process's controlling terminal.
        fd = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            fail(QStringLiteral("cannot open %1: %2")
                     .arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno))));
        makeRaw(fd);
    } else {
        int slave = -1;
        char name[256] = {};
        if (openpty(&fd, &slave, name, nullptr, nullptr) != 0)
            fail(QStringLiteral("cannot open a pseudo-terminal: ") + QString::fromLocal8Bit(std::strerror(errno)));
        // The slave is made raw because it is the end the program reads; openpty has written its
        // path into name.
        makeRaw(slave);
        ::close(slave); // so that the master tells when a program opens it
        pty = true;
        const QString slavePath = QString::fromLocal8Bit(name);
        if (args.isSet(QStringLiteral("link"))) {
            const QString link = args.value(QStringLiteral("link"));
            // Whatever is already at the link path is removed first, because QFile::link does not
            // replace an existing file.
            QFile::remove(link);
            if (!QFile::link(slavePath, link))
                fail(QStringLiteral("cannot make the link ") + link);
            // Removal is registered only after the link exists, so exit or a signal removes only
            // what this run made.
            removeLinkAtTheEnd(link, slavePath);
        }
        // The slave line is printed even with --quiet, since it is the one thing a caller needs.
        out() << "slave: " << slavePath << Qt::endl;
        if (!args.isSet(QStringLiteral("no-wait"))) {
            if (!quiet)
                out() << "waiting for a program to open it" << Qt::endl;
            waitForReader(fd);
        }
    }

    UnitSimulator unit(o);
    // start is taken after any wait, so each t.atMs counts from the moment a reader appeared.
    const Clock::time_point start = Clock::now();
    Clock::time_point lineFree = start;
    while (!unit.done()) {
        const UnitSimulator::Transmission t = unit.next();
        // Each transmission waits for its own offset from start. If writing has fallen behind,
        // sleep_until returns at once, so lateness does not accumulate.
        if (!fast)
            std::this_thread::sleep_until(start + std::chrono::milliseconds(t.atMs));
        // Several chunks make a split packet. Chunks after the first wait split-pause ms first, so
        // the reader receives them separately.
        for (qsizetype i = 0; i < t.chunks.size(); ++i) {
            if (i > 0 && !fast)
                std::this_thread::sleep_for(std::chrono::milliseconds(splitPause));
            if (!writePaced(fd, t.chunks.at(i), fast, lineFree))
                fail(QStringLiteral("the line is gone: ") + QString::fromLocal8Bit(std::strerror(errno)));
        }
        // The printed time is taken after the last chunk was written: seconds with three decimals
        // in a field eight wide.
        if (!quiet)
            out() << QStringLiteral("[%1 s] ").arg(std::chrono::duration<double>(Clock::now() - start).count(), 8, 'f',
                                                   3)
                  << t.description << Qt::endl;
    }
    // On a real device tcdrain waits until every queued byte has left before the final count and
    // the close. The pseudo-terminal master skips it.
    if (!pty)
        tcdrain(fd);
    if (!quiet)
        out() << "sent " << unit.codeReadsSent() << " code reads" << Qt::endl;
    // pause returns only after a caught signal, and the loop then waits again. A terminating
    // signal ends the process through its default action or through endOnSignal.
    if (pty && !args.isSet(QStringLiteral("exit"))) {
        // Closing the master would hang the line up under the program.
        if (!quiet)
            out() << "keeping the line open; Ctrl-C ends" << Qt::endl;
        for (;;)
            pause();
    }
    ::close(fd);
    // Only reached with --device, or with a pseudo-terminal and --exit.
    return 0;
}

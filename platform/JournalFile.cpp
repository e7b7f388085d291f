#include "platform/JournalFile.h"

#include "platform/AppError.h"
#include "platform/FileSync.h"
#include "platform/Log.h"
#include "platform/WriteAll.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qsizetype FrameHead = 8; // the length and the checksum, four bytes each, little-endian

const std::array<quint32, 256>& crcTable()
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

// CRC-32 (as zip's) over the length and the record: bytes the disk never
// wrote (zeros) do not pass for a record.
quint32 checksum(const char* lengthBytes, const char* data, qsizetype size)
{
    quint32 c = 0xFFFFFFFFu;
    const auto add = [&c](const char* bytes, qsizetype n) {
        for (qsizetype i = 0; i < n; ++i)
            c = crcTable()[(c ^ static_cast<quint8>(bytes[i])) & 0xFF] ^ (c >> 8);
    };
    add(lengthBytes, 4);
    add(data, size);
    return c ^ 0xFFFFFFFFu;
}

// Byte by byte: the compiler's bounds check cannot see that the caller
// made sure four bytes are there, and fails the build on a memcpy.
quint32 littleEndian32(const QByteArray& bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes.at(at + i));
    return value;
}

bool onlyZeros(const QByteArray& bytes, qsizetype from)
{
    for (qsizetype i = from; i < bytes.size(); ++i) {
        if (bytes.at(i) != 0)
            return false;
    }
    return true;
}

// Whether a whole record, its length and checksum holding, begins at `at`.
bool wholeRecordAt(const QByteArray& all, qsizetype at, qsizetype& length)
{
    if (all.size() - at < FrameHead)
        return false;
    length = static_cast<qsizetype>(littleEndian32(all, at));
    if (length > all.size() - at - FrameHead)
        return false;
    return checksum(all.constData() + at, all.constData() + at + FrameHead, length) == littleEndian32(all, at + 4);
}

// The longest record looked for beyond damage: far more than a row of the
// door takes, and short enough that a search through garbage stays quick.
constexpr qsizetype LongestRecordSought = 64 * 1024;

// Where the next whole record begins from `from` on, byte by byte; -1 when none does.
qsizetype nextWholeRecord(const QByteArray& all, qsizetype from)
{
    for (qsizetype at = from; at + FrameHead <= all.size(); ++at) {
        const auto length = static_cast<qsizetype>(littleEndian32(all, at));
        // Nobody writes an empty record: eight bytes of damage will not pass for one.
        if (length == 0 || length > LongestRecordSought || length > all.size() - at - FrameHead)
            continue;
        qsizetype whole = 0;
        if (wholeRecordAt(all, at, whole))
            return at;
    }
    return -1;
}

// Whether what begins at `at`, with no whole record after it, is the last
// record cut short by the end of the program or the power: too short for its
// length, a checksum that fails exactly at the end, or bytes never written.
bool cutShortAt(const QByteArray& all, qsizetype at)
{
    const qsizetype left = all.size() - at;
    if (left < FrameHead)
        return true;
    const auto length = static_cast<qsizetype>(littleEndian32(all, at));
    return length >= left - FrameHead || onlyZeros(all, at);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

}

QByteArray JournalFile::header()
{
    return QByteArrayLiteral("GT430 journal 1\n");
}

QByteArray JournalFile::frame(const QByteArray& record)
{
    QByteArray bytes(FrameHead + record.size(), Qt::Uninitialized);
    qToLittleEndian<quint32>(static_cast<quint32>(record.size()), bytes.data());
    qToLittleEndian<quint32>(checksum(bytes.constData(), record.constData(), record.size()), bytes.data() + 4);
    std::memcpy(bytes.data() + FrameHead, record.constData(), static_cast<size_t>(record.size()));
    return bytes;
}

JournalFile::Contents JournalFile::read(const QString& path)
{
    QFile file(path);
    if (!QFileInfo::exists(path))
        return {};
    if (!file.open(QIODevice::ReadOnly))
        raiseError(Err::PathFileAccess, file.errorString());
    const QByteArray all = file.readAll();
    if (file.error() != QFileDevice::NoError)
        raiseError(Err::PathFileAccess, file.errorString());
    return parse(all);
}

JournalFile::Contents JournalFile::parse(const QByteArray& all)
{
    Contents contents;
    if (all.isEmpty())
        return contents;
    const QByteArray head = header();
    if (all.size() < head.size() && head.startsWith(all)) {
        // The power went while the first batch was written.
        contents.cutShort = true;
        return contents;
    }
    // A header not of this version is looked through for records as damage is.
    const bool ownHeader = all.startsWith(head);
    qsizetype at = ownHeader ? head.size() : 0;
    bool lost = !ownHeader;
    contents.wholeLength = at;
    while (at < all.size()) {
        qsizetype length = 0;
        if (!lost && wholeRecordAt(all, at, length)) {
            contents.records << all.mid(at + FrameHead, length);
            at += FrameHead + length;
            contents.wholeLength = at;
            continue;
        }
        // Nothing of a record that is not whole is trusted, its length least of all.
        const qsizetype next = nextWholeRecord(all, lost ? at : at + 1);
        if (next < 0) {
            if (!lost && cutShortAt(all, at))
                contents.cutShort = true;
            else
                contents.damaged << Contents::Stretch{at, all.size() - at, contents.records.size()};
            break;
        }
        contents.damaged << Contents::Stretch{at, next - at, contents.records.size()};
        at = next;
        lost = false;
    }
    return contents;
}

JournalWriter::JournalWriter(QString path, qint64 wholeLength) : m_path(std::move(path)), m_length(wholeLength)
{
    m_thread = std::thread([this] { run(); });
}

JournalWriter::~JournalWriter()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_work.notify_all();
    m_thread.join();
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 JournalWriter::append(QList<QByteArray> records)
{
    qint64 step = 0;
    {
        const std::lock_guard lock(m_mutex);
        if (records.isEmpty())
            return m_handedOver;
        m_steps.push_back(Step{false, std::move(records)});
        step = ++m_handedOver;
    }
    m_work.notify_one();
    return step;
}

bool JournalWriter::done(qint64 step) const
{
    const std::lock_guard lock(m_mutex);
    return m_finished >= step;
}

void JournalWriter::clear()
{
    {
        const std::lock_guard lock(m_mutex);
        m_steps.push_back(Step{true, {}});
        ++m_handedOver;
    }
    m_work.notify_one();
}

bool JournalWriter::flush(int timeoutMs)
{
    std::unique_lock lock(m_mutex);
    return m_done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_finished == m_handedOver; });
}

QString JournalWriter::failure() const
{
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

void JournalWriter::run()
{
    std::deque<Step> steps;
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto more = [this] { return m_stop || !m_steps.empty(); };
        if (steps.empty())
            m_work.wait(lock, more);
        else
            m_work.wait_for(lock, std::chrono::milliseconds(RetryMs), more);
        const bool stopping = m_stop;
        while (!m_steps.empty()) {
            steps.push_back(std::move(m_steps.front()));
            m_steps.pop_front();
        }
        const qint64 taken = m_handedOver;
        lock.unlock();
        carryOut(steps);
        lock.lock();
        m_finished = taken - static_cast<qint64>(steps.size());
        m_done.notify_all();
        if (stopping)
            return;
    }
}

bool JournalWriter::carryOut(std::deque<Step>& steps)
{
    // What stands before the last clear is done with: it need not be written.
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        if (!it->clear)
            continue;
        steps.erase(steps.begin(), it.base() - 1);
        if (!truncate())
            return false;
        steps.pop_front();
        break;
    }
    if (steps.empty())
        return true;
    QByteArray bytes;
    for (const Step& step : steps) {
        for (const QByteArray& record : step.records)
            bytes += JournalFile::frame(record);
    }
    if (!writeBatch(bytes))
        return false;
    steps.clear();
    return true;
}

bool JournalWriter::open()
{
    if (m_fd >= 0)
        return true;
    const QByteArray native = QFile::encodeName(m_path);
    const bool existed = QFileInfo::exists(m_path);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) {
        refused(systemReason(errno));
        return false;
    }
    struct stat info {};
    // Only its owner reads it, whatever the umask or the mode an older file had.
    if (::fchmod(fd, 0600) != 0 || ::fstat(fd, &info) != 0 ||
        (info.st_size > m_length && ::ftruncate(fd, m_length) != 0)) {
        refused(systemReason(errno));
        ::close(fd);
        return false;
    }
    if (info.st_size < m_length)
        m_length = 0;
    if (!existed) {
        // The new name itself must survive a power cut.
        const QByteArray folder = QFile::encodeName(QFileInfo(m_path).absolutePath());
        const int dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fileSync().all(dir);
            ::close(dir);
        }
    }
    m_fd = fd;
    return true;
}

bool JournalWriter::writeBatch(const QByteArray& batch)
{
    if (!open())
        return false;
    const QByteArray bytes = m_length == 0 ? JournalFile::header() + batch : batch;
    if (m_length == 0 && ::ftruncate(m_fd, 0) != 0) {
        refused(systemReason(errno));
        return false;
    }
    int error = writeAll(m_fd, bytes.constData(), bytes.size());
    if (error == 0)
        error = fileSync().data(m_fd);
    if (error != 0) {
        // Nothing of the refused batch stays to stand between the records.
        if (::ftruncate(m_fd, m_length) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        refused(systemReason(error));
        return false;
    }
    m_length += bytes.size();
    writtenAgain();
    return true;
}

void JournalWriter::writtenAgain()
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_failure.isEmpty())
            return;
        m_failure.clear();
    }
    qCInfo(lcGt430).noquote() << QStringLiteral("The journal %1 is written again").arg(m_path);
}

bool JournalWriter::truncate()
{
    if (!open())
        return false;
    int error = ::ftruncate(m_fd, 0) == 0 ? 0 : errno;
    if (error == 0)
        error = fileSync().data(m_fd);
    if (error != 0) {
        refused(systemReason(error));
        return false;
    }
    m_length = 0;
    writtenAgain();
    return true;
}

void JournalWriter::refused(const QString& reason)
{
    {
        const std::lock_guard lock(m_mutex);
        const bool told = !m_failure.isEmpty();
        m_failure = reason;
        if (told)
            return;
    }
    qCWarning(lcGt430).noquote()
        << QStringLiteral("The journal %1 cannot be written (%2); it is tried again, and what it should keep "
                          "stays in memory meanwhile")
               .arg(m_path, reason);
}

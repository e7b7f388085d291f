#include "platform/Log.h"
#include "platform/LogFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileMode.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QList<QByteArray> linesOf(const QByteArray& bytes)
{
    QList<QByteArray> lines = bytes.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A line of the test's own, 38 bytes with its line break.
QString numbered(int n)
{
    return QStringLiteral("line %1").arg(n, 4, 10, QLatin1Char('0'));
}

}

// The log a site reads: the category gt430 in "GT430.log" beside the database,
// one dated line a message, its owner's alone, bounded in size, and written
// so that no caller ever waits for the disk.
class LogFileTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    QString path() const { return env->file(QStringLiteral("GT430.log")); }
    QDateTime when() const { return QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0)); }

private slots:
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    // What the program logs reaches the file through Qt's messages, with the
    // program's clock; other categories go to the standard error alone.
    void aMessageBecomesOneDatedLine_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("line");
        // clang-format off
        QTest::newRow("warning") << int(QtWarningMsg) << QStringLiteral("The serial port COM1 is open again") << QByteArray("2026-03-02 09:00:00 warning The serial port COM1 is open again");
        QTest::newRow("info") << int(QtInfoMsg) << QStringLiteral("The 24 rows ... are stored") << QByteArray("2026-03-02 09:00:00 info The 24 rows ... are stored");
        QTest::newRow("critical") << int(QtCriticalMsg) << QStringLiteral("lost") << QByteArray("2026-03-02 09:00:00 critical lost");
        QTest::newRow("a box's lines") << int(QtWarningMsg) << QStringLiteral("Funcion error#: 861\rThe device is gone\r\nagain\nend") << QByteArray("2026-03-02 09:00:00 warning Funcion error#: 861 | The device is gone | again | end");
        QTest::newRow("control bytes") << int(QtWarningMsg) << QStringLiteral("a\x01" "b\tc\x1b") << QByteArray("2026-03-02 09:00:00 warning a?b\tc?");
        QTest::newRow("umlauts") << int(QtWarningMsg) << QStringLiteral("Tür offen") << QByteArray("2026-03-02 09:00:00 warning T\xc3\xbcr offen");
        QTest::newRow("a runaway message, cut at 4096 bytes") << int(QtWarningMsg) << QString(5000, QLatin1Char('x')) << QByteArray("2026-03-02 09:00:00 warning ") + QByteArray(4065, 'x') + "...";
        QTest::newRow("cut before a character") << int(QtWarningMsg) << QString(4064, QLatin1Char('x')) + QStringLiteral("\u00fc\u00fc\u00fc") << QByteArray("2026-03-02 09:00:00 warning ") + QByteArray(4064, 'x') + "...";
        // clang-format on
    }
    void aMessageBecomesOneDatedLine()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QByteArray, line);
        env->clock.current = when();
        LogFile log(path());
        LogFile::takeMessages(&log);
        qWarning() << "not the program's category";
        switch (type) {
        case QtInfoMsg: qCInfo(lcGt430).noquote() << text; break;
        case QtCriticalMsg: qCCritical(lcGt430).noquote() << text; break;
        default: qCWarning(lcGt430).noquote() << text; break;
        }
        LogFile::takeMessages(nullptr);
        qCWarning(lcGt430) << "after the file let go";
        QVERIFY(log.flush(10000));
        QCOMPARE(fileBytes(path()), line + '\n');
    }

    // The file holds names and passages: its owner's alone, whatever the umask
    // and whatever mode a file already there had.
    void theFileIsTheOwnersAlone_data()
    {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("before");
        QTest::newRow("new, umask 022") << 022 << -1;
        QTest::newRow("new, umask 0") << 0 << -1;
        QTest::newRow("new, umask 0277") << 0277 << -1;
        QTest::newRow("there, readable by all") << 022 << 0644;
    }
    void theFileIsTheOwnersAlone()
    {
        QFETCH(int, umask);
        QFETCH(int, before);
        if (before >= 0)
            QVERIFY(makeFile(path(), before));
        FixedUmask mask(static_cast<mode_t>(umask));
        LogFile log(path());
        log.add(QtWarningMsg, QStringLiteral("one"), when());
        QVERIFY(log.flush(10000));
        QCOMPARE(fileMode(path()), 0600);
        QVERIFY(fileBytes(path()).endsWith("2026-03-02 09:00:00 warning one\n"));
    }

    // At its bound the file becomes GT430.log.1, the one before GT430.log.2,
    // and the oldest goes: the newest lines are kept, in order, and no file
    // passes the bound.
    void theFileIsBoundedAndRotated()
    {
        LogFile::Limits limits;
        limits.rotateAtBytes = 400;
        limits.keptOldFiles = 2;
        {
            LogFile log(path(), limits);
            for (int i = 1; i <= 40; ++i)
                log.add(QtWarningMsg, numbered(i), when());
            QVERIFY(log.flush(10000));
        }
        // 38 bytes a line: 10 lines a file.
        QCOMPARE(linesOf(fileBytes(path())).size(), 10);
        QVERIFY(linesOf(fileBytes(path())).last().endsWith("line 0040"));
        QVERIFY(linesOf(fileBytes(path() + QStringLiteral(".1"))).first().endsWith("line 0021"));
        QVERIFY(linesOf(fileBytes(path() + QStringLiteral(".2"))).first().endsWith("line 0011"));
        QVERIFY(!QFile::exists(path() + QStringLiteral(".3")));
        for (const char* suffix : {"", ".1", ".2"}) {
            QCOMPARE(QFileInfo(path() + QLatin1String(suffix)).size(), 380);
            QCOMPARE(fileMode(path() + QLatin1String(suffix)), 0600);
        }
        // A later run goes on in the same file and rotates it as it fills.
        LogFile again(path(), limits);
        again.add(QtWarningMsg, numbered(41), when());
        QVERIFY(again.flush(10000));
        QVERIFY(linesOf(fileBytes(path())).first().endsWith("line 0041"));
        QVERIFY(linesOf(fileBytes(path() + QStringLiteral(".1"))).first().endsWith("line 0031"));
    }

    // A folder the log cannot be written in costs the lines, not the program;
    // once it can be written, the file says how many went.
    void aLogThatCannotBeWrittenSaysSoOnceItCan()
    {
        const QString folder = env->file(QStringLiteral("later"));
        LogFile log(folder + QStringLiteral("/GT430.log"));
        log.add(QtWarningMsg, QStringLiteral("one"), when());
        log.add(QtWarningMsg, QStringLiteral("two"), when());
        QVERIFY(log.flush(10000));
        QVERIFY(QDir().mkdir(folder));
        log.add(QtWarningMsg, QStringLiteral("three"), when());
        QVERIFY(log.flush(10000));
        const QList<QByteArray> lines = linesOf(fileBytes(folder + QStringLiteral("/GT430.log")));
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.at(0).endsWith("warning 2 lines of the log could not be written: No such file or directory"),
                 lines.at(0).constData());
        QCOMPARE(lines.at(1), QByteArray("2026-03-02 09:00:00 warning three"));
    }

    // A disk that stands still holds up the log's own thread alone: adding
    // returns at once, and beyond the bound of what waits lines are left out,
    // counted in the file once the disk goes on. The disk here is a pipe that
    // nobody reads until every line has been added.
    void aDiskThatStandsStillHoldsNobodyUp()
    {
        const QString fifo = env->file(QStringLiteral("GT430.log"));
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        LogFile::Limits limits;
        limits.mostWaitingBytes = 380;
        std::optional<LogFile> log(std::in_place, fifo, limits);

        std::mutex mutex;
        std::condition_variable changed;
        bool added = false;
        bool gaveUp = false;
        QByteArray read;
        // Reads the pipe once the lines are added, or after 10 s: an adding that
        // waited for the disk would still be waiting then.
        std::thread reader([&] {
            {
                std::unique_lock lock(mutex);
                gaveUp = !changed.wait_for(lock, std::chrono::seconds(10), [&] { return added; });
            }
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_RDONLY);
            char buffer[4096];
            for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                read.append(buffer, n);
            ::close(fd);
        });
        for (int i = 1; i <= 31; ++i)
            log->add(QtWarningMsg, numbered(i), when());
        {
            std::lock_guard lock(mutex);
            added = true;
        }
        changed.notify_all();
        QVERIFY(log->flush(10000));
        // The file closes as the log ends, and the reader sees its end.
        log.reset();
        reader.join();
        QVERIFY(!gaveUp);

        const QList<QByteArray> lines = linesOf(read);
        static const QRegularExpression notice(QStringLiteral("warning (\\d+) lines of the log were left out"));
        int leftOut = 0;
        int written = 0;
        int waitedAtOnce = 0;
        for (const QByteArray& line : lines) {
            const auto m = notice.match(QString::fromUtf8(line));
            if (m.hasMatch()) {
                leftOut += m.captured(1).toInt();
                waitedAtOnce = 0;
            } else {
                ++written;
                QVERIFY2(++waitedAtOnce <= 10, line.constData());
            }
        }
        QVERIFY(leftOut > 0);
        QCOMPARE(written + leftOut, 31);
    }
};

QTEST_GUILESS_MAIN(LogFileTest)
#include "tst_logfile.moc"

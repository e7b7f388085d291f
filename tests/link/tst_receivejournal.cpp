#include "app/JoinSubsystems.h"
#include "app/ProgramSchema.h"
#include "core/AppState.h"
#include "core/IniSettings.h"
#include "core/MainDatabase.h"
#include "link/CodeReadHandOver.h"
#include "link/LinkState.h"
#include "link/PacketBuilder.h"
#include "link/ReceiveLog.h"
#include "platform/JournalFile.h"
#include "platform/ProgramFolder.h"
#include "tests/support/CodeReads.h"
#include "tests/support/DatabaseFaults.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileMode.h"
#include "tests/support/ReceiveTicks.h"
#include "tests/support/StoredRows.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <QtTest>
#include <optional>

// What waits for the database is kept in a journal beside it: it outlives the
// program however it ends, and the next start stores it once, with its own
// times, before anything else.
class ReceiveJournalTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ReceiveTicks> receive;
    QString journal;

    void at(int hour, int minute, int second)
    {
        env->clock.current = QDateTime(QDate(2026, 3, 2), QTime(hour, minute, second));
    }

    // A start of the program: nothing of the last run is in memory; the
    // database opens, then the settings are read, as the start-up window does.
    void startProgram()
    {
        receiveLog().reset();
        linkState() = LinkState{};
        OpenMainDatabase();
        LoadIniSettings();
        receive = std::make_unique<ReceiveTicks>(env->clock, 0);
    }

    // The program is killed: the database closes without a word, nothing in
    // memory survives, the journal is as the disk holds it.
    void kill()
    {
        resetAppState();
        receiveLog().reset();
    }

    int journalled() const { return static_cast<int>(JournalFile::read(journal).records.size()); }

    bool waitForJournal(int records)
    {
        return runEventLoopUntil([&] { return journalled() == records; });
    }

    // Three reads and a door status, each at a second of its own, while another program holds the database.
    void readsWaitUnderALock(OtherProgramHoldsTheDatabase&)
    {
        at(9, 0, 1);
        receive->tick(cardRead(101, 1));
        at(9, 0, 2);
        receive->tick(PacketBuilder::doorStatus(DoorModeSecure, false) + pinRead(QStringLiteral("1234"), 2));
        at(9, 0, 3);
        receive->tick(cardRead(103, 3, PacketBuilder::ResultUnknownCode));
        QCOMPARE(receiveLog().waiting(), 4);
    }

    // The three reads and the door status wait, then a fourth read at 09:00:04,
    // and the program is killed: the journal's bytes.
    QByteArray theThreeReadsAndOneMoreInTheJournal()
    {
        {
            OtherProgramHoldsTheDatabase other(appState().DbPath);
            readsWaitUnderALock(other);
            at(9, 0, 4);
            receive->tick(cardRead(104, 4));
            if (!waitForJournal(5))
                qFatal("the reads did not reach the journal");
            kill();
        }
        return fileBytes(journal);
    }

    void writeJournal(const QByteArray& bytes)
    {
        QFile file(journal);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    QList<QStringList> storedRows()
    {
        QList<QStringList> rows = StoredRows::rows(QStringLiteral("SELECT 'raw', Date_Date, Date_Time, Data "
                                                                  "FROM ReadCard_Tbl ORDER BY rowid"));
        rows +=
            StoredRows::rows(QStringLiteral("SELECT 'event', Date_CR, Time_CR, CardNum, Employee_Full_Name, sReason "
                                            "FROM tblOnline ORDER BY rowid"));
        rows += StoredRows::rows(
            QStringLiteral("SELECT 'door', Door_Date, Door_time, Door_Status FROM DoorStatus_Tbl ORDER BY rowid"));
        return rows;
    }

    static QList<QStringList> theRowsOfTheThreeReads()
    {
        return {
            {"raw", "2026-03-02", "09:00:01", "00101128000135"},
            {"raw", "2026-03-02", "09:00:02", "0185200002133"},
            {"raw", "2026-03-02", "09:00:03", "001031282400363"},
            {"event", "2026-03-02", "09:00:01", "0000000101", "Unknown Employee", ""},
            {"event", "2026-03-02", "09:00:02", "1234", "7  Smith  Ann", ""},
            {"event", "2026-03-02", "09:00:03", "0000000103", "Unknown Employee", "Unknown Code"},
            {"door", "2026-03-02", "09:00:02", "2"},
        };
    }

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        KeepWhatWaitsInAJournal();
        env->openNewDatabase();
        Db().execute(QStringLiteral("INSERT INTO tblEmployees (Employee_Number, First_Name, Last_Name, Employee_Code) "
                                    "VALUES (7, 'Ann', 'Smith', '1234')"));
        journal = env->file(QStringLiteral("GT430.waiting"));
        QCOMPARE(receiveLog().journalPath(), journal);
        receive = std::make_unique<ReceiveTicks>(env->clock, 0);
    }

    void cleanup()
    {
        receive.reset();
        CloseMainDatabase();
        env.reset();
    }

    // The common case: a read stored in the tick it came never touches the journal.
    void aReadStoredAtOnceLeavesNoJournal()
    {
        at(9, 0, 1);
        receive->tick(cardRead(101, 1));
        receive->tick(PacketBuilder::doorStatus(DoorModeNormal, false));
        QCOMPARE(StoredRows::count(QStringLiteral("tblOnline")), 1);
        runEventLoopFor(50);
        QVERIFY(!QFile::exists(journal));
    }

    void whatWaitsOutlivesAKillAndTheNextStartStoresItOnce()
    {
        {
            // Only its owner reads it, whatever the umask.
            FixedUmask open(0);
            OtherProgramHoldsTheDatabase other(appState().DbPath);
            readsWaitUnderALock(other);
            QVERIFY(waitForJournal(4));
            kill();
        }
        QCOMPARE(fileMode(journal), 0600);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral(
                                            "^The 4 rows of the door that waited when GT-430 last ended are stored")));
        startProgram();
        QCOMPARE(storedRows(), theRowsOfTheThreeReads());
        QCOMPARE(receiveLog().waiting(), 0);
        QVERIFY(runEventLoopUntil([&] { return QFileInfo(journal).size() == 0; }));
        // Started once more: nothing is stored twice.
        kill();
        startProgram();
        QCOMPARE(storedRows(), theRowsOfTheThreeReads());
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    // The rows went into the database, and the program was killed before the
    // journal was emptied: the next start finds them stored already.
    void aKillBetweenTheCommitAndTheEmptyingStoresNothingTwice_data()
    {
        QTest::addColumn<bool>("newRead");
        QTest::newRow("a new read stored with them") << true;
        // The mark is then the journal's last record.
        QTest::newRow("the door quiet meanwhile") << false;
    }

    void aKillBetweenTheCommitAndTheEmptyingStoresNothingTwice()
    {
        QFETCH(bool, newRead);
        QByteArray kept;
        {
            OtherProgramHoldsTheDatabase other(appState().DbPath);
            readsWaitUnderALock(other);
            QVERIFY(waitForJournal(4));
            kept = fileBytes(journal);
        }
        at(9, 0, 10);
        receive->tick(newRead ? cardRead(110, 10) : QByteArray());
        QCOMPARE(receiveLog().waiting(), 0);
        QVERIFY(runEventLoopUntil([&] { return QFileInfo(journal).size() == 0; }));
        kill();
        QFile file(journal);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kept) == kept.size());
        file.close();
        startProgram();
        QCOMPARE(StoredRows::count(QStringLiteral("ReadCard_Tbl")), newRead ? 4 : 3);
        QCOMPARE(StoredRows::count(QStringLiteral("tblOnline")), newRead ? 4 : 3);
        QCOMPARE(StoredRows::count(QStringLiteral("DoorStatus_Tbl")), 1);
        // What follows is numbered after what the journal held.
        OtherProgramHoldsTheDatabase other(appState().DbPath);
        at(9, 0, 20);
        receive->tick(cardRead(120, 20));
        QVERIFY(waitForJournal(1));
        other.letGo();
        kill();
        startProgram();
        QList<QStringList> times{{"09:00:01"}, {"09:00:02"}, {"09:00:03"}};
        if (newRead)
            times << QStringList{"09:00:10"};
        times << QStringList{"09:00:20"};
        QCOMPARE(StoredRows::rows(QStringLiteral("SELECT Date_Time FROM ReadCard_Tbl ORDER BY rowid")), times);
    }

    // The power went while a record was written: it is dropped, the records before it are kept.
    void aRecordCutShortAtTheEndIsDropped_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<int>("cut");
        // A negative cut keeps all of the record but that many bytes.
        // clang-format off
        QTest::newRow("half a record") << QByteArray() << 9;
        QTest::newRow("the length of a record alone") << QByteArray() << 4;
        QTest::newRow("zeros the disk never wrote") << QByteArray(64, '\0') << 0;
        QTest::newRow("its last 8 bytes missing") << QByteArray() << -8;
        QTest::newRow("its last 8 bytes never written") << QByteArray(8, '\0') << -8;
        QTest::newRow("its last 8 bytes of an earlier write") << QByteArray("\x5a\x11\xc3\x07\x01\x00\x9e\x42", 8) << -8;
        // clang-format on
    }

    void aRecordCutShortAtTheEndIsDropped()
    {
        QFETCH(QByteArray, tail);
        QFETCH(int, cut);
        QByteArray bytes = theThreeReadsAndOneMoreInTheJournal();
        const QByteArray last = JournalFile::frame(JournalFile::read(journal).records.last());
        bytes.chop(last.size());
        bytes += last.left(cut < 0 ? last.size() + cut : cut) + tail;
        writeJournal(bytes);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("was cut short")));
        startProgram();
        QCOMPARE(storedRows(), theRowsOfTheThreeReads());
        QVERIFY(env->prompts.boxes.isEmpty());
        // The journal goes on from the last whole record.
        {
            OtherProgramHoldsTheDatabase other(appState().DbPath);
            at(9, 0, 30);
            receive->tick(cardRead(130, 30));
            QVERIFY(waitForJournal(1));
        }
        kill();
        startProgram();
        QCOMPARE(StoredRows::count(QStringLiteral("ReadCard_Tbl")), 4);
    }

    // Twelve reads at 09:01:01 to 09:01:12 wait in the journal, and the program is killed.
    QByteArray twelveReadsInTheJournal()
    {
        {
            OtherProgramHoldsTheDatabase other(appState().DbPath);
            for (int i = 1; i <= 12; ++i) {
                at(9, 1, i);
                receive->tick(cardRead(quint32(200 + i), uint8_t(i)));
            }
            if (!waitForJournal(12))
                qFatal("the twelve reads did not reach the journal");
            kill();
        }
        return fileBytes(journal);
    }

    // Where record `n` (from 1) of a journal begins.
    static qsizetype recordAt(const QByteArray& bytes, int n)
    {
        const QList<QByteArray> records = JournalFile::parse(bytes).records;
        qsizetype at = JournalFile::header().size();
        for (int i = 1; i < n; ++i)
            at += JournalFile::frame(records.at(i - 1)).size();
        return at;
    }

    static QStringList secondsOf(const QList<int>& reads)
    {
        QStringList times;
        for (int i : reads)
            times << QStringLiteral("09:01:%1").arg(i, 2, 10, QLatin1Char('0'));
        return times;
    }

    static QStringList storedSeconds()
    {
        return StoredRows::column(QStringLiteral("SELECT Time_CR FROM tblOnline ORDER BY rowid"));
    }

    // A journal damaged anywhere costs only what is damaged: every record
    // whose length and checksum hold is stored, once; the box and the log
    // say how many rows were stored and how many cannot be read, and the file
    // is set aside. A damaged length never makes the reader skip whole
    // records nor take damage for one.
    void aDamagedJournalCostsOnlyTheDamagedRecords_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QList<int>>("stored");
        QTest::addColumn<QString>("unreadable");
        const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QList<int> allBut7 = all;
        allBut7.removeOne(7);
        QList<int> allBut7And8 = allBut7;
        allBut7And8.removeOne(8);
        QTest::newRow("a byte of record 7") << "data" << allBut7 << "1";
        QTest::newRow("record 7's length beyond the end") << "long" << allBut7 << "1";
        QTest::newRow("record 7's length a byte short") << "short" << allBut7 << "1";
        QTest::newRow("records 7 and 8") << "two" << allBut7And8 << "2";
        QTest::newRow("zeros the disk never wrote in place of record 7") << "zeros" << allBut7 << "1";
        QTest::newRow("a bit of the header") << "header" << all << "0";
        QTest::newRow("record 1") << "first" << QList<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << "at least 1";
        QTest::newRow("no journal at all") << "garbage" << QList<int>{} << "at least 1";
        QTest::newRow("a byte of record 7, the database held at the start") << "held" << allBut7 << "1";
    }

    void aDamagedJournalCostsOnlyTheDamagedRecords()
    {
        QFETCH(QString, damage);
        QFETCH(QList<int>, stored);
        QFETCH(QString, unreadable);
        QByteArray bytes = twelveReadsInTheJournal();
        const qsizetype seventh = recordAt(bytes, 7);
        const qsizetype eighth = recordAt(bytes, 8);
        const auto setLength = [&](qsizetype at, quint32 length) {
            for (int i = 0; i < 4; ++i)
                bytes[at + i] = char((length >> (8 * i)) & 0xFF);
        };
        const bool held = damage == QLatin1String("held");
        if (damage == QLatin1String("data") || held) {
            bytes[seventh + 20] = char(bytes.at(seventh + 20) ^ 0x01);
        } else if (damage == QLatin1String("long")) {
            setLength(seventh, 0x00100000);
        } else if (damage == QLatin1String("short")) {
            setLength(seventh, quint32(eighth - seventh - 9));
        } else if (damage == QLatin1String("two")) {
            bytes[seventh + 20] = char(bytes.at(seventh + 20) ^ 0x01);
            bytes[eighth + 20] = char(bytes.at(eighth + 20) ^ 0x01);
        } else if (damage == QLatin1String("zeros")) {
            bytes.replace(seventh, eighth - seventh, QByteArray(eighth - seventh, '\0'));
        } else if (damage == QLatin1String("header")) {
            bytes[14] = char(bytes.at(14) ^ 0x08); // "journal 1" reads "journal 9"
        } else if (damage == QLatin1String("first")) {
            bytes[recordAt(bytes, 1) + 20] = char(bytes.at(recordAt(bytes, 1) + 20) ^ 0x01);
        } else {
            bytes = QByteArray(300, 'x');
        }
        writeJournal(bytes);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^The journal .* cannot be read whole \\(.*\\); %1 rows "
                                                               "were read from it, %2 cannot be read; it is kept as")
                                                    .arg(stored.size())
                                                    .arg(unreadable)));
        std::optional<OtherProgramHoldsTheDatabase> atTheStart;
        if (held) {
            atTheStart.emplace(env->file(DatabaseFileName));
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^The 11 rows .* cannot be stored now")));
        }
        startProgram();
        // The box comes from the event loop, once the start has its dictionary.
        QVERIFY(env->prompts.boxes.isEmpty());
        const QString aside = journal + QStringLiteral(".unreadable");
        QCOMPARE(fileBytes(aside), bytes);
        if (held) {
            QCOMPARE(storedSeconds(), QStringList());
            atTheStart.reset();
            receive->tick();
        }
        QCOMPARE(storedSeconds(), secondsOf(stored));
        QCOMPARE(StoredRows::count(QStringLiteral("ReadCard_Tbl")), int(stored.size()));
        QVERIFY(runEventLoopUntil([&] { return !env->prompts.boxes.isEmpty(); }));
        runEventLoopFor(20);
        QCOMPARE(env->prompts.boxes.size(), 1);
        const QStringList lines = env->prompts.boxes.first().text.split(QLatin1Char('\r'));
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.at(0), QStringLiteral("The journal of the rows that waited for the database when GT-430 last "
                                             "ended is damaged:"));
        QVERIFY2(lines.at(1).startsWith(journal + QStringLiteral(" (")), qPrintable(lines.at(1)));
        QCOMPARE(lines.at(2), (held ? QStringLiteral("Rows read from it, to be stored once the database takes them: %1")
                                    : QStringLiteral("Rows read from it and stored: %1"))
                                  .arg(stored.size()));
        QCOMPARE(lines.at(3), QStringLiteral("Rows that cannot be read: ") + unreadable);
        QCOMPARE(lines.mid(4), (QStringList{QStringLiteral("The file is kept as:"), aside}));
        // A new journal keeps what waits from now on; nothing is stored twice.
        {
            OtherProgramHoldsTheDatabase other(appState().DbPath);
            at(9, 2, 0);
            receive->tick(cardRead(300, 30));
            QVERIFY(waitForJournal(1));
        }
        kill();
        startProgram();
        QCOMPARE(storedSeconds(), secondsOf(stored) << QStringLiteral("09:02:00"));
        QCOMPARE(env->prompts.boxes.size(), 1);
    }

    // Killed between the commit that stored the journal's rows and its
    // emptying, with damage in the journal since: what the database holds
    // already is not counted as lost.
    void damageAmongRowsStoredAlreadyCostsNothing()
    {
        const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        QByteArray bytes = twelveReadsInTheJournal();
        startProgram();
        QCOMPARE(storedSeconds(), secondsOf(all));
        kill();
        bytes[recordAt(bytes, 7) + 20] = char(bytes.at(recordAt(bytes, 7) + 20) ^ 0x01);
        writeJournal(bytes);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^The journal .* cannot be read whole \\(.*\\); 0 rows "
                                                               "were read from it, 0 cannot be read; it is kept as")));
        startProgram();
        QCOMPARE(storedSeconds(), secondsOf(all));
        QVERIFY(runEventLoopUntil([&] { return !env->prompts.boxes.isEmpty(); }));
        const QStringList lines = env->prompts.boxes.first().text.split(QLatin1Char('\r'));
        QCOMPARE(lines.value(3), QStringLiteral("Rows that cannot be read: 0"));
    }

    // The power went while the last record was written; at the next start
    // another program holds the database, and a new read comes: it goes into
    // the journal after the last whole record, and the start after that
    // stores every read, the journal read whole.
    void aReadAfterARecordCutShortIsStoredAtTheNextStart()
    {
        QByteArray bytes = theThreeReadsAndOneMoreInTheJournal();
        bytes.chop(JournalFile::frame(JournalFile::read(journal).records.last()).size() / 2);
        writeJournal(bytes);
        {
            OtherProgramHoldsTheDatabase other(env->file(DatabaseFileName));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("was cut short")));
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^The 4 rows .* cannot be stored now")));
            startProgram();
            at(9, 0, 50);
            receive->tick(cardRead(150, 50));
            QVERIFY(waitForJournal(5));
            kill();
        }
        startProgram();
        QCOMPARE(StoredRows::rows(QStringLiteral("SELECT Time_CR FROM tblOnline ORDER BY rowid")),
                 (QList<QStringList>{{"09:00:01"}, {"09:00:02"}, {"09:00:03"}, {"09:00:50"}}));
        QVERIFY(!QFile::exists(journal + QStringLiteral(".unreadable")));
        runEventLoopFor(50);
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    // Another program holds the database when the program starts: the rows
    // stay in the journal and in memory, and the ticks store them afterwards.
    void aDatabaseHeldAtTheStartTakesTheRowsLater()
    {
        {
            OtherProgramHoldsTheDatabase other(appState().DbPath);
            readsWaitUnderALock(other);
            QVERIFY(waitForJournal(4));
            kill();
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                   "^The 4 rows .* cannot be stored now .* they wait in the journal")));
            startProgram();
            QCOMPARE(receiveLog().waiting(), 4);
            QCOMPARE(receiveLog().waitingReads().size(), 3);
            at(9, 0, 40);
            receive->tick(cardRead(140, 40));
            QVERIFY(waitForJournal(5));
        }
        QTest::ignoreMessage(QtInfoMsg, "The database takes the door's rows again: the 5 that waited are stored");
        receive->tick();
        QList<QStringList> expected = theRowsOfTheThreeReads();
        expected.insert(3, {"raw", "2026-03-02", "09:00:40", "0014012800040113"});
        expected.insert(7, {"event", "2026-03-02", "09:00:40", "0000000140", "Unknown Employee", ""});
        QCOMPARE(storedRows(), expected);
        QVERIFY(runEventLoopUntil([&] { return QFileInfo(journal).size() == 0; }));
        kill();
        startProgram();
        QCOMPARE(StoredRows::count(QStringLiteral("ReadCard_Tbl")), 4);
    }

    // Some ends close the database before the end of the program frames what
    // the port's reader took last (the guard closing the monitor, the exit of
    // the administrator's prompt): those reads go into the journal too, beside
    // the ones already there, and the end says once what waits.
    void readsFramedAfterTheEndClosedTheDatabaseGoIntoTheJournal()
    {
        {
            OtherProgramHoldsTheDatabase other(appState().DbPath);
            readsWaitUnderALock(other);
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                   "^4 rows of the door could not be stored before the end")));
            CloseMainDatabase();
            at(9, 0, 4);
            receive->tick(cardRead(104, 4));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(
                                                   "^5 rows of the door could not be stored before the end")));
            CloseMainDatabase();
            CloseMainDatabase();
            QCOMPARE(journalled(), 5);
            kill();
        }
        startProgram();
        QCOMPARE(StoredRows::rows(QStringLiteral("SELECT Date_Time FROM ReadCard_Tbl ORDER BY rowid")),
                 (QList<QStringList>{{"09:00:01"}, {"09:00:02"}, {"09:00:03"}, {"09:00:04"}}));
    }

    // A journal the disk does not take: the rows wait in memory, the log says
    // so once, and the journal catches up once there is room.
    void aFullDiskIsToldOnceInTheLog()
    {
        SmallFileSystem disk;
        CloseMainDatabase();
        receiveLog().reset();
        ProgramFolder::setPathForTests(disk.path());
        CreateProgramDatabase(disk.path() + QStringLiteral("/") + DatabaseFileName);
        startProgram();
        journal = ReceiveLog::journalPathOf(appState().DbPath);
        OtherProgramHoldsTheDatabase other(appState().DbPath);
        disk.fill();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The journal .* cannot be written")));
        for (int i = 0; i < 5; ++i) {
            at(9, 0, i);
            receive->tick(cardRead(quint32(100 + i), uint8_t(i + 1)));
            runEventLoopFor(20);
        }
        QCOMPARE(receiveLog().waiting(), 5);
        QVERIFY(journalled() == 0);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^The journal .* is written again")));
        disk.makeRoom();
        QVERIFY(waitForJournal(5));
        other.letGo();
        receive->tick();
        QCOMPARE(StoredRows::count(QStringLiteral("tblOnline")), 5);
        QVERIFY(env->prompts.boxes.isEmpty());
        CloseMainDatabase();
    }
};

QTEST_GUILESS_MAIN(ReceiveJournalTest)
#include "tst_receivejournal.moc"

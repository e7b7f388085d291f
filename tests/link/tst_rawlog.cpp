/*
 * Tests the raw packet log. Frames are fed through a fake receive port by ReceiveTick or the
 * ReceiveTicks helper and become rows in ReadCard_Tbl and DoorStatus_Tbl of a fresh database. The
 * checks then read those tables back in rowid order. Card reads are compared with the last logged
 * packet held in link state, ignoring the receive time: identical packets give one row however far
 * apart, while a changed sequence byte or a reset link state gives another. In these tests, door
 * status rows are written only when the mode differs from the newest stored row.
 */
#include "core/AppState.h"
#include "link/CodeReadHandOver.h"
#include "link/LinkState.h"
#include "link/PacketBuilder.h"
#include "link/RawLog.h"
#include "link/ReceiveDispatcher.h"
#include "tests/support/CodeReads.h"
#include "tests/support/ReceiveTicks.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>

namespace {

Recordset table(const QString& name)
{
    // Ordering by rowid returns rows in insertion order, which the list comparisons below depend
    // on.
    return Db().openSql(QStringLiteral("SELECT * FROM ") + name + QStringLiteral(" ORDER BY rowid"));
}

int rows(const QString& name)
{
    return table(name).recordCount();
}

QList<int> doorStatuses()
{
    QList<int> modes;
    Recordset rs = table(QStringLiteral("DoorStatus_Tbl"));
    // recordCount is checked first, so an empty table yields an empty list without reading eof on
    // it.
    for (; rs.recordCount() > 0 && !rs.eof(); rs.moveNext())
        modes << rs.field(QStringLiteral("Door_Status")).toInt16();
    return modes;
}

}

class RawLogTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;
    std::unique_ptr<ReceiveTicks> receive;

private slots:
    void init()
    {
        env = std::make_unique<TestEnvironment>();
        env->openNewDatabase();
        // The receive helper is built on the environment's clock, so setting env->clock changes
        // the times stamped on logged packets.
        receive = std::make_unique<ReceiveTicks>(env->clock);
    }
    void cleanup()
    {
        // receive is released before env because it was built from env->clock.
        receive.reset();
        env.reset();
    }

    void rawRowHoldsThePacket()
    {
        PacketBuilder::CodeReadFields f;
        f.cardNumber = 0x01021E; // data bytes 1, 2, 30
        f.header = {7, 8, 9, 10, 11};
        f.result = 17;
        // High and low slot bytes of 255 form 0xFFFF, which the row stores as SlotNumber -1.
        f.slotHigh = 255;
        f.slotLow = 255;
        f.sequence = 3;
        const QByteArray frame = PacketBuilder::codeRead(f);
        env->clock.current = QDateTime(QDate(2026, 3, 2), QTime(22, 5, 25));
        receive->port.waiting = frame;
        ReceiveTick(receive->port);
        Recordset rs = table(QStringLiteral("ReadCard_Tbl"));
        QCOMPARE(rs.recordCount(), 1);
        const auto value = [&](const char* name) { return rs.field(QLatin1String(name)).variant().toString(); };
        QCOMPARE(value("Dest_System"), QStringLiteral("7"));
        QCOMPARE(value("Dest_Address"), QStringLiteral("8"));
        QCOMPARE(value("Src_System"), QStringLiteral("9"));
        QCOMPARE(value("Src_Address"), QStringLiteral("10"));
        QCOMPARE(value("Version"), QStringLiteral("11"));
        QCOMPARE(value("Number_Bytes"), QStringLiteral("9"));
        QCOMPARE(value("Action"), QStringLiteral("32"));
        const int checksum = static_cast<uint8_t>(frame.back());
        // Data joins the decimal values of the data bytes with no separator. For example, card
        // bytes 1, 2 and 30 give the leading 1230, and the string ends with the checksum byte read
        // as unsigned.
        QCOMPARE(value("Data"), QStringLiteral("1230128172552553") + QString::number(checksum));
        QCOMPARE(value("CheckSum"), QString::number(checksum));
        QCOMPARE(value("SlotNumber"), QStringLiteral("-1"));
        QCOMPARE(value("Date_Date"), QStringLiteral("2026-03-02"));
        QCOMPARE(value("Date_Time"), QStringLiteral("22:05:25"));
    }

    void identicalPacketsGiveOneRowHoweverFarApart()
    {
        receive->tick(cardRead(42, 1));
        receive->ticks(100);
        receive->tick(cardRead(42, 1));
        // Moving the clock a full day shows that the duplicate check does not expire with time.
        env->clock.current = env->clock.current.addDays(1);
        receive->ticks(30);
        receive->tick(cardRead(42, 1));
        QCOMPARE(rows(QStringLiteral("ReadCard_Tbl")), 1);
    }

    // True only for a read the log takes as a new row.
    void logReadCardSaysWhetherItTookTheRead()
    {
        const QString code = QStringLiteral("0000000042  ");
        const PacketRecord first = PacketRecord::fromFrame(cardRead(42, 1), env->clock.current);
        QVERIFY(LogReadCard(first, code, 0));
        // The same record again is refused, while a different sequence byte is taken.
        QVERIFY(!LogReadCard(first, code, 0));
        QVERIFY(LogReadCard(PacketRecord::fromFrame(cardRead(42, 2), env->clock.current), code, 0));
    }

    void packetsDifferingInTheSequenceByteGiveTwoRows()
    {
        receive->tick(cardRead(42, 1));
        receive->tick(cardRead(42, 2));
        QCOMPARE(rows(QStringLiteral("ReadCard_Tbl")), 2);
    }

    void aNewRunLogsItsFirstReadAgain()
    {
        receive->tick(cardRead(42, 1));
        linkState() = LinkState{}; // the program started again
        receive->tick(cardRead(42, 1));
        QCOMPARE(rows(QStringLiteral("ReadCard_Tbl")), 2);
    }

    void compareIgnoresOnlyTheReceiveTime()
    {
        const QDateTime then = env->clock.current;
        PacketRecord a = PacketRecord::fromFrame(cardRead(1, 1), then);
        PacketRecord b = PacketRecord::fromFrame(cardRead(1, 1), then.addSecs(5));
        QVERIFY(!ComparePacket(PacketRecord{}, b)); // nothing logged yet
        QVERIFY(ComparePacket(a, b));
        b.Version = 1;
        QVERIFY(!ComparePacket(a, b));
        b = a;
        // Changing a single data byte is enough to make the packets differ.
        b.Data[9] = 0;
        QVERIFY(!ComparePacket(a, b));
        // A packet with the same action and nine zero data bytes is not equal either.
        QVERIFY(!ComparePacket(a, PacketRecord::fromFrame(PacketBuilder::packet(0x20, QByteArray(9, 0)))));
        PacketRecord copy = PacketRecord::fromFrame(PacketBuilder::doorStatus(1, false), then.addSecs(5));
        // CopyPacket copies the fields of a into copy but keeps copy's own Received time, as the
        // next two checks show.
        CopyPacket(copy, a);
        QVERIFY(ComparePacket(copy, a));
        QCOMPARE(copy.Received, then.addSecs(5));
    }

    void doorStatusHistory_data()
    {
        QTest::addColumn<QList<int>>("modes");
        QTest::addColumn<QList<int>>("stored");
        // modes are fed in order; stored is what the table should hold, one row per change of
        // mode.
        QTest::newRow("first on an empty table") << QList<int>{1} << QList<int>{1};
        QTest::newRow("same mode again") << QList<int>{2, 2, 2} << QList<int>{2};
        QTest::newRow("changes") << QList<int>{1, 2, 2, 3, 1} << QList<int>{1, 2, 3, 1};
    }

    // Every packet within the same second: the newest row is the one written last.
    void doorStatusHistory()
    {
        QFETCH(QList<int>, modes);
        QFETCH(QList<int>, stored);
        // Without the index the sort alone decides which of equal times comes first.
        Db().execute(QStringLiteral("DROP INDEX DoorStatus_Tbl_Newest"));
        for (int m : modes) {
            // Each frame is appended to the port buffer and handled by its own tick, so every mode
            // is compared with the row the previous one wrote.
            receive->port.waiting += PacketBuilder::doorStatus(static_cast<uint8_t>(m), false);
            ReceiveTick(receive->port);
        }
        QCOMPARE(doorStatuses(), stored);
        Recordset rs = table(QStringLiteral("DoorStatus_Tbl"));
        // rs sits on the first row. With the clock unchanged, rows take the environment's starting
        // date and time.
        QCOMPARE(rs.field(QStringLiteral("Door_Number")).toInt16(), int16_t(0));
        QCOMPARE(rs.field(QStringLiteral("Door_Date")).toText(), QStringLiteral("2026-03-02"));
        QCOMPARE(rs.field(QStringLiteral("Door_time")).toText(), QStringLiteral("09:00:00"));
        // No message box was raised while logging.
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    void historyComparesWithTheNewestStoredRow()
    {
        // For door 0 the row with the later date is inserted first, so the newest row by date and
        // time is not the last one by rowid.
        Db().execute(QStringLiteral("INSERT INTO DoorStatus_Tbl VALUES (0, 3, '2026-03-01', '23:59:59')"));
        Db().execute(QStringLiteral("INSERT INTO DoorStatus_Tbl VALUES (0, 2, '2026-02-28', '10:00:00')"));
        Db().execute(QStringLiteral("INSERT INTO DoorStatus_Tbl VALUES (1, 1, '2026-03-02', '08:00:00')"));
        receive->tick(PacketBuilder::doorStatus(DoorModeBypass, false)); // the newest row of door 1 is Bypass
        QCOMPARE(rows(QStringLiteral("DoorStatus_Tbl")), 3);
        SetDoorMode(DoorModeNotKnown); // a loss is not compared with
        receive->tick(PacketBuilder::doorStatus(DoorModeBypass, false));
        // The Bypass packet still adds no row, so the comparison uses the stored table rather than
        // the mode held in memory.
        QCOMPARE(rows(QStringLiteral("DoorStatus_Tbl")), 3);
        receive->tick(PacketBuilder::doorStatus(DoorModeNormal, false));
        QCOMPARE(rows(QStringLiteral("DoorStatus_Tbl")), 4);
    }
};

// Runs the test slots under a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(RawLogTest)
#include "tst_rawlog.moc"

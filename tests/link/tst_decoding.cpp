/*
 * Checks the pure decoders of the unit's packets: card and PIN codes, code digits, padding, code
 * reads with their slot, door status, the meaning of a read's result bytes, the PIN bytes the
 * packet builder makes, and the date and time of a monitor line. Each case builds its input bytes
 * directly, either as a Data array through data() or as a whole packet through
 * PacketBuilder::packet, and then compares the decoded value. A fresh TestEnvironment per test
 * function records any message box, so several cases also prove that decoding shows nothing.
 */
#include "link/CodeDecoding.h"
#include "link/LinkState.h"
#include "link/OnlineEvent.h"
#include "link/PacketBuilder.h"
#include "platform/AppError.h"
#include "tests/support/TestEnvironment.h"

#include <QtTest>

namespace {

// A Data array: index 0 unused, then the given bytes.
QByteArray data(std::initializer_list<int> values)
{
    QByteArray b(1, '\0');
    for (int v : values)
        b.append(static_cast<char>(v));
    return b;
}

}

class DecodingTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TestEnvironment> env;

private slots:
    // Every test function gets its own environment, so link state and recorded prompts set by one
    // case never reach the next.
    void init() { env = std::make_unique<TestEnvironment>(); }
    void cleanup() { env.reset(); }

    void cardCode_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QString>("code");
        // Bit 7 of Data(4) marks a card: Data(1..3) are then read as one 24-bit number, and
        // 0x00,0x00,0x2A gives 42, padded to ten digits.
        QTest::newRow("card 42") << data({0x00, 0x00, 0x2A, 0x80}) << "0000000042";
        QTest::newRow("largest card") << data({0xFF, 0xFF, 0xFF, 0x80}) << "0016777215";
        QTest::newRow("card, other kind bits") << data({0x01, 0x00, 0x00, 0xFF}) << "0000065536";
        // With bit 7 clear, Data(1..3) are six nibbles read as PIN digits, and zero nibbles are
        // dropped: 0x00,0x12,0x34 leaves "1234".
        QTest::newRow("PIN 1234") << data({0x00, 0x12, 0x34, 0x00}) << "1234";
        QTest::newRow("PIN 0") << data({0x0A, 0x00, 0x00, 0x00}) << "0";
        // A nibble of 0xA stands for the digit 0, so 0xA1,0xB0 reads "0", "1", "B" and then a
        // dropped zero.
        QTest::newRow("PIN 01B") << data({0xA1, 0xB0, 0x00, 0x00}) << "01B";
        QTest::newRow("PIN, bit 7 only counts") << data({0x12, 0x34, 0x56, 0x7F}) << "123456";
        // Any array with fewer than four data bytes decodes to an empty code, and no box is shown.
        QTest::newRow("no data bytes") << QByteArray() << "";
        QTest::newRow("only the Data(0)") << data({}) << "";
        QTest::newRow("three data bytes") << data({1, 2, 3}) << "";
    }

    void cardCode()
    {
        QFETCH(QByteArray, data);
        QFETCH(QString, code);
        QCOMPARE(GetCardCode(data), code);
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    void codeDigits_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("digits");
        // The high nibble comes before the low one, and a zero nibble yields no character at all.
        QTest::newRow("zero") << 0x00 << "";
        QTest::newRow("low only") << 0x07 << "7";
        QTest::newRow("high only") << 0x90 << "9";
        QTest::newRow("A is the digit 0") << 0xAA << "00";
        QTest::newRow("letters") << 0xBF << "BF";
        QTest::newRow("C D E") << 0xCD << "CD";
        QTest::newRow("E then 1") << 0xE1 << "E1";
    }

    void codeDigits()
    {
        QFETCH(int, byte);
        QFETCH(QString, digits);
        QCOMPARE(ByteToCodeDigits(static_cast<uint8_t>(byte)), digits);
    }

    void paddedCode()
    {
        // Codes are padded with spaces to twelve characters, and an empty code becomes twelve
        // spaces.
        QCOMPARE(CodeDecoding::paddedCode(QStringLiteral("1234")), QStringLiteral("1234        "));
        QCOMPARE(CodeDecoding::paddedCode(QStringLiteral("0000000042")), QStringLiteral("0000000042  "));
        QCOMPARE(CodeDecoding::paddedCode(QString()), QString(12, ' '));
    }

    // The code and the slot the dispatcher passes on, from the packet's bytes
    // alone: nothing of the link's state is read or written, and nothing shown.
    void codeRead_data()
    {
        QTest::addColumn<QByteArray>("dataBytes");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("fault");
        // clang-format off
        QTest::newRow("card 42 at slot 500") << QByteArray("\x00\x00\x2A\x80\x00\x01\xF4\x01", 8) << "0000000042  " << 500 << 0;
        // A high slot byte of 0xFF gives 65535, whatever the low byte is.
        QTest::newRow("largest card, no slot") << QByteArray("\xFF\xFF\xFF\x80\x01\xFF\x00\x02", 8) << "0016777215  " << 65535 << 0;
        QTest::newRow("PIN 1234, lock strike 2") << QByteArray("\x00\x12\x34\x00\x00\xFF\xFE\x03", 8) << "1234        " << 65535 << 0;
        QTest::newRow("PIN 01B at slot 0") << QByteArray("\xA1\xB0\x00\x7F\x19\x00\x00\x04", 8) << "01B         " << 0 << 0;
        QTest::newRow("PIN without digits") << QByteArray("\x00\x00\x00\x00\x00\x00\x05\x05", 8) << "            " << 5 << 0;
        QTest::newRow("largest slot held") << QByteArray("\x00\x00\x01\x80\x00\x7F\xFF\x06", 8) << "0000000001  " << 32767 << 0;
        // High bytes from 128 to 254 do not fit the slot, so the slot is 0 and a fault numbered 6
        // is passed on.
        QTest::newRow("slot high byte 128") << QByteArray("\x00\x00\x01\x80\x00\x80\x00\x07", 8) << "0000000001  " << 0 << 6;
        QTest::newRow("slot high byte 254") << QByteArray("\x12\x34\x56\x00\x00\xFE\x01\x08", 8) << "123456      " << 0 << 6;
        // Without Data(7) the code still decodes, but the slot is 0 and the fault is numbered 9.
        QTest::newRow("no Data(7)") << QByteArray("\x00\x00\x2A\x80\x00", 5) << "0000000042  " << 0 << 9;
        // clang-format on
    }

    void codeRead()
    {
        QFETCH(QByteArray, dataBytes);
        QFETCH(QString, code);
        QFETCH(int, slot);
        QFETCH(int, fault);
        // Seeding LastSlot and LastCode with values that no case produces lets the two compares
        // below prove that DecodeCodeRead left them alone.
        SetLastSlot(1234);
        linkState().LastCode = QStringLiteral("last code   ");
        const DecodedCodeRead read = DecodeCodeRead(PacketRecord::fromFrame(PacketBuilder::packet(0x20, dataBytes)));
        QCOMPARE(read.code, code);
        QCOMPARE(int(read.slot), slot);
        QCOMPARE(read.slotFault ? read.slotFault->number() : 0, fault);
        QCOMPARE(int(linkState().LastSlot), 1234);
        QCOMPARE(linkState().LastCode, QStringLiteral("last code   "));
        QVERIFY(env->prompts.boxes.isEmpty());
    }

    void doorStatus_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("tamper");
        // Bit 0x20 (secure) is checked before bit 0x40 (bypass), so 0x60 gives mode 2, and with
        // neither bit set the mode is 1; bit 0x02 is tamper.
        QTest::newRow("secure wins over bypass") << 0x60 << 2 << false;
        QTest::newRow("bypass") << 0x40 << 3 << false;
        QTest::newRow("normal with tamper") << 0x02 << 1 << true;
        QTest::newRow("normal") << 0x00 << 1 << false;
        QTest::newRow("secure with tamper, other bits") << 0xBF << 2 << true;
        // 0x9D has neither mode bit nor the tamper bit set, so it reads as normal without tamper.
        QTest::newRow("other bits only") << 0x9D << 1 << false;
    }

    void doorStatus()
    {
        QFETCH(int, status);
        QFETCH(int, mode);
        QFETCH(bool, tamper);
        // Starting from the opposite flag proves that GetDoorStatus writes TamperFlag, instead of
        // leaving it as it was.
        linkState().TamperFlag = !tamper;
        QCOMPARE(int(GetDoorStatus(PacketRecord::fromFrame(PacketBuilder::packet(0x40, QByteArray(1, char(status)))))),
                 mode);
        QCOMPARE(linkState().TamperFlag, tamper);
    }

    void builderRoundTrip_data()
    {
        QTest::addColumn<QString>("pin");
        QTest::newRow("one digit") << "7";
        QTest::newRow("zeros") << "100";
        QTest::newRow("six") << "0B1C2D";
        QTest::newRow("empty") << "";
    }

    void builderRoundTrip()
    {
        QFETCH(QString, pin);
        const QByteArray bytes = PacketBuilder::pinBytes(pin);
        QCOMPARE(bytes.size(), 3);
        // The leading byte fills the unused index 0 and the trailing zero keeps bit 7 clear, so
        // the three built bytes decode as a PIN again.
        QCOMPARE(GetCardCode(QByteArray(1, '\0') + bytes + QByteArray(1, '\0')), pin);
    }

    void builderRefusesWhatNoKeypadSends()
    {
        // PINs with more than six digits, a letter A, or a space each give an empty byte array.
        QVERIFY(PacketBuilder::pinBytes(QStringLiteral("1234567")).isEmpty());
        QVERIFY(PacketBuilder::pinBytes(QStringLiteral("12A")).isEmpty());
        QVERIFY(PacketBuilder::pinBytes(QStringLiteral("1 2")).isEmpty());
    }

    void meaning_data()
    {
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("out");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<int>("reason");
        // The result is Data(5): odd values mean out, only 0 and 1 mean opened, and 9, 16 and 25
        // give reasons 1, 2 and 3.
        QTest::newRow("0 opened in") << 0 << false << true << 0;
        QTest::newRow("1 opened out") << 1 << true << true << 0;
        QTest::newRow("9 secure out") << 9 << true << false << 1;
        QTest::newRow("16 time zones in") << 16 << false << false << 2;
        QTest::newRow("25 unknown code out") << 25 << true << false << 3;
        QTest::newRow("3 refused without reason") << 3 << true << false << 0;
        QTest::newRow("255") << 255 << true << false << 0;
    }

    void meaning()
    {
        QFETCH(int, result);
        QFETCH(bool, out);
        QFETCH(bool, opened);
        QFETCH(int, reason);
        // Data(4) is 0x00, so the read is a PIN, and slot bytes 0x00,0x01 give no lock strike.
        const CodeReadMeaning m = meaningOf(data({0, 0, 1, 0x00, result, 0, 1, 7}));
        QCOMPARE(m.card, false);
        QCOMPARE(m.out, out);
        QCOMPARE(m.opened, opened);
        QCOMPARE(int(m.reason), reason);
        QCOMPARE(int(m.lockStrike), 0);
    }

    void lockStrike_data()
    {
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("strike");
        // Only slot bytes 0xFF,0xFF and 0xFF,0xFE name lock strikes 1 and 2; every other pair
        // gives 0.
        QTest::newRow("255 255") << 255 << 255 << 1;
        QTest::newRow("255 254") << 255 << 254 << 2;
        QTest::newRow("255 253") << 255 << 253 << 0;
        QTest::newRow("254 255") << 254 << 255 << 0;
        QTest::newRow("0 5") << 0 << 5 << 0;
    }

    void lockStrike()
    {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(int, strike);
        QCOMPARE(int(meaningOf(data({0, 0, 1, 0x80, 0, high, low, 7})).lockStrike), strike);
        // Seven data bytes are enough here: meaningOf does not read the sequence byte.
        QVERIFY(meaningOf(data({0, 0, 1, 0x80, 0, high, low})).card);
    }

    void meaningNeedsTheSlotBytes()
    {
        try {
            // With only six data bytes the low slot byte is missing, and meaningOf throws instead
            // of returning a meaning.
            meaningOf(data({0, 0, 1, 0x80, 0, 0}));
            QFAIL("read past the data bytes");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), Err::SubscriptOutOfRange);
        }
    }

    // The monitor's line writes the day as the short date of four-digit years
    // (two-digit ones read "12/11/26" and "11.12.26"), then the long time.
    void theMonitorLineHasFourDigitYears_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("dateTime");
        // clang-format off
        QTest::newRow("en_US") << "en_US" << "12/11/2026 9:05:07 AM";
        QTest::newRow("de_DE") << "de_DE" << "11.12.2026 09:05:07";
        QTest::newRow("fr_FR") << "fr_FR" << "11/12/2026 09:05:07";
        // clang-format on
    }

    void theMonitorLineHasFourDigitYears()
    {
        QFETCH(QString, locale);
        QFETCH(QString, dateTime);
        OnlineEvent event;
        event.Date_CR = QStringLiteral("2026-12-11");
        event.Time_CR = QStringLiteral("09:05:07");
        event.Employee_Number = 12;
        // The default locale is put back to C before the compare, so a failing case still leaves
        // later tests with the C locale.
        QLocale::setDefault(QLocale(locale));
        const QString shown = BuildEventLine(event, QString(), QStringLiteral("Smith  Ann")).dateTime;
        QLocale::setDefault(QLocale::c());
        QCOMPARE(shown, dateTime);
    }
};

// The tests run with a core application only, since no window is opened.
QTEST_GUILESS_MAIN(DecodingTest)
#include "tst_decoding.moc"

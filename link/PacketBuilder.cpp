/*
 * Builds byte-exact frames of the unit's protocol, good ones and deliberately faulty ones. Every
 * builder starts from headerBytes, which lays down the sync, start byte, five header fields, N and
 * Action. Data or padding follows. checksumOf then sums everything after the sync, so the checksum
 * must be computed before it is appended. The fault builders reuse these same pieces, so their
 * frames differ from real packets only where the fault lies.
 */
#include "link/PacketBuilder.h"

#include "link/CodeDecoding.h"
#include "link/LinkState.h"
#include "link/PacketFraming.h"

namespace {

// Always HeaderLength bytes: 3 sync bytes, the start byte, then seven fields (4 + 7 = 11).
QByteArray headerBytes(const PacketBuilder::Header& h, uint8_t n, uint8_t action)
{
    QByteArray bytes;
    bytes.reserve(Framing::HeaderLength);
    bytes.append(3, static_cast<char>(Framing::SyncByte));
    bytes.append(static_cast<char>(Framing::StartByte));
    for (uint8_t b : {h.destSystem, h.destAddress, h.srcSystem, h.srcAddress, h.version, n, action})
        bytes.append(static_cast<char>(b));
    return bytes;
}

uint8_t checksumOf(const QByteArray& bytes)
{
    unsigned sum = 0;
    // Starting at 4 skips FF FF FF 55; every later byte present is summed, modulo 256.
    for (qsizetype i = 4; i < bytes.size(); ++i)
        sum += static_cast<uint8_t>(bytes.at(i));
    return static_cast<uint8_t>(sum & 0xFF);
}

int nibbleOf(QChar c)
{
    // Keypad mapping: '0' gives 0xA, '1' to '9' give themselves, 'B' to 'F' (either case) give 0xB
    // to 0xF; 'A' and anything else give -1.
    if (c == QLatin1Char('0'))
        return 0xA;
    if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    const QChar u = c.toUpper();
    if (u >= QLatin1Char('B') && u <= QLatin1Char('F'))
        return 0xB + (u.unicode() - 'B');
    return -1;
}

}

QByteArray PacketBuilder::packet(uint8_t action, const QByteArray& dataBytes, const Header& header)
{
    // Data is cut to LargestN - 1 = 243 bytes, so N = count + 1 never exceeds 244.
    const qsizetype count = qMin<qsizetype>(dataBytes.size(), Framing::LargestN - 1);
    QByteArray bytes = headerBytes(header, static_cast<uint8_t>(count + 1), action);
    bytes.append(dataBytes.left(count));
    bytes.append(static_cast<char>(checksumOf(bytes)));
    return bytes;
}

QByteArray PacketBuilder::codeRead(const CodeReadFields& f)
{
    QByteArray data = f.card ? cardBytes(f.cardNumber) : pinBytes(f.pin);
    // Only a refused PIN is empty; three zero bytes keep the code read at eight data bytes.
    if (data.isEmpty())
        data = QByteArray(3, '\0');
    data.append(static_cast<char>(f.card ? CodeDecoding::CardBit : 0x00));
    // The direction travels in bit 0 of the result byte.
    data.append(static_cast<char>(f.result | (f.out ? 0x01 : 0x00)));
    data.append(static_cast<char>(f.slotHigh));
    data.append(static_cast<char>(f.slotLow));
    data.append(static_cast<char>(f.sequence));
    return packet(Framing::ActionCodeRead, data, f.header);
}

QByteArray PacketBuilder::doorStatus(uint8_t mode, bool tamper, const Header& header)
{
    uint8_t status = tamper ? 0x02 : 0x00;
    if (mode == DoorModeSecure)
        status |= 0x20;
    else if (mode == DoorModeBypass)
        status |= 0x40;
    return packet(Framing::ActionDoorStatus, QByteArray(1, static_cast<char>(status)), header);
}

QByteArray PacketBuilder::cardBytes(quint32 number)
{
    QByteArray bytes;
    bytes.append(static_cast<char>((number >> 16) & 0xFF));
    bytes.append(static_cast<char>((number >> 8) & 0xFF));
    bytes.append(static_cast<char>(number & 0xFF));
    return bytes;
}

QByteArray PacketBuilder::pinBytes(const QString& pin)
{
    if (pin.size() > 6)
        return {};
    // Leading zero nibbles right-align the PIN: "12" gives nibbles 0,0,0,0,1,2, that is bytes 00
    // 00 12.
    QList<int> nibbles(6 - pin.size(), 0);
    for (QChar c : pin) {
        const int n = nibbleOf(c);
        if (n < 0)
            return {};
        nibbles << n;
    }
    QByteArray bytes;
    for (int i = 0; i < 6; i += 2)
        bytes.append(static_cast<char>((nibbles[i] << 4) | nibbles[i + 1]));
    return bytes;
}

QByteArray PacketBuilder::withBadChecksum(QByteArray packet)
{
    if (!packet.isEmpty())
        packet[packet.size() - 1] = static_cast<char>(static_cast<uint8_t>(packet.back()) + 1);
    return packet;
}

QByteArray PacketBuilder::withLength(uint8_t n, uint8_t action, const Header& header)
{
    QByteArray bytes = headerBytes(header, n, action);
    // Header plus n zero bytes gives the full n + 11 length N announces, ending in a zero byte
    // where the checksum would stand.
    bytes.append(QByteArray(n, '\0'));
    return bytes;
}

QByteArray PacketBuilder::falseFrameHolding(uint8_t n, const QByteArray& inside, uint8_t action, const Header& header)
{
    QByteArray bytes = headerBytes(header, n, action) + inside;
    const qsizetype length = n + Framing::HeaderLength;
    // Without room for the header, `inside` and one checksum byte, the unpadded bytes are
    // returned.
    if (bytes.size() + 1 > length)
        return bytes;
    // Padding makes the frame exactly n + 11 with its checksum: n = 30 with 20 inside gives 31
    // bytes, 9 zeros, then the checksum.
    bytes.append(QByteArray(length - 1 - bytes.size(), '\0'));
    bytes.append(static_cast<char>(checksumOf(bytes)));
    return bytes;
}

QByteArray PacketBuilder::cutReadFilledBy(const QByteArray& read, int cut, const QByteArray& behind)
{
    constexpr int firstCodeByte = Framing::HeaderLength;
    // The frame keeps read's length only when `behind` holds at least read.size() - cut bytes.
    QByteArray frame = read.left(cut) + behind.left(read.size() - cut);
    if (cut <= firstCodeByte || frame.size() != read.size())
        return read.left(cut);
    // The first code byte is zeroed, and the rest is summed without the last byte. Setting the
    // code byte to the last byte minus that sum makes the checksum hold: last 0x10 and sum 0x30
    // give 0xE0, and 0x30 + 0xE0 = 0x110, which ends in 0x10.
    frame[firstCodeByte] = '\0';
    const uint8_t sum = checksumOf(frame.left(frame.size() - 1));
    frame[firstCodeByte] = static_cast<char>(static_cast<uint8_t>(frame.back()) - sum);
    return frame.left(cut);
}

/*
 * Decodes the data bytes of code-read and door-status packets into codes, slots, read meanings and
 * door modes. GetCardCode, ByteToCodeDigits and GetDoorStatus run their work under guarded.
 * DecodeCodeRead and meaningOf call the helpers directly and let their errors through, except that
 * DecodeCodeRead keeps a slot fault in slotFault. GetDoorStatus also writes TamperFlag in
 * linkState().
 */
#include "link/CodeDecoding.h"

#include "core/Messages.h"
#include "link/LinkState.h"
#include "platform/text/VbText.h"

namespace {

uint8_t dataByte(const QByteArray& data, int i)
{
    if (i < 0 || i >= data.size())
        raiseError(Err::SubscriptOutOfRange);
    return static_cast<uint8_t>(data.at(i));
}

QString nibbleDigit(unsigned nibble)
{
    if (nibble == 0)
        return {};
    if (nibble <= 9)
        return QString(QLatin1Char(static_cast<char>('0' + nibble)));
    if (nibble == 0xA)
        return QStringLiteral("0");
    // Nibbles 0xB to 0xF count up from 'B', so 0xD gives 'D'.
    return QString(QLatin1Char(static_cast<char>('B' + (nibble - 0xB))));
}

QString codeDigits(uint8_t b)
{
    if (b == 0)
        return {};
    // The high nibble comes first, and a zero nibble adds nothing: 0x1A gives "1" then "0", so
    // "10", and 0x30 gives "3".
    return nibbleDigit(b >> 4) + nibbleDigit(b & 0x0F);
}

QString cardCode(const QByteArray& data)
{
    if (data.size() < 5)
        return {};
    const auto at = [&data](int i) { return static_cast<uint8_t>(data.at(i)); };
    if (CodeDecoding::isCard(at(4))) {
        // Bytes 1 to 3 form a big-endian 24-bit number: 0x01, 0x02, 0x03 give 66051, shown as
        // 0000066051.
        const quint32 number = (quint32(at(1)) << 16) | (quint32(at(2)) << 8) | at(3);
        return QString::number(number).rightJustified(10, QLatin1Char('0'));
    }
    return codeDigits(at(1)) + codeDigits(at(2)) + codeDigits(at(3));
}

}

QString GetCardCode(const QByteArray& data)
{
    QString code;
    guarded(875, [&] { code = cardCode(data); });
    return code;
}

QString ByteToCodeDigits(uint8_t b)
{
    QString digits;
    guarded(877, [&] { digits = codeDigits(b); });
    return digits;
}

uint16_t GetSlotNumber(const PacketRecord& packet)
{
    const uint8_t high = packet.byte(6);
    const uint8_t low = packet.byte(7);
    // 255 in the high byte is tested first, so NoSlot wins over the overflow test; a high byte of
    // 0x01 with a low byte of 0x2C gives 300.
    if (high == 0xFF)
        return NoSlot;
    // The slot is held as a signed 16-bit number.
    if (high >= 0x80)
        raiseError(Err::Overflow);
    return static_cast<uint16_t>(high * 256 + low);
}

DecodedCodeRead DecodeCodeRead(const PacketRecord& packet)
{
    DecodedCodeRead read;
    read.code = CodeDecoding::paddedCode(cardCode(packet.Data));
    // A slot fault is stored, not thrown, and slot keeps its default 0.
    try {
        read.slot = GetSlotNumber(packet);
    } catch (const AppError& error) {
        read.slotFault = error;
    }
    return read;
}

CodeReadMeaning meaningOf(const QByteArray& data)
{
    CodeReadMeaning m;
    const uint8_t kind = dataByte(data, 4);
    const uint8_t result = dataByte(data, 5);
    const uint8_t slotHigh = dataByte(data, 6);
    const uint8_t slotLow = dataByte(data, 7);
    m.card = CodeDecoding::isCard(kind);
    // Bit 0 alone gives the direction, while the switch reads the whole byte: 17 gives out with
    // reason 2 and not opened, and 4 gives none of them.
    m.out = (result & 0x01) != 0;
    switch (result) {
    case 0:
    case 1: m.opened = true; break;
    case 8:
    case 9: m.reason = 1; break;
    case 16:
    case 17: m.reason = 2; break;
    case 24:
    case 25: m.reason = 3; break;
    default: break;
    }
    if (slotHigh == 0xFF && slotLow == 0xFF)
        m.lockStrike = 1;
    else if (slotHigh == 0xFF && slotLow == 0xFE)
        m.lockStrike = 2;
    return m;
}

uint8_t GetDoorStatus(const PacketRecord& packet)
{
    uint8_t mode = 0;
    guarded(1901, [&] {
        const uint8_t status = packet.byte(1);
        linkState().TamperFlag = CodeDecoding::tamperOf(status);
        mode = CodeDecoding::doorModeOf(status);
    });
    return mode;
}

bool CodeDecoding::isCard(uint8_t kind)
{
    return (kind & CardBit) != 0;
}

uint8_t CodeDecoding::doorModeOf(uint8_t status)
{
    if (status & 0x20)
        return DoorModeSecure;
    if (status & 0x40)
        return DoorModeBypass;
    return DoorModeNormal;
}

bool CodeDecoding::tamperOf(uint8_t status)
{
    return (status & 0x02) != 0;
}

QString CodeDecoding::paddedCode(const QString& code)
{
    return VbText::trim(code).leftJustified(12, QLatin1Char(' '), true);
}

#include "link/PacketFraming.h"

#include "platform/AppError.h"

#include <algorithm>
#include <cstring>

namespace {

uint8_t byteAt(const char* bytes, qsizetype i)
{
    return static_cast<uint8_t>(bytes[i]);
}

// The first FF FF FF 55 that begins at `from` or later, and before `before`:
// the start byte is rare in noise and comes once a packet, so it is looked
// for first.
qsizetype findSync(const char* bytes, qsizetype size, qsizetype from, qsizetype before)
{
    const qsizetype last = std::min(size, before + 3);
    for (qsizetype i = from + 3; i < last;) {
        const void* hit = std::memchr(bytes + i, Framing::StartByte, static_cast<size_t>(last - i));
        if (!hit)
            return -1;
        const qsizetype p = static_cast<const char*>(hit) - bytes;
        if (byteAt(bytes, p - 1) == Framing::SyncByte && byteAt(bytes, p - 2) == Framing::SyncByte &&
            byteAt(bytes, p - 3) == Framing::SyncByte)
            return p - 3;
        i = p + 1;
    }
    return -1;
}

qsizetype findSync(const char* bytes, qsizetype size, qsizetype from)
{
    return findSync(bytes, size, from, size);
}

bool checksumHolds(const char* packet, qsizetype length)
{
    unsigned sum = 0;
    for (qsizetype i = 4; i <= length - 2; ++i)
        sum += byteAt(packet, i);
    return (sum & 0xFFu) == byteAt(packet, length - 1);
}

// What a sync at t begins, judged from the bytes buffered.
enum class FrameAt {
    Nothing, // no packet: a header the unit does not send, or a bad checksum
    Unknown, // the header or the end has not come yet
    Packet   // a whole packet with a known header whose checksum holds
};

FrameAt frameAt(const char* bytes, qsizetype size, qsizetype t)
{
    if (size - t < Framing::BytesBeforeN)
        return FrameAt::Unknown;
    const uint8_t n = byteAt(bytes, t + 9);
    if (!Framing::KnownHeader(n, byteAt(bytes, t + 10)))
        return FrameAt::Nothing;
    const qsizetype length = n + Framing::HeaderLength;
    if (t + length > size)
        return FrameAt::Unknown;
    return checksumHolds(bytes + t, length) ? FrameAt::Packet : FrameAt::Nothing;
}

// What begins at the syncs inside the frame from s to end (which may lie
// beyond the buffer): the worst of what the syncs begin. A sync may also
// begin in a trailing run of 0xFF whose 0x55 is still to come.
FrameAt insideFrame(const char* bytes, qsizetype size, qsizetype s, qsizetype end)
{
    FrameAt inside = FrameAt::Nothing;
    for (qsizetype t = findSync(bytes, size, s + 1, end); t >= 0; t = findSync(bytes, size, t + 1, end)) {
        const FrameAt f = frameAt(bytes, size, t);
        if (f == FrameAt::Packet)
            return f;
        if (f == FrameAt::Unknown)
            inside = f;
    }
    qsizetype run = 0;
    while (run < 3 && size - 1 - run > s && byteAt(bytes, size - 1 - run) == Framing::SyncByte)
        ++run;
    if (run > 0 && size - run < end)
        inside = FrameAt::Unknown;
    return inside;
}

}

bool Framing::KnownHeader(uint8_t n, uint8_t action)
{
    return (action == ActionCodeRead && n == CodeReadN) || (action == ActionDoorStatus && n == DoorStatusN);
}

FrameScan ScanFrames(const char* bytes, qsizetype size, bool lineQuiet)
{
    FrameScan scan;
    // The run of frames known to be false: a sync inside it is noise, whatever
    // length it announces.
    qsizetype falseFrom = 0;
    qsizetype falseUntil = 0;
    const auto waitAt = [&](qsizetype p) {
        scan.drop = p < falseUntil ? falseFrom : p;
        return scan;
    };
    const auto falseFrame = [&](qsizetype s, qsizetype end) {
        if (s >= falseUntil)
            falseFrom = s;
        falseUntil = std::max(falseUntil, end);
    };
    qsizetype from = 0;
    for (;;) {
        const qsizetype s = findSync(bytes, size, from);
        if (s < 0) {
            qsizetype keep = 0;
            while (keep < 3 && size - 1 - keep >= from && byteAt(bytes, size - 1 - keep) == Framing::SyncByte)
                ++keep;
            return waitAt(size - keep);
        }
        if (size - s < Framing::BytesBeforeN)
            return waitAt(s);
        const uint8_t n = byteAt(bytes, s + 9);
        if (n > Framing::LargestN) {
            if (s < falseUntil) {
                from = s + 1;
                continue;
            }
            // Everything before it is known to be no packet; what comes after the
            // false header may still be one, a read it was cut into above all.
            scan.kind = FrameScan::TooLong;
            scan.drop = s + 1;
            return scan;
        }
        from = s + 1;
        const qsizetype end = s + n + Framing::HeaderLength;
        // Not a packet the unit sends: a false sync, and the frame it announces is a false one.
        if (!Framing::KnownHeader(n, byteAt(bytes, s + 10))) {
            falseFrame(s, end);
            continue;
        }
        const FrameAt inside = insideFrame(bytes, size, s, end);
        if (inside == FrameAt::Packet) {
            falseFrame(s, end);
            continue;
        }
        if (end > size)
            return waitAt(s);
        if (!checksumHolds(bytes + s, end - s)) {
            falseFrame(s, end);
            continue;
        }
        // A sync inside it may still begin a packet: the bytes behind tell, or the line's silence.
        if (inside == FrameAt::Unknown && !lineQuiet) {
            scan.untilQuiet = true;
            return waitAt(s);
        }
        scan.kind = FrameScan::Packet;
        scan.start = s;
        scan.length = end - s;
        scan.drop = end;
        return scan;
    }
}

bool ExtractPacket(QByteArray& buffer, QByteArray& packet)
{
    packet.clear();
    const FrameScan scan = ScanFrames(buffer.constData(), buffer.size());
    if (scan.kind == FrameScan::Packet)
        packet = buffer.mid(scan.start, scan.length);
    buffer.remove(0, scan.drop);
    if (scan.kind == FrameScan::TooLong)
        raiseError(Err::Overflow);
    return scan.kind == FrameScan::Packet;
}

bool VerifyChecksum(const QByteArray& packet)
{
    return packet.size() >= 5 && checksumHolds(packet.constData(), packet.size());
}

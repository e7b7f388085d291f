// libFuzzer target over the receive side: framing, the receive tick and the
// decoding of code reads and door status. No database is open, so the rows
// wait in the receive log and its report goes to the (silent) prompts; what
// is checked is that nothing crashes, reads out of bounds or hangs, and that
// the framer keeps its promises.
//
// An input with an even first byte is the raw byte stream, cut into reads of
// the port at varying sizes. With an odd first byte the rest is a small
// program that builds good packets and what a noisy line makes of them
// (noise, frames cut short, bad checksums, false syncs and false lengths, a
// false sync whose frame holds good packets and whose checksum holds, a read
// cut short that the packet behind fills up to a checksum that holds, pauses
// of the line), so that good frames turn up without a corpus and the
// framer's promises about them can be checked:
// - no phantom: a frame taken that is not one of the good frames holds none
//   of their bytes, unless it begins at a sync inside one (which makes that
//   one a false frame: the bytes are the same as those of a read cut short
//   and the packet behind it) or the line went quiet in the middle of one;
// - every good frame arrives exactly once, and in the order sent, unless a
//   packet of the unit begins at a sync inside it (as above) or a frame taken
//   when the line went quiet in its middle holds some of its bytes.
// Bytes between the good frames that make a whole packet of the unit (a false
// header and noise whose checksum holds) are a packet to any framer.

#include "core/Messages.h"
#include "link/CodeDecoding.h"
#include "link/LinkState.h"
#include "link/OnlineEvent.h"
#include "link/PacketBuilder.h"
#include "link/PacketFraming.h"
#include "link/PacketReceiver.h"
#include "link/ReceiveDispatcher.h"
#include "link/ReceiveLog.h"
#include "platform/AppError.h"
#include "platform/Clock.h"
#include "platform/Prompts.h"
#include "platform/serial/CommPort.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

namespace {

class FuzzPort final : public CommPort {
public:
    void setCommPort(int16_t) override {}
    int16_t commPort() const override { return 1; }
    void setPortOpen(bool open) override { m_open = open; }
    bool portOpen() const override { return m_open; }
    int inBufferCount() override { return static_cast<int>(waiting.size()); }
    void clearInBuffer() override { waiting.clear(); }
    QByteArray readInput() override { return std::exchange(waiting, {}); }
    QByteArray waiting;

private:
    bool m_open = true;
};

class SilentPrompts final : public Prompts {
public:
    int messageBox(const QString&, const QString&, int, int) override { return MsgBox::Ok; }
    std::optional<int> chooseLanguage(const QString&, const QStringList&, int) override { return std::nullopt; }
};

// The line's time: a tick later at every read of the port, much later after a pause.
class LineClock final : public Clock {
public:
    QDateTime now() const override { return current; }
    void waitUntil(const QDateTime&) override {}
    QDateTime current;
};

LineClock& lineClock()
{
    static LineClock clock;
    return clock;
}

constexpr int TickMs = 20;
constexpr int PauseMs = 1000;

void check(bool condition)
{
    if (!condition)
        std::abort();
}

uint8_t at(const QByteArray& bytes, qsizetype i)
{
    return static_cast<uint8_t>(bytes.at(i));
}

// What waits for more can still be part of a packet: a frame coming in, or
// a run of at most three 0xFF that may begin a sync.
bool onlyWhatMayBeAPacket(const QByteArray& rest)
{
    if (rest.size() < 2 || rest.startsWith(QByteArray("\xFF\xFF\xFF\x55", 4)))
        return true;
    return rest.size() <= 3 && rest.count(static_cast<char>(0xFF)) == rest.size();
}

// The unit's two packets, told here without the framer's help.
bool knownHeader(uint8_t n, uint8_t action)
{
    return (n == 9 && action == 0x20) || (n == 2 && action == 0x40);
}

// Whether the frame at t of the whole stream is a packet of the unit: a sync,
// a known header, all there, and its checksum holds.
bool packetAt(const QByteArray& stream, qsizetype t)
{
    if (t + 12 > stream.size() || !stream.mid(t).startsWith(QByteArray("\xFF\xFF\xFF\x55", 4)) ||
        !knownHeader(at(stream, t + 9), at(stream, t + 10)))
        return false;
    const qsizetype end = t + at(stream, t + 9) + 11;
    if (end > stream.size())
        return false;
    unsigned sum = 0;
    for (qsizetype i = t + 4; i < end - 1; ++i)
        sum += at(stream, i);
    return (sum & 0xFF) == at(stream, end - 1);
}

// A read of the port, and whether the line paused before it.
struct Read {
    QByteArray bytes;
    bool afterPause = false;
};

// The reads of the port, each one chunk.
QList<Read> rawReads(const uint8_t* data, size_t size)
{
    QList<Read> reads;
    uint32_t state = static_cast<uint32_t>(size) * 2654435761u;
    for (size_t i = 0; i < size;) {
        state = state * 1103515245u + 12345u;
        const size_t n = std::min<size_t>(size - i, 1 + (state >> 16) % 48);
        reads << Read{QByteArray(reinterpret_cast<const char*>(data + i), static_cast<qsizetype>(n))};
        i += n;
    }
    return reads;
}

// A frame's place in the whole stream: from its first sync byte to past its checksum.
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
    bool overlaps(const Span& o) const { return start < o.end && o.start < end; }
    bool holds(qsizetype offset) const { return start < offset && offset < end; }
    bool operator==(const Span&) const = default;
};

struct Stream {
    QList<Read> reads;
    QList<Span> good; // the good frames, in the order sent
};

// Stays well below the accumulator's limit, whatever waits from the read before.
constexpr qsizetype LargestRead = Framing::AccumulatorLimit / 2;

Stream builtReads(const uint8_t* data, size_t size)
{
    Stream stream;
    stream.reads << Read{};
    qsizetype sent = 0; // bytes in the reads before the last
    size_t i = 0;
    const auto next = [&]() -> uint8_t { return i < size ? data[i++] : 0; };
    const auto nextRead = [&](bool afterPause) {
        sent += stream.reads.last().bytes.size();
        stream.reads << Read{{}, afterPause};
    };
    const auto codeRead = [&](uint8_t op) {
        PacketBuilder::CodeReadFields f;
        f.card = (op & 0x10) != 0;
        f.cardNumber = (quint32(next()) << 16) | (quint32(next()) << 8) | next();
        f.pin = QString::number(f.cardNumber % 1000000);
        f.result = next();
        f.slotHigh = next();
        f.slotLow = next();
        f.sequence = next();
        return PacketBuilder::codeRead(f);
    };
    while (i < size) {
        const uint8_t op = next();
        if (stream.reads.last().bytes.size() > LargestRead)
            nextRead(false);
        QByteArray& out = stream.reads.last().bytes;
        // Good frames `frames` within `bytes`, which goes on the line now.
        const auto send = [&](const QByteArray& bytes, const QList<Span>& frames = {}) {
            const qsizetype start = sent + out.size();
            for (const Span& f : frames)
                stream.good << Span{start + f.start, start + f.end};
            out += bytes;
        };
        const auto good = [&](const QByteArray& frame) { send(frame, {Span{0, frame.size()}}); };
        switch (op % 11) {
        case 0:
        case 1: {
            QByteArray p = codeRead(op);
            if (op & 0x20)
                p = PacketBuilder::withBadChecksum(p);
            if (op & 0x40)
                p.truncate(next() % p.size());
            if (op & 0x60)
                send(p);
            else
                good(p);
            break;
        }
        case 2: good(PacketBuilder::doorStatus(next() % 4, (op & 0x10) != 0)); break;
        case 3: {
            // Any action and length: a packet of the unit only when both are the unit's.
            const int n = next() % 40;
            QByteArray d;
            for (int k = 0; k < n; ++k)
                d.append(static_cast<char>(next()));
            const QByteArray p = PacketBuilder::packet(next(), d);
            if (knownHeader(at(p, 9), at(p, 10)))
                good(p);
            else
                send(p);
            break;
        }
        case 4: send(PacketBuilder::withLength(next()).left(12 + next() % 8)); break;
        case 5: send(QByteArray(next(), static_cast<char>(0xFF))); break;
        case 6:
            for (int k = 0, n = next() % 16; k < n; ++k)
                out.append(static_cast<char>(next()));
            break;
        case 7: nextRead(false); break;
        case 8: nextRead(true); break;
        case 9: {
            // A false sync whose frame holds good packets and whose checksum holds.
            const uint8_t n = next();
            const uint8_t action = (op & 0x10) ? Framing::ActionDoorStatus : Framing::ActionCodeRead;
            QByteArray inside;
            QList<Span> frames;
            for (int k = 0, count = 1 + next() % 3; k < count; ++k) {
                const QByteArray p = (op & 0x20) ? PacketBuilder::doorStatus(next() % 4, false) : codeRead(op);
                frames << Span{Framing::HeaderLength + inside.size(), Framing::HeaderLength + inside.size() + p.size()};
                inside += p;
            }
            send(PacketBuilder::falseFrameHolding(n, inside, action), frames);
            break;
        }
        default: {
            // A read cut short that the packet behind fills up to a checksum that holds.
            const QByteArray cut = codeRead(op);
            const QByteArray behind = (op & 0x20) ? PacketBuilder::doorStatus(next() % 4, false) : codeRead(op);
            const QByteArray filled = PacketBuilder::cutReadFilledBy(cut, 12 + next() % 8, behind);
            const Span frame{filled.size(), filled.size() + behind.size()};
            if ((op & 0xC0) == 0) {
                send(filled + behind, {frame});
                break;
            }
            // The port's read (or a pause of the line) ends where the false read is whole.
            const qsizetype whole = cut.size() - filled.size();
            send(filled + behind.left(whole), {frame});
            nextRead((op & 0x80) != 0);
            stream.reads.last().bytes += behind.mid(whole);
            break;
        }
        }
    }
    return stream;
}

void decode(const PacketRecord& p)
{
    GetCardCode(p.Data);
    try {
        const CodeReadMeaning m = meaningOf(p.Data);
        check(m.reason >= 0 && m.reason <= 3 && m.lockStrike >= 0 && m.lockStrike <= 2);
    } catch (const AppError& e) {
        check(e.number() == Err::SubscriptOutOfRange && !p.hasByte(7));
    }
    if (p.Action == Framing::ActionCodeRead && p.hasByte(8)) {
        const DecodedCodeRead read = DecodeCodeRead(p);
        check(read.code.size() == 12);
        check(read.slotFault ? read.slot == 0 && read.slotFault->number() == Err::Overflow
                             : read.slot <= 0x7FFF || read.slot == NoSlot);
    }
    if (p.Action == Framing::ActionDoorStatus && p.hasByte(1)) {
        const uint8_t mode = GetDoorStatus(p);
        check(mode >= 1 && mode <= 3);
    }
}

// The line's time at the next read of the port.
void moveOn(const Read& read)
{
    lineClock().current = lineClock().current.addMSecs(read.afterPause ? PauseMs : TickMs);
}

void startTheLine()
{
    lineClock().current = QDateTime(QDate(2026, 3, 2), QTime(9, 0, 0));
    linkState() = LinkState{};
    receiveLog().reset();
}

// A pause after the last read: the line is quiet.
const Read quietEnd{{}, true};

struct Framed {
    QList<Span> accepted;
    // Where the stream had come to at each tick on which the line was quiet.
    QList<qsizetype> quietAt;
};

// Framing and decoding, packet by packet; the frames accepted, where they stood.
Framed frameAndDecode(const QList<Read>& reads)
{
    startTheLine();
    FuzzPort port;
    Framed framed;
    qsizetype base = 0; // where the accumulator's first byte stood in the stream
    qsizetype sent = 0;
    QDateTime lastInput;
    const auto frame = [&] {
        for (int guard = 0;; ++guard) {
            // Emptied before each call, so that a packet is told from nothing at all.
            linkState().CurPacket = PacketRecord{};
            const qsizetype had = linkState().RxAccumulator.size() + port.waiting.size();
            const uint8_t action = GetPacket(port);
            const PacketRecord& p = linkState().CurPacket;
            const qsizetype consumed = had - linkState().RxAccumulator.size();
            if (p.hasData()) {
                check(action != 0 && p.Action == action);
                check(p.Data.size() == p.Number_Bytes + 1 && p.Data.at(0) == 0);
                check(p.CheckSum == static_cast<uint8_t>(p.Data.back()));
                // A packet goes with everything before it, and nothing behind it.
                framed.accepted << Span{base + consumed - (p.Number_Bytes + Framing::HeaderLength), base + consumed};
                decode(p);
            }
            base += consumed;
            if (!p.hasData())
                break;
            check(guard <= Framing::AccumulatorLimit);
        }
    };
    for (const Read& read : reads + QList<Read>{quietEnd}) {
        moveOn(read);
        port.waiting += read.bytes;
        sent += read.bytes.size();
        if (!read.bytes.isEmpty())
            lastInput = lineClock().current;
        frame();
        const bool quiet = lastInput.isValid() && lastInput.msecsTo(lineClock().current) >= Framing::QuietMs;
        if (quiet)
            framed.quietAt << sent;
        const QByteArray& rest = linkState().RxAccumulator;
        check(rest.size() <= Framing::AccumulatorLimit);
        // Behind "nothing", the framer has already dropped whatever it can.
        const FrameScan scan = ScanFrames(rest.constData(), rest.size(), quiet);
        check(rest.size() < 2 || (scan.kind == FrameScan::Waiting && scan.drop == 0));
        check(onlyWhatMayBeAPacket(rest));
    }
    return framed;
}

void checkNoPhantomAndEveryGoodFrame(const QList<Read>& reads, const QList<Span>& good, const Framed& framed)
{
    QByteArray stream;
    for (const Read& r : reads)
        stream += r.bytes;
    const QList<Span>& accepted = framed.accepted;
    for (qsizetype k = 0; k < accepted.size(); ++k) {
        check(packetAt(stream, accepted.at(k).start));
        check(accepted.at(k).end - accepted.at(k).start == at(stream, accepted.at(k).start + 9) + 11);
        if (k > 0)
            check(accepted.at(k - 1).end <= accepted.at(k).start);
    }
    const auto cutByQuiet = [&](const Span& g) {
        for (qsizetype q : framed.quietAt) {
            if (g.holds(q))
                return true;
        }
        return false;
    };
    // A packet of the unit beginning at a sync inside a good frame makes it false.
    const auto hidesAPacket = [&](const Span& g) {
        for (qsizetype t = g.start + 1; t < g.end; ++t) {
            if (packetAt(stream, t))
                return true;
        }
        return false;
    };
    for (const Span& a : accepted) {
        if (good.contains(a))
            continue;
        for (const Span& g : good)
            check(!a.overlaps(g) || a.start > g.start || cutByQuiet(g));
    }
    for (const Span& g : good) {
        if (hidesAPacket(g))
            continue;
        const auto delivered = accepted.count(g);
        bool overlapped = false;
        for (const Span& a : accepted)
            overlapped = overlapped || (a != g && a.overlaps(g));
        check(delivered == 1 || (delivered == 0 && overlapped && cutByQuiet(g)));
    }
}

// The framer alone, over the whole stream at once.
void extractAll(const QList<Read>& reads)
{
    QByteArray buffer;
    for (const Read& r : reads)
        buffer += r.bytes;
    const qsizetype total = buffer.size();
    for (qsizetype passes = 0; buffer.size() >= 2; ++passes) {
        const qsizetype before = buffer.size();
        QByteArray packet;
        bool found = false;
        try {
            found = ExtractPacket(buffer, packet);
        } catch (const AppError& e) {
            // A false length: its first byte goes, the bytes behind it stay.
            check(e.number() == Err::Overflow && buffer.size() < before);
            continue;
        }
        if (found) {
            check(VerifyChecksum(packet));
            check(packet.size() == static_cast<uint8_t>(packet.at(9)) + Framing::HeaderLength);
            check(Framing::KnownHeader(at(packet, 9), at(packet, 10)));
            check(at(packet, 0) == 0xFF && at(packet, 3) == 0x55);
        } else {
            check(packet.isEmpty());
        }
        check(buffer.size() <= before);
        if (!found)
            check(onlyWhatMayBeAPacket(buffer));
        if (buffer.size() == before)
            return;
        check(passes <= total); // every pass consumes a byte at least
    }
}

// The whole receive tick, with the logs failing for want of a database.
void dispatch(const QList<Read>& reads)
{
    startTheLine();
    FuzzPort port;
    for (const Read& read : reads + QList<Read>{quietEnd}) {
        moveOn(read);
        port.waiting += read.bytes;
        ReceiveTick(port);
        check(linkState().RxAccumulator.size() <= Framing::AccumulatorLimit);
    }
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A fixed zone: local time is then worked out without reading the zone file every time.
    setenv("TZ", "UTC", 1);
    // Without a database every input's rows wait, and the log would say so for
    // each; with the line's pauses, a run of overflows ends in the log too.
    QLoggingCategory::setFilterRules(QStringLiteral("gt430.warning=false\ngt430.info=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static SilentPrompts prompts;
    setPrompts(&prompts);
    setProgramClock(&lineClock());
    if (size == 0)
        return 0;
    Stream stream;
    if (data[0] % 2 == 0)
        stream.reads = rawReads(data + 1, size - 1);
    else
        stream = builtReads(data + 1, size - 1);
    checkNoPhantomAndEveryGoodFrame(stream.reads, stream.good, frameAndDecode(stream.reads));
    extractAll(stream.reads);
    dispatch(stream.reads);
    return 0;
}

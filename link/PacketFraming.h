#pragma once

#include <QByteArray>
#include <cstdint>

// The unit's framing: FF FF FF 55, five header bytes, N, the Action, N - 1
// data bytes and a checksum over everything after the sync.
namespace Framing {
inline constexpr uint8_t SyncByte = 0xFF;
inline constexpr uint8_t StartByte = 0x55;
inline constexpr int HeaderLength = 11; // sync to Action; a packet is N + 11 bytes
inline constexpr int BytesBeforeN = 12; // N is read once this much is buffered from the sync
inline constexpr int LargestN = 244;
inline constexpr int AccumulatorLimit = 32768;
inline constexpr uint8_t ActionCodeRead = 0x20;
inline constexpr uint8_t ActionDoorStatus = 0x40;
// The packets the unit sends: a code read carries eight data bytes, a door status one.
inline constexpr uint8_t CodeReadN = 9;
inline constexpr uint8_t DoorStatusN = 2;
// A packet's bytes follow one another on the line (a code read takes 21 ms at
// 9600 baud): after this long without a byte, what is buffered is all there is.
inline constexpr int QuietMs = 100;

// Whether N and the Action are those of a packet the unit sends. The five
// bytes between the start byte and N (the unit's and the PC's addresses and
// a version) are whatever the unit uses: they are not known beforehand.
bool KnownHeader(uint8_t n, uint8_t action);
}

// Where the first packet stands in the received bytes, and how many bytes in
// front can go.
struct FrameScan {
    enum Kind {
        Packet,  // at start, length bytes (N + 11); the bytes up to its end can go
        Waiting, // no such packet yet; the bytes before `drop` can never be part of one
        TooLong  // a sync at a frame's start announces N above 244: an overflow; that sync's
                 // first byte and what stands before it go (`drop`), the bytes behind it stay
    };
    Kind kind = Waiting;
    qsizetype drop = 0;
    qsizetype start = 0;
    qsizetype length = 0;
    // Waiting for a whole frame that the line's being quiet would let be taken.
    bool untilQuiet = false;
};

// A frame is a packet when its header is one the unit sends (KnownHeader),
// its checksum holds, and no packet begins at a sync inside it: a frame that
// holds the sync of a whole packet (known header, good checksum) is a false
// sync or a read cut short and filled up by the packet behind, and the packet
// inside is found. A read's own data may hold FF FF FF 55 (a lock strike
// with sequence 255 and checksum 0x55, a flag or result byte of 0xFF), so a
// sync inside a frame counts only once it is known to begin a packet: until
// the bytes behind tell, the frame waits, and once the line is quiet
// (nothing for QuietMs, or its end) it is taken. A frame whose end has not
// come yet waits for it, but gives way as soon as a packet inside it is
// whole. Bytes that cannot begin a sync are not kept: only a frame being
// judged and a trailing run of at most three 0xFF (a sync split between two
// reads) wait for more. A sync inside a frame known to be false is noise
// whatever N it announces; what waits inside one keeps the false frame, so
// that the next read still knows it. A false header of N above 244 elsewhere
// is told (TooLong) and loses only its first sync byte, so that a read it
// cut into is still found behind it.
FrameScan ScanFrames(const char* bytes, qsizetype size, bool lineQuiet = false);

// Cuts the first packet out of the receive accumulator: true with a packet
// whose checksum holds, false (and `packet` empty) when none is complete.
// More bytes may still come behind the buffer. The buffer loses the packet
// and what stood before it, or, without a packet, whatever can never be part
// of one. A sync followed by an N above 244, other than one inside a false
// frame, loses its first byte (with what stood before it) and throws
// overflow (6); the bytes behind it stay.
bool ExtractPacket(QByteArray& buffer, QByteArray& packet);

// The sum of the bytes after the sync up to the last one, modulo 256, equals
// the last byte. False for an empty packet.
bool VerifyChecksum(const QByteArray& packet);

/*
 * Passes code reads and door-status packets into the receive log, each stamped with the packet's
 * arrival time, or the clock's now when it has none.
 */
#include "link/RawLog.h"

#include "core/Messages.h"
#include "link/CodeDecoding.h"
#include "link/LinkState.h"
#include "link/ReceiveLog.h"
#include "platform/Clock.h"

namespace {

// When the packet came, or now for a packet that carries no time.
QDateTime receivedAt(const PacketRecord& p)
{
    return p.Received.isValid() ? p.Received : programClock().now();
}

}

bool LogReadCard(const PacketRecord& packet, const QString& code, uint16_t slot)
{
    bool taken = false;
    guarded(880, [&] {
        LinkState& link = linkState();
        // A packet equal to the last one logged is skipped.
        if (ComparePacket(link.LastLogged, packet))
            return;
        PacketRecord read = packet;
        read.Received = receivedAt(packet);
        // LastLogged and RepeatGuard change only after addRead accepts the read, so a refused read
        // leaves both as they were.
        if (!receiveLog().addRead(std::move(read), code, slot))
            return;
        CopyPacket(link.LastLogged, packet);
        link.RepeatGuard = 10;
        taken = true;
    });
    return taken;
}

void LogDoorStatus(int door, const PacketRecord& packet)
{
    guarded(883, [&] {
        // The mode is set in link state before the log sees it.
        const uint8_t mode = GetDoorStatus(packet);
        SetDoorMode(mode);
        linkState().DoorStatusChanged = true;
        receiveLog().addDoorStatus(door, mode, receivedAt(packet));
    });
}

#include "link/ReceiveDispatcher.h"

#include "core/AppState.h"
#include "core/HeldReports.h"
#include "core/Messages.h"
#include "link/CodeDecoding.h"
#include "link/CodeReadHandOver.h"
#include "link/LinkState.h"
#include "link/OverflowFault.h"
#include "link/PacketFraming.h"
#include "link/PacketReceiver.h"
#include "link/RawLog.h"
#include "link/ReceiveLog.h"
#include "platform/serial/CommPort.h"

#include <limits>
#include <optional>

namespace {

// A packet too short for what its Action carries is refused before any of it is read.
void requireDataByte(const PacketRecord& p, int i)
{
    if (!p.hasByte(i))
        raiseError(Err::SubscriptOutOfRange);
}

void handleDoorStatus(LinkState& link, const PacketRecord& packet)
{
    requireDataByte(packet, 1);
    link.RxIdleTicks = 0;
    LogDoorStatus(1, packet);
}

void handleCodeRead(LinkState& link, const PacketRecord& packet)
{
    requireDataByte(packet, 8);
    const uint8_t seq = packet.byte(8);
    if (link.RepeatGuard > 0 && seq == link.LastSeq)
        return;
    link.RepeatGuard = 20;
    const DecodedCodeRead read = DecodeCodeRead(packet);
    link.LastCode = read.code;
    // A slot no slot number holds is reported, and the read goes on as slot 0.
    if (read.slotFault)
        ReportError(862, *read.slotFault);
    SetLastSlot(read.slot);
    // Every read logged is an event with the time it came, whatever window is open.
    LogReadCard(packet, read.code, read.slot);
    link.LastSeq = seq;
}

}

void ReceiveTick(CommPort& port, LineEnd lineEnd)
{
    {
        ReportHold hold;
        // The tick looks codes up and stores rows, but never keeps the window
        // waiting for a database another program holds: what it cannot store
        // now waits for a later tick.
        std::optional<Database::ShortWait> moment;
        if (Database* db = appState().Db.get(); db && db->isOpen())
            moment.emplace(*db, ReceiveLog::WaitMs);
        guarded(6, [&] {
            LinkState& link = linkState();
            if (link.RepeatGuard > 0)
                --link.RepeatGuard;
            // The windows that show the door see the change at their own next tick.
            if (link.RxIdleTicks >= LinkLostTicks)
                SetDoorMode(DoorModeNotKnown);
            ReceiveData(port, lineEnd);
            EndQuietOverflowFault();
        });
        // What the tick took and what waits from before.
        receiveLog().store();
    }
    // Its boxes come once the tick has returned, so that the timer fires again while they are up.
    ShowHeldReports();
}

void ReceiveData(CommPort& port, LineEnd lineEnd)
{
    guarded(861, [&] {
        LinkState& link = linkState();
        // A closed port holds nothing: the silence counts, without a report on every tick.
        if (!port.portOpen() || port.inBufferCount() == 0) {
            if (link.RxIdleTicks < std::numeric_limits<int16_t>::max())
                ++link.RxIdleTicks;
            // A packet framed already may wait for the line to be quiet.
            if (!port.portOpen() || link.RxAccumulator.isEmpty())
                return;
        }
        for (;;) {
            const uint8_t action = GetPacket(port, lineEnd);
            if (action == 0)
                break;
            // The packet goes on as an argument; CurPacket keeps it for whoever looks later.
            const PacketRecord& packet = link.CurPacket;
            if (action == Framing::ActionDoorStatus)
                handleDoorStatus(link, packet);
            else if (action == Framing::ActionCodeRead)
                handleCodeRead(link, packet);
        }
    });
}

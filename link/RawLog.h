#pragma once

#include "link/PacketRecord.h"

#include <QString>
#include <cstdint>

// Takes a code read, its code (as LastCode) and slot (as LastSlot), into the
// log unless it is the packet taken last; true when it is a new row. Its row and its event are stored with the
// time the packet came, at once or, while the database does not take them,
// by a later tick (link/ReceiveLog.h); the packet counts as the last one
// logged from the moment the log holds it. A read the log has no room for
// is not taken, and moves neither the last packet nor the repeat guard.
bool LogReadCard(const PacketRecord& packet, const QString& code, uint16_t slot);

// Takes the door mode of a door-status packet into DoorMode, raises
// DoorStatusChanged, and logs it for the door (1-based): a DoorStatus_Tbl row
// is stored when the mode differs from the door's newest.
void LogDoorStatus(int door, const PacketRecord& packet);

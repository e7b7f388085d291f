#pragma once

#include "link/OnlineEvent.h"
#include "link/PacketRecord.h"

#include <QDateTime>
#include <QtGlobal>
#include <cstdint>

// The statements that store the door's rows: only the receive log
// (link/ReceiveLog.h) runs them, inside its own transaction. Each fails as
// the database does; nothing is reported here.

// The ReadCard_Tbl row of a code read, dated with the time its packet came.
void StoreReadCardRow(const PacketRecord& packet, uint16_t slot);

// Stores the event as a new tblOnline row and returns the row.
qint64 SaveOnlineEvent(const OnlineEvent& event);

// Appends a row for the door with the mode, dated `at`, unless the door's
// newest row holds that mode already; true when it did.
bool AddDoorStatusRecord(int door, uint8_t mode, const QDateTime& at);

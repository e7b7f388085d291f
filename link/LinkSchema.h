#pragma once

#include "platform/db/SchemaItem.h"

// The raw packet log, the door-status history and the event log. Layout
// step 1 (app/ProgramSchema.cpp), which stands as it shipped: a change of
// these tables is a new step.
Schema linkSchema();

// What of the journal of waiting rows the database holds already: the number
// of the last row stored from it (link/ReceiveLog.h). Layout step 8.
Schema linkJournalMark();

// What the cut down keeps of the link's logs: the newest raw packets, whose
// number advises the cut, and the newest door states.
inline constexpr int ReadCardRowsKept = 500000;
inline constexpr int DoorStatusRowsKept = 50;
// Hands the cut down (core/DatabaseMaintenance.h) the link's logs, oldest
// rows first by their date and time columns.
void RegisterLinkLogsToCut();

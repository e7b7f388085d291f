#pragma once

#include "platform/db/SchemaItem.h"

// Layout step 3 (app/ProgramSchema.cpp): the employee editor's work table,
// the holidays and the employee list's query. The register and the door
// settings row are the core's (core/CoreSchema.h).
Schema employeesRegisterTables();

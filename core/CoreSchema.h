#pragma once

#include "platform/db/SchemaItem.h"

#include <QString>

// The tables the core reads: the settings row, the employee register and the
// door settings row (the employees' windows write the last two). Layout step 1
// (app/ProgramSchema.cpp), which stands as it shipped: a change of these
// tables is a new step.
Schema coreSchema();
// Layout step 2: the index of the lookup of a holder by code (core/SharedLookups).
Schema coreEmployeeCodeIndex();
// The rows a new database starts with: the settings row and row 1 of the door settings.
Schema coreFreshRows();

// The register's columns, in the order of EmpField: the editor's work table
// mirrors them.
QString employeeColumns();
